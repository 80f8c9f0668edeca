/*
 * Creates the HUD's object tree in code: small helpers make placed rectangles, labels, images,
 * generated sprites and animator controllers, and Build assembles them panel by panel. Each view
 * gets its references written straight into its fields, and ActionPhaseUI gets a reference to each
 * view. The state names and the child name "Body" are a contract with HudViews.cpp, which uses the
 * same strings, so both sides must change together. Resting heights and parked banners are settled
 * later, when the views start.
 */
#include "gameplay/hud/HudTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/hud/HudViews.h"
#include "gameplay/play/CountdownSeconds.h"
#include "gameplay/play/PlayClock.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Both anchors are the same point, so `size` is the real size and `position` runs from that point
// of the parent to the child's centre, y upwards. An anchor of {0.5, 1} with {0, -150} puts the
// centre 150 units below the middle of the parent's top edge.
RectTransform* Child(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    RectTransform* rt = engine::AsRectTransform(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Label* AddLabel(RectTransform* rt, const std::string& text, int size, Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = rt->gameObject()->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = alignment;
    label->color = color;
    return label;
}

engine::Image* AddImage(RectTransform* rt, Color color, engine::SpritePtr sprite = nullptr) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    // Images ignore touches unless the caller turns this back on, so a decoration can't take a tap
    // meant for something beneath it.
    image->raycastTarget = false;
    return image;
}

// A round sprite of `size` pixels in `fill` (white by default): a filled disc, or a ring
// `ring` pixels wide. The pixels are made when the sprite is first drawn.
engine::SpritePtr Disc(int size, int ring, const std::string& name, engine::Color32 fill = {255, 255, 255, 255}) {
    // The lambda takes its values by copy because it runs after this function has returned.
    auto texture = engine::Texture::Generate(
        size, size,
        [size, ring, fill](std::vector<engine::Color32>& pixels) {
            std::fill(pixels.begin(), pixels.end(), engine::Color32{255, 255, 255, 0});
            const float r = size * 0.5f;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const float dx = x + 0.5f - r, dy = y + 0.5f - r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Distances run from the centre of the sprite to the centre of the pixel, and
                    // one pixel stays free at the rim. With size 96 and ring 10, r is 48 and the
                    // pixels 37 to 47 away are filled; a ring of 0 fills everything up to 47.
                    const bool inside = d <= r - 1 && (ring <= 0 || d >= r - 1 - static_cast<float>(ring));
                    if (inside) pixels[static_cast<size_t>(y) * size + x] = fill;
                }
        },
        name);
    return engine::Sprite::Create(texture);
}

// The pause (two bars) and resume (a triangle) symbols.
engine::SpritePtr PauseSymbol(bool pause) {
    constexpr int S = 64;
    auto texture = engine::Texture::Generate(
        S, S,
        [pause](std::vector<engine::Color32>& pixels) {
            std::fill(pixels.begin(), pixels.end(), engine::Color32{255, 255, 255, 0});
            for (int y = 8; y < S - 8; ++y)
                for (int x = 8; x < S - 8; ++x) {
                    // The bars are 12 pixels wide, columns 14 to 25 and 38 to 49. The triangle
                    // points right: a row reaches as many columns past 16 as it lies from the
                    // nearer of rows 8 and 55, so row 8 lights column 16 alone and rows 31 and 32
                    // reach column 39.
                    bool on;
                    if (pause)
                        on = (x >= 14 && x < 26) || (x >= 38 && x < 50);
                    else
                        on = x >= 16 && (x - 16) * 2 <= (y < S / 2 ? y - 8 : S - 9 - y) * 2 && x < 52;
                    if (on) pixels[static_cast<size_t>(y) * S + x] = {255, 255, 255, 255};
                }
        },
        pause ? "hud-pause" : "hud-resume");
    return engine::Sprite::Create(texture);
}

// Show states pop the object in on its "Body" child; the hide state switches the body off.
engine::AnimatorControllerPtr PopController(std::initializer_list<const char*> showStates, const char* hideState) {
    auto controller = engine::AnimatorController::Create();
    for (const char* name : showStates) {
        auto clip = engine::AnimationClip::Create(name, 0.2f);
        // Keys at both ends hold the body on for the whole clip, which also undoes an earlier hide
        // or a body switched off by hand. The curves target the child, so the object with the
        // animator stays active and can play the next state.
        clip->SetCurve("Body", engine::AnimatedProperty::Active, {{0, 1}, {0.2f, 1}});
        for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
            clip->SetCurve("Body", axis, {{0, 1.3f}, {0.2f, 1.0f}});
        controller->AddState(name, clip);
    }
    // With a null `hideState` the default state is left unset; StreakView, whose banners are built
    // that way, hides them by parking them and disabling the animator.
    if (hideState) {
        auto hide = engine::AnimationClip::Create(hideState, 0.05f);
        hide->SetCurve("Body", engine::AnimatedProperty::Active, {{0, 0}, {0.05f, 0}});
        controller->AddState(hideState, hide);
        controller->defaultState = hideState;
    }
    return controller;
}

// An animated banner: the object holds the animator, its "Body" child the label.
engine::Animator* Banner(engine::Transform* parent, const std::string& name, Vector2 position,
                         engine::AnimatorControllerPtr controller, const std::string& text, int size, Color color,
                         engine::Label** labelOut = nullptr) {
    RectTransform* rt = Child(name, parent, {0.5f, 0.5f}, position, {900, 160});
    RectTransform* body = Child("Body", rt, {0.5f, 0.5f}, {0, 0}, {900, 160});
    engine::Label* label = AddLabel(body, text, size, color);
    if (labelOut) *labelOut = label;
    auto* animator = rt->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    return animator;
}

const Color kText{1, 1, 1, 1};
const Color kBadgeInk{0.1f, 0.08f, 0.14f, 1};  // the number on a streak badge
const Color kAccent{0.55f, 0.85f, 1.0f, 1};

}  // namespace

ActionPhaseUI* HudTemplates::Build(PlayClock* clock) {
    engine::EventSystem::EnsureExists();
    GameObject* root = GameObject::CreateWith<RectTransform>(OBJECT_NAME);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = HUD_SORTING_ORDER;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // Positions and sizes below are in units of this layout. A 1080 by 2400 screen keeps a scale
    // of 1 and gives a canvas 2400 units high, so objects anchored to the top stay at the top
    // edge.
    scaler->referenceResolution = {1080, 1920};
    // The whole reference layout shows on any screen; the canvas grows along the longer side.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->matchWidthOrHeight = 0.5f;
    engine::Transform* rootT = root->transform();
    auto* ui = root->AddComponent<ActionPhaseUI>();

    // Score panel, top centre.
    {
        // The panel is 260 high with its centre 150 below the top, so its upper edge lies 20 units
        // down. The score, 60 below that edge, ends up centred 80 units below the top of the
        // canvas.
        RectTransform* panel = Child("ScoreView", rootT, {0.5f, 1}, {0, -150}, {700, 260});
        auto* view = panel->gameObject()->AddComponent<ScoreView>();
        view->_txtScore = AddLabel(Child("Score", panel, {0.5f, 1}, {0, -60}, {600, 110}), "0", 84, kText);
        view->_txtStage = AddLabel(Child("Stage", panel, {0.5f, 1}, {0, -150}, {600, 60}), "", 36, kAccent);
        view->_txtStreakBonus = AddLabel(Child("StreakBonus", panel, {1, 1}, {-40, -60}, {140, 80}), "", 44, kAccent);
        ui->_scoreView = view;
    }
    // Progress dial, top left: a ring with a filler, two glows and a white dot at its rim.
    {
        RectTransform* holder = Child("ProgressBarView", rootT, {0, 1}, {120, -130}, {150, 150});
        auto* view = holder->gameObject()->AddComponent<ProgressBarView>();
        view->_glow2 = AddImage(Child("Glow2", holder, {0.5f, 0.5f}, {0, 0}, {170, 170}),
                                Color(kAccent.r, kAccent.g, kAccent.b, 0.18f), Disc(96, 0, "hud-glow"));
        view->_glow1 = AddImage(Child("Glow1", holder, {0.5f, 0.5f}, {0, 0}, {150, 150}),
                                Color(kAccent.r, kAccent.g, kAccent.b, 0.35f), Disc(96, 10, "hud-glow-ring"));
        view->_progressBarFiller =
            AddImage(Child("Filler", holder, {0.5f, 0.5f}, {0, 0}, {130, 130}), kAccent, Disc(96, 6, "hud-ring"));
        // This rectangle draws nothing itself: ProgressBarView turns it about its centre, and the
        // dot, 62 units up, is carried round on the ring. The ring sprite is filled from 41 to 47
        // of its 48 pixels of radius, which is about 56 to 64 of the filler's 65 units.
        RectTransform* bar = Child("ProgressBar", holder, {0.5f, 0.5f}, {0, 0}, {130, 130});
        RectTransform* dot = Child("DotWhite", bar, {0.5f, 0.5f}, {0, 62}, {22, 22});
        AddImage(dot, kText, Disc(32, 0, "hud-dot"));
        view->_progressBar = bar;
        view->_dotWhite = dot;
        // With a null clock the dial is still built but doesn't turn.
        view->_playClock = clock;
        ui->_progressBarView = view;
    }
    // Corner shield counter, under the dial.
    LeftShieldView* corner = nullptr;
    {
        RectTransform* rt = Child("LeftShieldView", rootT, {0, 1}, {120, -280}, {90, 90});
        corner = rt->gameObject()->AddComponent<LeftShieldView>();
        // Both sprites are white, so the image's green tint colours them. The image starts without
        // a sprite; LeftShieldView::Start puts in the normal one.
        corner->_spriteNormal = Disc(64, 8, "hud-shield");
        corner->_spriteFocus = Disc(64, 0, "hud-shield-focus");
        corner->_renderer = AddImage(rt, Color(0.4f, 0.9f, 0.6f, 1));
        corner->_textNumOfShields = AddLabel(Child("Count", rt, {0.5f, 0.5f}, {0, 0}, {90, 90}), "0", 40, kText);
        ui->_leftShieldView = corner;
    }
    // Shield banner with its countdown, in the middle of the screen.
    {
        RectTransform* rt = Child("CenterShieldView", rootT, {0.5f, 0.5f}, {0, 120}, {700, 260});
        auto* center = rt->gameObject()->AddComponent<CenterShieldView>();
        // The countdown sits on the outer object, not on the banner, because CenterShieldView
        // switches the banner off and on while the outer object stays active.
        auto* countdown = rt->gameObject()->AddComponent<CountdownSeconds>();
        RectTransform* banner = Child("Banner", rt, {0.5f, 0.5f}, {0, 0}, {700, 260});
        AddImage(banner, Color(0.05f, 0.15f, 0.1f, 0.75f));
        AddLabel(Child("Title", banner, {0.5f, 1}, {0, -50}, {680, 70}), "SHIELD", 48, Color(0.4f, 0.9f, 0.6f, 1));
        center->_txtCount = AddLabel(Child("Count", banner, {0.5f, 0.5f}, {-120, -30}, {200, 100}), "", 64, kText);
        countdown->_txtTimeTMP = AddLabel(Child("Countdown", banner, {0.5f, 0.5f}, {120, -30}, {200, 100}), "", 64,
                                          Color(1, 0.85f, 0.3f, 1));
        center->_banner = banner->gameObject();
        center->_leftShieldView = corner;
        center->_countdownSeconds = countdown;
        ui->_centerShieldView = center;
    }
    // Tap ratings just above the perfect line.
    {
        RectTransform* rt = Child("TapResultView", rootT, {0.5f, 0.5f}, {0, -250}, {900, 160});
        auto* view = rt->gameObject()->AddComponent<TapResultView>();
        // One controller serves all the ratings, so it has to hold every state that TapResultView
        // plays.
        const auto controller = PopController({"Show-Result", "great-show", "not-perfect-show"}, "Hide-Result");
        struct Rating {
            TapResult result;
            const char* text;
            Color color;
        };
        const Rating ratings[] = {{TapResult::Early, "EARLY", Color(1, 0.75f, 0.35f, 1)},
                                  {TapResult::Late, "LATE", Color(1, 0.55f, 0.35f, 1)},
                                  {TapResult::Great, "GREAT", Color(0.5f, 0.9f, 1, 1)},
                                  {TapResult::Perfect, "PERFECT", Color(1, 0.95f, 0.5f, 1)},
                                  {TapResult::PerfectPlus, "PERFECT+", Color(1, 1, 0.75f, 1)}};
        // The list is indexed by the numeric value of TapResult, the same index that Show uses. A
        // result without a banner here keeps an empty entry, for which nothing plays. The banners
        // share one spot, so Show has to hide the last one when another appears.
        for (const Rating& r : ratings)
            view->animRatingHitList[static_cast<size_t>(r.result)] =
                Banner(rt, r.text, {0, 0}, controller, r.text, 72, r.color);
        ui->_tapResultView = view;
    }
    // Streak badge, streak-lost banner and stage banner over the lanes.
    {
        RectTransform* rt = Child("StreakView", rootT, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* view = rt->gameObject()->AddComponent<StreakView>();
        // StreakView moves the parent of the badge's animator, so the badge needs a holder of its
        // own. Hung straight under the StreakView object, it would drag the other banners along
        // when parked.
        RectTransform* badgeHolder = Child("StreakHolder", rt, {0.5f, 0.5f}, {0, 420}, {300, 300});
        RectTransform* badge = Child("Badge", badgeHolder, {0.5f, 0.5f}, {0, 0}, {300, 300});
        RectTransform* body = Child("Body", badge, {0.5f, 0.5f}, {0, 0}, {260, 260});
        view->_imgStreak = AddImage(body, kText);
        view->_txtStreak = AddLabel(Child("Count", body, {0.5f, 0.5f}, {0, 0}, {220, 120}), "", 88, kBadgeInk);
        // Nothing shows before the first badge (the show state turns the body on).
        body->gameObject()->SetActive(false);
        auto* badgeAnim = badge->gameObject()->AddComponent<engine::Animator>();
        badgeAnim->SetController(PopController({"streak-show"}, nullptr));
        view->_animStreak = badgeAnim;
        for (int streak : StreakView::BADGE_STREAKS) {
            // One badge per level, warmer as the streak grows, with its number.
            const float t = static_cast<float>(view->_spriteOfStreaks.size()) / 6.0f;
            // At index 0 green is 220 and blue 90; at index 3, with t at 0.5, they are 160 and
            // 130; at index 6 they are 100 and 170. Green would drop below zero after index 11, so
            // a list longer than that needs a gentler slope.
            const engine::Color32 fill{255, static_cast<uint8_t>(220 - 120 * t), static_cast<uint8_t>(90 + 80 * t),
                                       255};
            // A round badge of that colour, the streak written on it.
            view->_spriteOfStreaks.push_back(Disc(128, 0, "hud-streak-" + std::to_string(streak), fill));
        }
        // The lost banner rests at the badge's height, since the two replace each other, and it
        // too needs a holder to be parked by.
        RectTransform* lostHolder = Child("StreakLostHolder", rt, {0.5f, 0.5f}, {0, 420}, {900, 160});
        view->_animStreakLost = Banner(lostHolder, "StreakLost", {0, 0}, PopController({"streak-lose-show"}, nullptr),
                                       "STREAK LOST", 64, Color(1, 0.45f, 0.45f, 1));
        engine::Label* stageLabel = nullptr;
        // The stage banner has no holder because StreakView moves this animator's own object. Its
        // text starts empty and is filled by ShowStage through the label handed out here.
        view->_animStage =
            Banner(rt, "StageBanner", {0, 620}, PopController({"Stage-Show"}, nullptr), "", 80, kText, &stageLabel);
        view->_txtStage = stageLabel;
        ui->_streakView = view;
    }
    // Pause button, top right.
    {
        RectTransform* rt = Child("ButtonPause", rootT, {1, 1}, {-80, -80}, {110, 110});
        auto* button = rt->gameObject()->AddComponent<ButtonPause>();
        button->_spritePauseBtn = PauseSymbol(true);
        button->_spriteResumeBtn = PauseSymbol(false);
        button->_renderer = AddImage(rt, kText, button->_spritePauseBtn);
        // AddImage turned touches off; without this line the button would get no taps.
        button->_renderer.get()->raycastTarget = true;
        auto* tap = rt->gameObject()->AddComponent<engine::Button>();
        // The listener holds a weak reference, so a tap after the component is gone does nothing.
        engine::WeakRef<ButtonPause> ref = button;
        tap->onClick.AddListener([ref] {
            if (ButtonPause* b = ref.get()) b->OnTap();
        });
        button->_button = tap;
        rt->gameObject()->SetActive(false);
        ui->_buttonPause = button;
    }
    return ui;
}

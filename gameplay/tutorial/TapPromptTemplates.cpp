/*
 * Builds the start, resume and tutorial prompts in code, without a scene file. BuildOverlay makes
 * the part they share: a canvas with the prompt component, two flat bands, a content holder and a
 * disabled animator. The public builders then add labels, a tap area where a tap is taken, and the
 * references between prompts. The animation clips address the holder by the name "Content", so the
 * object name and the curve paths must change together. The tutorial prompt is given the other
 * two, so those are built first.
 */
#include "gameplay/tutorial/TapPromptTemplates.h"

#include <string>

#include "common/PoolName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/CountdownSeconds.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapOnFocusTutorial.h"
#include "gameplay/tutorial/TapToStart.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr int PROMPT_SORTING_ORDER = 50;
// Distance of the start notes from the centre: they stand at x = -1.1 and x = 1.1.
constexpr float START_NOTE_LANE_X = 1.1f;

// The object is created with a RectTransform, which is what makes the cast of its transform valid.
RectTransform* Child(const std::string& name, engine::Transform* parent) {
    return engine::AsRectTransform(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

engine::Label* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                        engine::Vector2 anchoredPosition, Color color) {
    RectTransform* rt = Child(name, parent);
    // Anchored to the full width at mid-height, so the negative width in the size is a margin: at
    // a parent width of 1080 the label is 1080 - 80 = 1000 wide. The height follows the font size,
    // leaving room for more than one line: size 84 gives 84 * 2.6 = 218.4.
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeDelta({-80, static_cast<float>(size) * 2.6f});
    rt->SetAnchoredPosition(anchoredPosition);
    auto* label = rt->gameObject()->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    return label;
}

engine::Image* AddBand(engine::Transform* parent, const std::string& name, bool top) {
    RectTransform* rt = Child(name, parent);
    rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    // The pivot lies on the same screen edge as the anchors, so a growing height extends the band
    // inward from that edge. It starts at height 0 and is invisible until a show tweens it.
    rt->SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt->SetSizeDelta({0, 0});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color = Color(0.02f, 0.02f, 0.05f, 0.82f);
    // The bands are decoration and must not catch taps meant for what lies beneath them.
    image->raycastTarget = false;
    return image;
}

// The overlay's show and hide: the prompt content scales in from slightly small, and out
// again, switching itself off at the end of the hide.
engine::AnimatorControllerPtr OverlayController(float length) {
    // A clip needs a positive length for its keys to be distinct, so zero or less becomes 0.01.
    const float l = length > 0.0f ? length : 0.01f;
    auto show = engine::AnimationClip::Create(TapOverlayAnimation::SHOW_STATE, l);
    // The show clip also keys Active, because two of the builders leave the content switched off;
    // without this curve their texts would stay hidden after a show.
    show->SetCurve("Content", engine::AnimatedProperty::Active, {{0, 1}, {l, 1}});
    for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
        show->SetCurve("Content", axis, {{0, 0.85f}, {l, 1.0f}});
    auto hide = engine::AnimationClip::Create(TapOverlayAnimation::HIDE_STATE, l);
    // The extra key holds the content active until just before the end: with length 0.4 it stays
    // on up to 0.396 and is off at 0.4. A plain pair of keys from 1 to 0 would leave the value in
    // between to interpolation.
    hide->SetCurve("Content", engine::AnimatedProperty::Active, {{0, 1}, {l * 0.99f, 1}, {l, 0}});
    for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
        hide->SetCurve("Content", axis, {{0, 1.0f}, {l, 0.85f}});
    auto controller = engine::AnimatorController::Create();
    controller->AddState(TapOverlayAnimation::SHOW_STATE, show);
    controller->AddState(TapOverlayAnimation::HIDE_STATE, hide);
    return controller;
}

// A screen-covering canvas with the two bands and an (empty) content holder.
template <typename TPrompt>
TPrompt* BuildOverlay(const std::string& name, RectTransform*& content) {
    // The tap areas are buttons, and those get their clicks through an event system.
    engine::EventSystem::EnsureExists();
    GameObject* root = GameObject::CreateWith<RectTransform>(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = PROMPT_SORTING_ORDER;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The whole reference layout shows on any screen; the canvas grows along the longer side.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->matchWidthOrHeight = 0.5f;

    auto* prompt = root->AddComponent<TPrompt>();
    // Children are created in the order bands, content, tap area. Later siblings draw over earlier
    // ones, so the texts lie above the bands and the tap area comes on top to receive the tap.
    prompt->_topOverlay = AddBand(root->transform(), "TopOverlay", true);
    prompt->_bottomOverlay = AddBand(root->transform(), "BottomOverlay", false);
    // The lists are indexed by the DeviceRatio value, so the order of the four heights must match
    // the order of that enum.
    prompt->_topOverlayDestinations.assign(std::begin(TapPromptTemplates::TOP_BAND_HEIGHTS),
                                           std::end(TapPromptTemplates::TOP_BAND_HEIGHTS));
    prompt->_bottomOverlayDestinations.assign(std::begin(TapPromptTemplates::BOTTOM_BAND_HEIGHTS),
                                              std::end(TapPromptTemplates::BOTTOM_BAND_HEIGHTS));

    content = Child("Content", root->transform());
    content->StretchToParent();
    auto* animator = root->AddComponent<engine::Animator>();
    // The clips take their length from the prompt here, once. Changing _animatorLength afterwards
    // would alter the timers and band tweens but not the clips, and the two would drift apart.
    animator->SetController(OverlayController(prompt->_animatorLength));
    // Stays off until ShowAnimation enables it, so no state plays while the prompt is still
    // waiting.
    animator->SetEnabled(false);
    prompt->_overlayAnimator = animator;
    return prompt;
}

// The full-screen button that takes the prompt's tap.
engine::Button* AddTapArea(engine::Transform* parent) {
    RectTransform* rt = Child("TapArea", parent);
    rt->StretchToParent();
    // A button needs a graphic to be hit, so it gets a fully transparent image that covers the
    // parent.
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color = Color::clear();
    return rt->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

TapToStart* TapPromptTemplates::BuildTapToStart(engine::Transform* noteParent) {
    RectTransform* content = nullptr;
    auto* prompt = BuildOverlay<TapToStart>("TapToStart", content);
    // Hidden until the show clip switches it on, which happens when the prompt becomes
    // interactable.
    content->gameObject()->SetActive(false);
    AddLabel(content, "Title", START_TEXT, 120, {0, 120}, Color::white());
    AddLabel(content, "Hint", START_HINT, 44, {0, -40}, Color::FromBytes(190, 210, 255));

    engine::Button* button = AddTapArea(prompt->transform());
    // The listener holds a weak reference, so a click arriving after the prompt has been destroyed
    // does nothing.
    engine::WeakRef<TapToStart> self = prompt;
    button->onClick.AddListener([self] {
        if (TapToStart* p = self.get()) p->OnSelectMe();
    });

    // Two start notes on the outer lanes, when the note views are registered.
    if (engine::Templates::Has(PoolName::StandardNote)) {
        for (float x : {-START_NOTE_LANE_X, START_NOTE_LANE_X}) {
            GameObject* note = engine::Templates::Instantiate(PoolName::StandardNote, noteParent);
            // A note that could not be created is skipped; the prompt works with fewer start notes
            // or none.
            if (!note) continue;
            note->SetName("StartNote");
            note->SetActive(true);
            note->transform()->SetPosition({x, 0.0f, 0.0f});
            if (auto* view = note->GetComponent<NoteViewBase>()) {
                // The mesh is made visible here and the view is remembered, so that the start tap
                // can hide it and play its effect at the same place.
                view->ActiveMesh();
                prompt->_notes.push_back(view);
            }
        }
    }
    return prompt;
}

TapOnFocus* TapPromptTemplates::BuildTapOnFocus() {
    RectTransform* content = nullptr;
    auto* prompt = BuildOverlay<TapOnFocus>("TapOnFocus", content);
    prompt->_textTutorial = AddLabel(content, "Text", TapOnFocus::TAP_TEXT, 84, {0, 60}, Color::white());
    engine::Button* button = AddTapArea(prompt->transform());
    engine::WeakRef<TapOnFocus> self = prompt;
    button->onClick.AddListener([self] {
        if (TapOnFocus* p = self.get()) p->OnSelectMe();
    });
    // The whole object is switched off, unlike in the other two builders, which hide the content
    // alone. Those need an active root for their Start timers.
    prompt->gameObject()->SetActive(false);
    return prompt;
}

TapOnFocusTutorial* TapPromptTemplates::BuildTapOnFocusTutorial(TapToStart* tapToStart, TapOnFocus* tapOnFocus) {
    RectTransform* content = nullptr;
    auto* prompt = BuildOverlay<TapOnFocusTutorial>("TapOnFocusTutorial", content);
    // Above the start and resume prompts, whose bands it stands in for.
    if (auto* canvas = prompt->gameObject()->GetComponent<engine::Canvas>())
        canvas->sortingOrder = PROMPT_SORTING_ORDER + 1;
    // The texts stay out of sight until the show clip runs, 0.2 s after Start. No tap area is
    // added, as this prompt takes no tap itself.
    content->gameObject()->SetActive(false);
    prompt->_tapToStart = tapToStart;
    prompt->_tapOnFocus = tapOnFocus;
    // The texts sit in the upper half, clear of the notes nearing the line.
    const Color gold = Color::FromBytes(255, 214, 110);
    // All five labels share one position and would overlap, so they start inactive and the prompt
    // activates one at a time.
    const auto text = [content](const char* name, const char* words, Color color) {
        engine::Label* label = AddLabel(content, name, words, 76, {0, 420}, color);
        label->gameObject()->SetActive(false);
        return label;
    };
    prompt->_txtReady = text("Ready", TUTORIAL_READY_TEXT, Color::white());
    prompt->_txtTapNow = text("TapNow", TUTORIAL_TAP_NOW_TEXT, gold);
    engine::Label* tapIn = text("TapInSeconds", TUTORIAL_TAP_IN_PREFIX, Color::white());
    prompt->_txtTapInSeconds = tapIn;
    prompt->_txtTapTilesOnPerfect = text("TapTilesOnPerfect", TUTORIAL_TAP_ON_PERFECT_TEXT, gold);
    prompt->_txtSwipeInArrowDirection = text("SwipeInArrowDirection", TUTORIAL_SWIPE_TEXT, gold);
    // The countdown sits on the label it writes to and gets the same prefix the label starts with,
    // so the wording matches before and during the count.
    auto* countdown = tapIn->gameObject()->AddComponent<CountdownSeconds>();
    countdown->_txtTimeTMP = tapIn;
    countdown->_prefixText = TUTORIAL_TAP_IN_PREFIX;
    prompt->_countdownSeconds = countdown;
    return prompt;
}

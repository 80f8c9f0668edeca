/*
 * The four builders here make the result dialogs as object trees in code, and Register stores them
 * as templates under the dialogs' prefab names. A builder creates a root, puts the dialog
 * component and its CanvasGroup on it, adds children through the DialogKit helpers and stores the
 * widgets in the dialog's fields. Control flows back through button calls and value listeners that
 * lead to the dialog's own methods. Objects are mostly added back to front, and a part has to
 * exist before a field or list can refer to it. The helpers in front of the builders make the
 * pieces that several dialogs share: stars, medal, score plate, badge and blocker.
 */
#include "screens/result/ResultDialogTemplates.h"

#include <cmath>
#include <functional>
#include <string>

#include "base/dialogs/UIDialogManager.h"
#include "base/ui/FXController.h"
#include "base/ui/animations/AniTextNumber.h"
#include "base/ui/animations/IconValueView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/effects/FillCircleRoundHead.h"
#include "screens/effects/TextCountDown.h"
#include "screens/kit/DialogKit.h"
#include "screens/result/DialogFeedback.h"
#include "screens/result/DialogRating.h"
#include "screens/result/DialogResult.h"
#include "screens/result/DialogResult1.h"
#include "screens/result/FXResult1.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PrizeViewResult.h"
#include "shell/TutorialManager.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using namespace DialogKit;

namespace {

// PAGE_COLOR also fills the disc in the middle of the ring in BuildResult1. The disc looks like a
// hole only while it matches the page behind it.
const Color PAGE_COLOR = Color::FromBytes(16, 17, 30);
const Color PLATE_COLOR = Color::FromBytes(44, 48, 72);
const Color STAR_ON = Color::FromBytes(255, 204, 64);
const Color STAR_OFF = Color::FromBytes(60, 64, 88);
// The three medal colours go into the dialogs' lists in the order GOLD, PLATINUM, DIAMOND. The
// medal icon and the score plate should keep the same order, or they would disagree about a medal.
const Color GOLD = Color::FromBytes(232, 184, 60);
const Color PLATINUM = Color::FromBytes(190, 210, 226);
const Color DIAMOND = Color::FromBytes(120, 226, 255);

// Register and Unregister both form their keys here, so a template is removed under exactly the
// name it was stored under.
std::string TemplateName(const char* dialog) {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + dialog;
}

// The result buttons: dark text on the accent face, light text on the others.
engine::Button* ResultButton(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                             const std::string& text, Color face, std::function<void()> onClick) {
    // The text colour depends on an exact match with ACCENT_COLOR. A face that is merely close to
    // it gets the light text.
    return ButtonAt(name, parent, size, position, text, face, std::move(onClick),
                    face == ACCENT_COLOR ? BUTTON_TEXT_COLOR : TEXT_COLOR);
}

// A blocker over a button: half-dark, it takes the touches while the button may not be used.
GameObject* Blocker(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
    // Callers pass the size and position of the button to be covered and create the blocker after
    // that button, which makes it the later sibling. If a button moves, its blocker has to move
    // with it.
    GameObject* go = Centered(name, parent, size, position);
    Panel(go, Color{0.05f, 0.05f, 0.1f, 0.6f}, 0.75f);
    return go;
}

// A row of `count` stars of `size`, centred; the view lights them.
FiveStarView* Stars(GameObject* holder, int count, float size, float pitch) {
    // The three lists of the view run in parallel: entry i of each belongs to star i. The lit disc
    // is a child of the unlit one and has the same size, so it covers it completely when shown.
    auto* view = holder->AddComponent<FiveStarView>();
    for (int i = 0; i < count; ++i) {
        // Centres the row on the holder. With 5 stars and a pitch of 110 the places are -220,
        // -110, 0, 110 and 220; an even count leaves the middle between two stars.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * pitch;
        GameObject* star = Centered("Star" + std::to_string(i), holder->transform(), {size, size}, {x, 0});
        Image* inactive = Disc(star, STAR_OFF);
        GameObject* lit = Centered("Lit", star->transform(), {size, size});
        Image* active = Disc(lit, STAR_ON);
        view->_imgInactiveStars.push_back(inactive);
        view->_imgActiveStars.push_back(active);
        view->_activeStars.push_back(lit);
    }
    // Comes after the loop, so the view already knows its stars when it is set to zero.
    view->SetStar(0);
    return view;
}

// Builds a medal with its icon on the left and its text on the right. The text is empty and the
// whole object inactive, so nothing shows until the medal is filled in and activated.
PrizeViewResult* Medal(GameObject* go) {
    auto* view = go->AddComponent<PrizeViewResult>();
    // Four entries for three colours: the last two are both DIAMOND. The score plate's list,
    // _bgScoreFrame, has just three, so an index for one list does not automatically fit the
    // other.
    view->_iconColors = {GOLD, PLATINUM, DIAMOND, DIAMOND};
    GameObject* icon = Centered("Icon", go->transform(), {84, 84}, {-130, 0});
    view->_imgIcon = Disc(icon, GOLD);
    GameObject* text = Centered("Text", go->transform(), {240, 70}, {40, 0});
    view->_imgText = Text(text, "", 44, TEXT_COLOR, true);
    go->SetActive(false);
    return view;
}

// The score plate: a student label (count-up) and a master label (with the number icon).
struct ScorePlate {
    Image* plate = nullptr;
    IconValueView* master = nullptr;
    AniTextNumber* student = nullptr;
};

// The student and master labels lie in the same area over the plate, and neither is switched off
// here. The builders put them into _studentObjects and _masterObjects, so that a dialog can show
// one set and hide the other.
ScorePlate MakeScorePlate(GameObject* group) {
    ScorePlate out;
    GameObject* plate = Centered("Plate", group->transform(), {560, 120});
    out.plate = Panel(plate, PLATE_COLOR);
    GameObject* studentGo = Centered("ScoreStudent", group->transform(), {520, 100});
    out.student = studentGo->AddComponent<AniTextNumber>();
    // The label sits on the same object as the count-up component, so switching that object off
    // hides the number and its animation together.
    out.student->_txtGainValue = Text(studentGo, "0", 64, TEXT_COLOR, true);
    GameObject* masterGo = Centered("ScoreMaster", group->transform(), {520, 100});
    out.master = masterGo->AddComponent<IconValueView>();
    // The medal look sits on a plate of the medal's own light colour: dark ink reads on all three.
    const Color ink = Color::FromBytes(22, 24, 38);
    // The icon reaches from -248 to -192 and the value from -180 to 240, which leaves a gap of 12
    // units. A wider icon needs the value moved as well.
    GameObject* icon = Centered("Icon", masterGo->transform(), {56, 56}, {-220, 0});
    Disc(icon, ink);
    out.master->_icon = Rect(icon);
    GameObject* value = Centered("Value", masterGo->transform(), {420, 100}, {30, 0});
    out.master->_txtValue = Text(value, "0", 64, ink, true);
    return out;
}

// Without `bestScore` the badge is just a plate with its text, as on the reveal. With it, the
// rolling score and a light are added, and the caller's reference is set to the label that holds
// the new best.
GameObject* NewBestBadge(Transform* parent, Vector2 position, engine::WeakRef<Label>* bestScore = nullptr) {
    GameObject* badge = Centered("NewBest", parent, {220, 64}, position);
    Panel(badge, Color::FromBytes(255, 92, 120), 0.6f);
    Text(Root("Label", badge->transform()), "NEW BEST", 32, TEXT_COLOR, true);
    if (bestScore) {
        // Each time the badge shows, the new best rolls in under it: the number one below rises
        // and fades out while the score itself rises into place and fades in.
        // Dark digits on a light plate.
        Panel(Centered("BestPlate", badge->transform(), {240, 56}, {0, -60}), PLATINUM, 0.6f);
        GameObject* up = Centered("BestUp", badge->transform(), {260, 50}, {0, -60});
        GameObject* best = Centered("Best", badge->transform(), {260, 50}, {0, -60});
        auto* roll = badge->AddComponent<TextCountDown>();
        roll->_textUp = Text(up, "", 36, TEXT_COLOR, true);
        roll->_text = Text(best, "0", 36, TEXT_COLOR, true);
        roll->_step = -1.0f;
        // Both labels climb 40 units with the same easing and time, so they stay 40 apart. The old
        // number goes from -60 to -20, while the new one goes from -100 to -60 and ends on the
        // plate, which is also at -60.
        roll->_moveTextUp = {Rect(up), {0, -60, 0}, {0, -20, 0}, engine::Ease::Linear, 0.5f};
        roll->_moveText = {Rect(best), {0, -100, 0}, {0, -60, 0}, engine::Ease::Linear, 0.5f};
        *bestScore = roll->_text;
        Light("BestLight", badge->transform(), FXController::BIG_STAR_LIGHT, {90, 90}, {-110, 20}, TEXT_COLOR, 0.9f,
              1.8f, 0.2f, 0.8f);
    }
    // The badge starts hidden, with its roll already wired, and has to be activated for a new
    // best.
    badge->SetActive(false);
    return badge;
}

// The one CanvasGroup is stored under both field names, so code that reads either of them changes
// the same group. D must have both fields.
template <typename D>
D* DialogRoot(GameObject* root) {
    auto* dialog = root->AddComponent<D>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    return dialog;
}

// A dialog over a dim, its rounded panel the holder that pops in; `panel` gets the panel.
template <typename D>
D* PanelDialog(GameObject* root, Vector2 size, Vector2 position, GameObject** panel) {
    auto* dialog = DialogRoot<D>(root);
    // The dim is added before the panel and so lies behind it. It is a child of the root and not
    // of `_holder`, so the pop-in moves the panel without scaling the dim.
    Dim(root->transform(), 0.6f);
    *panel = Centered("Panel", root->transform(), size, position);
    Panel(*panel, PANEL_COLOR);
    dialog->_holder = (*panel)->transform();
    return dialog;
}

// Builds the page that stays after the reveal: title, stars, medal, score, judgement counts, a
// list of songs to play next and three buttons.
GameObject* BuildResult(Transform* parent) {
    GameObject* root = Root("DialogResult", parent);
    auto* dialog = DialogRoot<DialogResult>(root);
    Fill(Root("Background", root->transform()), PAGE_COLOR);

    // The title, stars and score take their heights from FXResult1, which also receives the
    // reveal's title, stars and score as its transition rects. Change the heights there and not
    // with a number here, so that the two pages stay in agreement.
    dialog->_txtSongName =
        Text(Centered("SongName", root->transform(), {960, 90}, {0, FXResult1::TITLE_Y}), "", 56, TEXT_COLOR, true);
    GameObject* stars = Centered("Stars", root->transform(), {600, 100}, {0, FXResult1::STARS_Y});
    dialog->_starView = Stars(stars, 5, 84, 110);
    // Star lights that twinkle over the row of stars now and then.
    Light("StarLightLeft", stars->transform(), FXController::STAR_LIGHT, {70, 70}, {-250, 40}, TEXT_COLOR, 0.8f, 1.6f,
          0.2f, 1.0f);
    Light("StarLightRight", stars->transform(), FXController::STAR_LIGHT, {56, 56}, {255, -30}, TEXT_COLOR, 0.8f, 2.1f,
          0.6f, 1.6f);
    GameObject* medal = Centered("Medal", root->transform(), {420, 90}, {0, 600});
    dialog->_prizeView = Medal(medal);

    GameObject* group = Centered("GroupScore", root->transform(), {560, 120}, {0, FXResult1::SCORE_Y});
    ScorePlate plate = MakeScorePlate(group);
    dialog->_bgScore = plate.plate;
    dialog->_bgScoreFrame = {GOLD, PLATINUM, DIAMOND};
    dialog->_txtScoreMaster = plate.master;
    dialog->_txtScoreStudent = plate.student;
    // These lists refer to the two labels' objects and not to the plate, so the plate stays when
    // one label gives way to the other.
    dialog->_masterObjects = {plate.master->gameObject()};
    dialog->_studentObjects = {plate.student->gameObject()};
    // A flash that sweeps across the score plate from right to left, again and again.
    Light("ScoreFlash", group->transform(), FXController::FLASH, {50, 110}, {240, 0}, Color{1, 1, 1, 0.35f}, 0.6f, 2.0f,
          0.5f, 1.5f);
    dialog->_bestScore = NewBestBadge(root->transform(), {380, 560}, &dialog->_txtBestScore);

    const char* names[] = {"PERFECT+", "PERFECT", "GREAT"};
    // Pointers to the dialog's fields, in the same order as `names`. The loop writes each new
    // label through them, so reordering one array alone would put counts under the wrong heading.
    engine::WeakRef<Label>* counts[] = {&dialog->_txtPerfectPlusCount, &dialog->_txtPerfectCount,
                                        &dialog->_txtGreatCount};
    for (int i = 0; i < 3; ++i) {
        // Gives -320, 0 and 320. The columns are 300 wide, so 20 units remain between them.
        const float x = (static_cast<float>(i) - 1.0f) * 320.0f;
        Text(Centered(std::string("Name") + names[i], root->transform(), {300, 50}, {x, 410}), names[i], 30,
             SOFT_TEXT_COLOR, false);
        *counts[i] = Text(Centered(std::string("Count") + names[i], root->transform(), {300, 64}, {x, 360}), "0", 46,
                          TEXT_COLOR, true);
    }

    Text(Centered("Recommended", root->transform(), {960, 50}, {0, 280}), "PLAY NEXT", 34, SOFT_TEXT_COLOR, true);
    GameObject* listHolder = Centered("Recommend", root->transform(), {960, 880}, {0, -190});
    SongListView* list = SongListView::Build(listHolder->transform(), {0, 0}, {960, 880}, "RecommendList", false);
    dialog->_songListView = list;
    // The dialog takes the list's own preview feature instead of adding another, so both control
    // the same song preview.
    dialog->_reviewMp3Feature = list->Preview();

    // The three buttons are 300 wide with centres 340 apart, which leaves gaps of 40. The outer
    // edges lie at -490 and 490, inside the 1080 units of the screen.
    dialog->_btnHome = ResultButton("ButtonHome", root->transform(), {300, 130}, {-340, -780}, "HOME", SECONDARY_COLOR,
                                    Call(dialog, &DialogResult::OnTouchBackToHome));
    dialog->_btnRetry = ResultButton("ButtonRetry", root->transform(), {300, 130}, {0, -780}, "RETRY", SECONDARY_COLOR,
                                     Call(dialog, &DialogResult::OnTouchPlayAgain));
    dialog->_btnNext = ResultButton("ButtonNext", root->transform(), {300, 130}, {340, -780}, "NEXT", ACCENT_COLOR,
                                    Call(dialog, &DialogResult::OnTouchNextSong));
    dialog->_normalNext = dialog->_btnNext->gameObject();
    dialog->_tutorialManager = root->AddComponent<TutorialManager>();
    // Has to follow the creation of the buttons, since it copies their references. Home is not in
    // the list, so it is not among the buttons disabled during a tutorial.
    dialog->_disableButtonsOnTutorial = {dialog->_btnRetry, dialog->_btnNext};
    return root;
}

// Ticks on the ring at each checkpoint (clockwise from the top).
void RingTicks(GameObject* ring, const std::vector<float>& table, float radius) {
    // Table values are fractions of a full turn. Sine for x and cosine for y put 0 at the top and
    // run clockwise: with a radius of 260, the value 0.25 lands at (260, 0), on the right, and 0.5
    // at (0, -260), at the bottom.
    for (size_t k = 0; k < table.size(); ++k) {
        const float angle = 6.2831853f * table[k];
        GameObject* tick = Centered("Tick" + std::to_string(k), ring->transform(), {26, 26},
                                    {radius * std::sin(angle), radius * std::cos(angle)});
        Disc(tick, TEXT_COLOR);
    }
}

// Builds the reveal page. DialogResult1 holds the content and FXResult1, on the same root, gets
// references to the parts it animates, so many widgets here are stored twice.
GameObject* BuildResult1(Transform* parent) {
    GameObject* root = Root("DialogResult1", parent);
    auto* dialog = DialogRoot<DialogResult1>(root);
    Fill(Root("Background", root->transform()), PAGE_COLOR);
    auto* fx = root->AddComponent<FXResult1>();
    // The dialog and its effects refer to each other. The CanvasGroup can be passed on here
    // because DialogRoot has already created it.
    dialog->_fXResult1 = fx;
    fx->_dialogResult1 = dialog;
    fx->_canvasGroup = dialog->_canvasGroup;

    GameObject* avatarGroup = Centered("AvatarGroup", root->transform(), {380, 380}, {0, 620});
    Panel(avatarGroup, PLATE_COLOR);
    GameObject* cover = Centered("Cover", avatarGroup->transform(), {340, 340});
    dialog->_imgAvatar = Fill(cover, ACCENT_COLOR);
    // Keeps the colour the cover starts with, so the dialog can return to it. It has to match the
    // fill in the line above.
    dialog->_defaultCoverColor = ACCENT_COLOR;
    // The avatar and the singer go into `_objectsHidden`, while title, stars and score go into
    // `_rectObjectsTransition`. The second group has counterparts on the DialogResult page; the
    // first has none.
    fx->_objectsHidden.avatarGroup = avatarGroup;

    GameObject* title = Centered("SongName", root->transform(), {960, 90}, {0, 360});
    dialog->_txtSongName = Text(title, "", 56, TEXT_COLOR, true);
    fx->_rectObjectsTransition.textSongName = Rect(title);
    GameObject* singer = Centered("Singer", root->transform(), {960, 60}, {0, 290});
    dialog->_txtSinger = Text(singer, "", 38, SOFT_TEXT_COLOR, false);
    fx->_objectsHidden.txtSigner = singer;
    GameObject* difficulty = Centered("Difficulty", root->transform(), {220, 60}, {0, 215});
    dialog->_imageDifficult = Panel(difficulty, SECONDARY_COLOR, 0.6f);
    dialog->_difficultyFrame = {Color::FromBytes(64, 168, 96), Color::FromBytes(222, 130, 48),
                                Color::FromBytes(214, 60, 84)};
    dialog->_txtDifficult = Text(Root("Label", difficulty->transform()), "", 32, TEXT_COLOR, true);

    // The ring: a radial fill under an inner disc, with the checkpoints of both tables.
    constexpr float RING = 560.0f;
    // The common centre of the track, fill, inner disc and ticks. Stars, medal, score and badge
    // are placed relative to it, so moving this point moves the whole group: the stars, for
    // example, are at -210 + 70 = -140.
    const Vector2 ringAt{0, -210};
    GameObject* track = Centered("RingTrack", root->transform(), {RING, RING}, ringAt);
    Disc(track, SECONDARY_COLOR);
    GameObject* fill = Centered("RingFill", root->transform(), {RING, RING}, ringAt);
    Image* fillImage = Disc(fill, STAR_ON);
    // The radial settings start the fill at the top and run it clockwise, the same direction
    // RingTicks uses. If one of them changes, the fill no longer meets the ticks at their
    // fractions.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Radial360;
    fillImage->fillOrigin = 2;  // top
    fillImage->fillClockwise = true;
    fillImage->SetFillAmount(0.0f);
    fx->img_starfill = fillImage;
    // A head that rides the leading edge of the fill as it grows.
    GameObject* head = Centered("RingHead", fill->transform(), {44, 44});
    Disc(head, TEXT_COLOR);
    auto* ringHead = fill->AddComponent<FillCircleRoundHead>();
    // The middle of the visible band. The ring's outer radius is 280 and the inner disc's is 240,
    // so the head rides at (560 - 40) / 2 = 260, the radius also used for the ticks.
    ringHead->radius = (RING - 40) * 0.5f;
    ringHead->angle_offset = 0.0f;
    ringHead->img_fill = fillImage;
    ringHead->img_head = Rect(head);
    // Covers the middle of the full discs below and leaves a band 40 wide. It must come after the
    // track and fill and before the ticks and texts, or it would hide the wrong things.
    Disc(Centered("RingInner", root->transform(), {RING - 80, RING - 80}, ringAt), PAGE_COLOR);
    // Both sets of ticks are built, each under its own holder with its own table. The dialog can
    // then switch between student and master by switching one object, without building ticks
    // again.
    GameObject* student = Centered("RingStudent", root->transform(), {RING, RING}, ringAt);
    RingTicks(student, DialogResult1::RingTable(false), (RING - 40) * 0.5f);
    GameObject* master = Centered("RingMaster", root->transform(), {RING, RING}, ringAt);
    RingTicks(master, DialogResult1::RingTable(true), (RING - 40) * 0.5f);
    dialog->_starsCircleStudent = student;
    dialog->_starsCircleMaster = master;

    GameObject* stars = Centered("Stars", root->transform(), {600, 100}, {ringAt.x, ringAt.y + 70});
    dialog->_starView = Stars(stars, 5, 72, 92);
    fx->_rectObjectsTransition.fiveStars = Rect(stars);
    GameObject* medal = Centered("Medal", root->transform(), {420, 90}, {ringAt.x, ringAt.y + 170});
    dialog->_prizeView = Medal(medal);
    // The effects get the medal's transform, while the dialog gets the view on the same object:
    // one animates it, the other fills it in.
    fx->_animators.medalAppear = medal->transform();

    GameObject* group = Centered("GroupScore", root->transform(), {560, 120}, {ringAt.x, ringAt.y - 60});
    ScorePlate plate = MakeScorePlate(group);
    fx->_rectObjectsTransition.groupScore = Rect(group);
    dialog->_bgScore = plate.plate;
    dialog->_bgScoreFrame = {GOLD, PLATINUM, DIAMOND};
    dialog->_txtScoreMaster = plate.master;
    dialog->_txtScoreStudent = plate.student;
    dialog->_masterObjects = {plate.master->gameObject()};
    dialog->_studentObjects = {plate.student->gameObject()};
    dialog->_bestScore = NewBestBadge(root->transform(), {0, ringAt.y - 360});
    return root;
}

GameObject* BuildRating(Transform* parent) {
    GameObject* root = Root("DialogRating", parent);
    GameObject* panel = nullptr;
    auto* dialog = PanelDialog<DialogRating>(root, {900, 720}, {}, &panel);
    // The slider's listener captures this weak reference instead of the raw pointer, so a change
    // that arrives after the dialog is gone does nothing.
    engine::WeakRef<DialogRating> weak(dialog);

    Text(Centered("Title", panel->transform(), {820, 80}, {0, 260}), "ENJOYING THE GAME?", 50, TEXT_COLOR, true);
    Text(Centered("Message", panel->transform(), {820, 60}, {0, 190}), "Slide to rate it", 34, SOFT_TEXT_COLOR, false);
    // The stars are placed from -280 to 280 in steps of 140. Unlike in Stars(), the lit image
    // itself is disabled and its object stays active, so the dialog has to light a star by
    // enabling the image.
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Centered("Star" + std::to_string(i), panel->transform(), {110, 110}, {(i - 2) * 140.0f, 60});
        Disc(star, STAR_OFF)->raycastTarget = false;
        GameObject* lit = Centered("Lit", star->transform(), {110, 110});
        Image* active = Disc(lit, STAR_ON);
        active->raycastTarget = false;
        active->SetEnabled(false);
        dialog->_imgActiveStars.push_back(active);
    }

    GameObject* sliderGo = Centered("SliderRating", panel->transform(), {700, 50}, {0, -70});
    Panel(sliderGo, SECONDARY_COLOR, 0.4f);
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    GameObject* fillArea = Child("Fill", sliderGo->transform());
    // The fill and the handle do not take touches, which leaves them to the panel on the slider's
    // own object.
    Panel(fillArea, ACCENT_COLOR, 0.4f)->raycastTarget = false;
    GameObject* handle = Centered("Handle", sliderGo->transform(), {70, 70});
    Disc(handle, TEXT_COLOR)->raycastTarget = false;
    slider->fillRect = Rect(fillArea);
    slider->handleRect = Rect(handle);
    // Range and whole steps are set before the value, and the value before the listener is added,
    // so building the dialog reports no rating. The minimum of 0 stands for no star chosen yet.
    slider->SetMinValue(0.0f);
    // Five steps over a width of 700 are 140 units each, the pitch of the stars above. Value 1
    // lies at -210 and value 2 at -70, on either side of the second star at -140.
    slider->SetMaxValue(5.0f);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(0.0f);
    slider->onValueChanged.AddListener([weak](float v) {
        if (weak) weak->OnSliderValueChanged(v);
    });
    dialog->_sliderRating = slider;

    dialog->_btnLater = ResultButton("ButtonLater", panel->transform(), {360, 120}, {-200, -250}, "LATER",
                                     SECONDARY_COLOR, Call(dialog, &DialogRating::OnTouchLater));
    dialog->_btnSubmit = ResultButton("ButtonSubmit", panel->transform(), {360, 120}, {200, -250}, "SUBMIT",
                                      ACCENT_COLOR, Call(dialog, &DialogRating::OnTouchSubmit));
    // Has the same size and position as the submit button and is left active, so submit starts out
    // covered, in line with the slider's starting value of 0.
    dialog->_blockSubmit = Blocker("BlockSubmit", panel->transform(), {360, 120}, {200, -250});
    return root;
}

// Builds a text input on a rounded face. The text and hint areas are inset by 20 at the sides and
// 12 above and below: a field of 860 x 380 gets 820 x 356.
engine::InputField* Field(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                          const std::string& hint, bool multiline) {
    GameObject* go = Centered(name, parent, size, position);
    auto* face = Panel(go, PAGE_COLOR, 0.6f);
    auto* input = go->AddComponent<engine::InputField>();
    input->SetTargetGraphic(face);
    GameObject* textGo = Centered("Text", go->transform(), {size.x - 40, size.y - 24});
    Label* text = Text(textGo, "", 34, TEXT_COLOR, false);
    // A multiline field starts at the top left and wraps, while a single line is centred
    // vertically. The hint copies this alignment, so typed text begins where the hint stood.
    text->alignment = multiline ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleLeft;
    text->wrap = multiline;
    input->textComponent = text;
    GameObject* hintGo = Centered("Hint", go->transform(), {size.x - 40, size.y - 24});
    Label* hintText = Text(hintGo, hint, 34, SOFT_TEXT_COLOR, false);
    hintText->alignment = text->alignment;
    input->placeholder = hintText;
    return input;
}

// Builds the feedback form: a long text, an optional e-mail address and the skip and send buttons.
GameObject* BuildFeedback(Transform* parent) {
    GameObject* root = Root("DialogFeedback", parent);
    GameObject* panel = nullptr;
    auto* dialog = PanelDialog<DialogFeedback>(root, {940, 1020}, {0, 120}, &panel);
    engine::WeakRef<DialogFeedback> weak(dialog);

    Text(Centered("Title", panel->transform(), {860, 80}, {0, 420}), "TELL US MORE", 50, TEXT_COLOR, true);
    Text(Centered("Message", panel->transform(), {860, 60}, {0, 350}), "What would make the game better?", 34,
         SOFT_TEXT_COLOR, false);
    dialog->_inputFieldFeedback =
        Field("InputFeedback", panel->transform(), {860, 380}, {0, 110}, "Your feedback", true);
    // The field reports its text through a weak reference, so the dialog can react while the
    // player types without being called after its end.
    dialog->_inputFieldFeedback->onValueChanged.AddListener([weak](const std::string& text) {
        if (weak) weak->OnInputFeedbackValueChanged(text);
    });
    GameObject* hint = Centered("AtLeast", panel->transform(), {860, 50}, {0, -110});
    dialog->_txtAtLeast = Text(hint, "", 30, Color::FromBytes(255, 150, 120), false);
    // The hint starts hidden and empty. Setting the label's text is not enough to show it; its
    // object has to be activated too.
    hint->SetActive(false);
    // This field has no listener, so typing an address does not call OnInputFeedbackValueChanged.
    dialog->_inputFieldEmail =
        Field("InputEmail", panel->transform(), {860, 110}, {0, -210}, "E-mail (optional)", false);

    dialog->_btnSkip = ResultButton("ButtonSkip", panel->transform(), {380, 120}, {-210, -400}, "SKIP", SECONDARY_COLOR,
                                    Call(dialog, &DialogFeedback::OnTouchSkip));
    dialog->_btnSend = ResultButton("ButtonSend", panel->transform(), {380, 120}, {210, -400}, "SEND", ACCENT_COLOR,
                                    Call(dialog, &DialogFeedback::OnTouchSend));
    // Covers the send button exactly and starts active, as the feedback text is still empty at
    // this point.
    dialog->_blockSend = Blocker("BlockSend", panel->transform(), {380, 120}, {210, -400});
    return root;
}

}  // namespace

// The builder functions are passed on uncalled, so registering creates no dialog objects. The
// names must match those in Unregister.
void ResultDialogTemplates::Register() {
    engine::Templates::Register(TemplateName("DialogResult"), BuildResult);
    engine::Templates::Register(TemplateName("DialogResult1"), BuildResult1);
    engine::Templates::Register(TemplateName("DialogRating"), BuildRating);
    engine::Templates::Register(TemplateName("DialogFeedback"), BuildFeedback);
}

// A dialog added to Register needs its name here too, or its template would stay registered.
void ResultDialogTemplates::Unregister() {
    for (const char* name : {"DialogResult", "DialogResult1", "DialogRating", "DialogFeedback"})
        engine::Templates::Unregister(TemplateName(name));
}

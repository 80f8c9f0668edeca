/*
 * Builds the object trees of five small dialogs: pause, song intro, confirm, message box and the
 * tutorial's song choice. Register files one builder function under each dialog's template name,
 * and Unregister takes the same names out again. A builder creates the root under the given
 * parent, adds the dialog's component, then makes the children and stores pointers to those the
 * component works with in its fields. Buttons made here call handlers on that same component
 * instance. Texts that differ from one showing to the next start empty here, while fixed captions
 * come from the SmallDialogTemplates constants.
 */
#include "screens/dialogs/SmallDialogTemplates.h"

#include <string>

#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/DialogConfirm.h"
#include "screens/dialogs/DialogPause.h"
#include "screens/dialogs/DialogSongIntro.h"
#include "screens/dialogs/DialogTutorialSelectSong.h"
#include "screens/kit/DialogKit.h"
#include "screens/kit/DialogMessageBox.h"
#include "screens/songlist/SongListView.h"
#include "screens/widgets/SongWidgets.h"

using engine::GameObject;

namespace {

// Register and Unregister both go through this helper, so the key a template is filed under and
// the key it is removed by cannot drift apart.
std::string TemplateName(const char* dialog) {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + dialog;
}

GameObject* BuildPause(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogPause", parent);
    // The component has to exist before the buttons, because their click callbacks bind this
    // instance.
    auto* dialog = root->AddComponent<DialogPause>();
    dialog->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    DialogKit::Dim(root->transform(), 0.6f);

    // The resume button sits at the middle of the screen, where the thumb rests after the
    // pause; quit is below it, out of the way.
    GameObject* panel = DialogKit::Centered("Panel", root->transform(), {760, 720}, {0, 40});
    DialogKit::Panel(panel, DialogKit::PANEL_COLOR);
    DialogKit::Text(DialogKit::Centered("Title", panel->transform(), {680, 90}, {0, 230}),
                    SmallDialogTemplates::PAUSE_TITLE, 64, DialogKit::TEXT_COLOR, true);
    // Offsets count from the parent's centre, so the panel's 40 up and this button's 40 down
    // cancel out at the screen's middle; moving the panel means correcting this offset too. The
    // button's lower edge is at -115 in the panel and quit's upper edge at -165, which leaves a
    // gap of 50.
    DialogKit::MakeButton(DialogPause::RESUME_BUTTON, panel->transform(), {560, 150}, {0, -40},
                          SmallDialogTemplates::PAUSE_RESUME, DialogKit::ACCENT_COLOR,
                          DialogKit::Call(dialog, &DialogPause::OnTouchResume));
    DialogKit::MakeButton(DialogPause::QUIT_BUTTON, panel->transform(), {560, 130}, {0, -230},
                          SmallDialogTemplates::PAUSE_QUIT, DialogKit::SECONDARY_COLOR,
                          DialogKit::Call(dialog, &DialogPause::OnTouchQuit));
    return root;
}

// The card sits in the upper half, over the play field and clear of the start prompt; it never
// takes a touch, so the tap that starts the song goes through.
GameObject* BuildSongIntro(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogSongIntro", parent);
    auto* dialog = root->AddComponent<DialogSongIntro>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The card starts fully transparent, so it stays unseen until something raises the group's
    // alpha.
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
    dialog->canvasGroup = group;
    // The component has two group fields, and both must point at the one group on the root, so
    // that code using either of them acts on the same alpha and touch flags.
    dialog->_canvasGroup = group;

    // With a height of 470 around 520, the card covers 285 to 755 above the screen's centre.
    GameObject* card = DialogKit::Centered("Card", root->transform(), {940, 470}, {0, 520});
    DialogKit::Panel(card, DialogKit::PANEL_COLOR.WithAlpha(0.92f))->raycastTarget = false;
    // The avatar spans -440 to -140 across the card. The text column starts at -130, so a wider
    // avatar would run into the song name.
    GameObject* avatar = DialogKit::Centered("Avatar", card->transform(), {300, 300}, {-290, 45});
    dialog->_imgAvatar = SongWidgets::BuildAvatar(avatar);

    // Makes one empty line of text on the card. It captures the card by reference, so it must not
    // be kept beyond this function.
    auto label = [&](const char* name, engine::Vector2 pos, engine::Vector2 size, int font, engine::Color color,
                     bool bold) {
        engine::Label* made =
            DialogKit::Text(DialogKit::Centered(name, card->transform(), size, pos), "", font, color, bold);
        made->alignment = engine::TextAnchor::MiddleLeft;
        made->raycastTarget = false;
        return made;
    };
    dialog->_songName = label("SongName", {150, 140}, {560, 80}, 54, DialogKit::TEXT_COLOR, true);
    dialog->_singer = label("Singer", {150, 70}, {560, 56}, 38, DialogKit::SOFT_TEXT_COLOR, false);
    // Its left edge is -30 - 100 = -130, the same as the name and singer labels' 150 - 280, so the
    // three line up.
    GameObject* difficulty = DialogKit::Centered("Difficulty", card->transform(), {200, 56}, {-30, 0});
    dialog->_difficultLabel = SongWidgets::BuildDifficultLabel(difficulty, 30);

    // The stored result: stars or a medal along the bottom of the card, raised a little when
    // the song has a result.
    GameObject* info = DialogKit::Centered("GroupInfo", card->transform(), {600, 80}, {150, 10});
    // Anchors and pivot both go to the bottom centre, so the group's height is measured from the
    // card's bottom edge to its own bottom edge and does not depend on the group's size.
    DialogKit::Rect(info)->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    DialogKit::Rect(info)->SetPivot({0.5f, 0.0f});
    dialog->_groupInfo = DialogKit::Rect(info);
    GameObject* stars = DialogKit::Centered("FiveStars", info->transform(), {400, 60}, {-80, 0});
    dialog->_fiveStarView = SongWidgets::BuildFiveStars(stars, 52);
    GameObject* medal = DialogKit::Centered("Medal", info->transform(), {320, 70}, {-60, 0});
    dialog->_prizeViewResult = SongWidgets::BuildPrizeView(medal, 38);
    // The two views and the group around them are switched off separately. Showing a result
    // therefore takes two steps: activating the group and activating the view that fits.
    stars->SetActive(false);
    medal->SetActive(false);
    info->SetActive(false);
    return root;
}

GameObject* BuildConfirm(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogConfirm", parent);
    auto* dialog = root->AddComponent<DialogConfirm>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    dialog->_overlay = DialogKit::Dim(root->transform(), 0.6f, "Overlay")->transform();

    GameObject* panel = DialogKit::Centered("Panel", root->transform(), {880, 640});
    DialogKit::Panel(panel, DialogKit::PANEL_COLOR);
    dialog->_txtTile = DialogKit::Text(DialogKit::Centered("Title", panel->transform(), {800, 80}, {0, 220}), "", 54,
                                       DialogKit::TEXT_COLOR, true);
    engine::Label* message = DialogKit::Text(DialogKit::Centered("Message", panel->transform(), {780, 240}, {0, 40}),
                                             "", 38, DialogKit::SOFT_TEXT_COLOR, false);
    // Long messages break within the 780 width. The box runs from 160 down to -80, between the
    // title's lower edge at 180 and the buttons' upper edge at -155.
    message->wrap = true;
    message->lineSpacing = 1.15f;
    dialog->_txtDescription = message;
    // The two buttons are 360 wide and centred at -195 and 195, so their inner edges at -15 and 15
    // leave a gap of 30.
    DialogKit::MakeButton(DialogConfirm::CANCEL_BUTTON, panel->transform(), {360, 130}, {-195, -220},
                          SmallDialogTemplates::CONFIRM_CANCEL, DialogKit::SECONDARY_COLOR,
                          DialogKit::Call(dialog, &DialogConfirm::OnTouchCancel));
    DialogKit::MakeButton(DialogConfirm::CONFIRM_BUTTON, panel->transform(), {360, 130}, {195, -220},
                          SmallDialogTemplates::CONFIRM_OK, DialogKit::ACCENT_COLOR,
                          DialogKit::Call(dialog, &DialogConfirm::OnTouchConfirm));
    return root;
}

// A button of the message box's row: the row lays its shown buttons out side by side.
engine::Button* RowButton(const char* name, engine::Transform* row, engine::Color face, std::function<void()> onClick,
                          engine::Label** label) {
    // The position is left at zero because the row's layout group places the button. The caption
    // starts empty, and the label goes back through the out parameter so the caller can hand it to
    // the dialog.
    engine::Button* button = DialogKit::MakeButton(name, row, {360, 130}, {}, "", face, std::move(onClick), label);
    auto* element = button->gameObject()->AddComponent<engine::LayoutElement>();
    // The preferred size repeats the size given to the button above; change the two together.
    element->preferredWidthValue = 360;
    element->preferredHeightValue = 130;
    return button;
}

GameObject* BuildMessageBox(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogMessageBox", parent);
    auto* dialog = root->AddComponent<DialogMessageBox>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    dialog->_overlay = DialogKit::Dim(root->transform(), 0.6f, "Overlay")->transform();

    GameObject* holder = DialogKit::Centered("Holder", root->transform(), {880, 680});
    dialog->_holder = holder->transform();
    DialogKit::Panel(holder, DialogKit::PANEL_COLOR);
    dialog->_txtTile = DialogKit::Text(DialogKit::Centered("Title", holder->transform(), {800, 80}, {0, 240}), "", 54,
                                       DialogKit::TEXT_COLOR, true);
    engine::Label* content = DialogKit::Text(DialogKit::Centered("Content", holder->transform(), {780, 260}, {0, 50}),
                                             "", 38, DialogKit::SOFT_TEXT_COLOR, false);
    content->wrap = true;
    content->lineSpacing = 1.15f;
    dialog->_txtContent = content;

    // Both buttons and the spacing need 360 + 40 + 360 = 760 of the 780 width. A third button of
    // this size would not fit, and a single shown one sits in the middle.
    GameObject* row = DialogKit::Centered("Buttons", holder->transform(), {780, 130}, {0, -230});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without this the row would share its spare width out among the buttons' slots, which would
    // spoil the fixed spacing, most of all with one button shown.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    engine::Label* secondaryLabel = nullptr;
    engine::Label* primaryLabel = nullptr;
    // The secondary button is created first because the row follows child order, which puts it on
    // the left as cancel is in the confirm dialog.
    engine::Button* secondary =
        RowButton(DialogMessageBox::SECONDARY_BUTTON, row->transform(), DialogKit::SECONDARY_COLOR,
                  DialogKit::Call(dialog, &DialogMessageBox::OnTouchSecondary), &secondaryLabel);
    engine::Button* primary = RowButton(DialogMessageBox::PRIMARY_BUTTON, row->transform(), DialogKit::ACCENT_COLOR,
                                        DialogKit::Call(dialog, &DialogMessageBox::OnTouchPrimary), &primaryLabel);
    // Each button's transform and caption label are stored in separate fields. The pairs must stay
    // matched, or one button's text would land on the other.
    dialog->_btnSecondaryTransform = secondary->transform();
    dialog->_btnPrimaryTransform = primary->transform();
    dialog->_txtSecondaryButton = secondaryLabel;
    dialog->_txtPrimaryButton = primaryLabel;
    dialog->_dynamicObjects = {DialogKit::Rect(row)};
    return root;
}

GameObject* BuildTutorialSelectSong(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogTutorialSelectSong", parent);
    auto* dialog = root->AddComponent<DialogTutorialSelectSong>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    engine::Image* dim = DialogKit::Dim(root->transform(), 1.0f, "Background");
    // This replaces the whole colour, alpha included, so the backdrop's opacity comes from
    // PANEL_COLOR and not from the 1.0 passed above.
    dim->color = DialogKit::PANEL_COLOR;
    DialogKit::Text(DialogKit::Centered("Title", root->transform(), {960, 100}, {0, 760}),
                    SmallDialogTemplates::SONG_CHOICE_TITLE, 60, DialogKit::TEXT_COLOR, true);
    engine::Label* hint =
        DialogKit::Text(DialogKit::Centered("Hint", root->transform(), {960, 70}, {0, 670}),
                        SmallDialogTemplates::SONG_CHOICE_HINT, 36, DialogKit::SOFT_TEXT_COLOR, false);
    hint->wrap = true;
    // The list is laid out from its top left corner, as the home lists are.
    GameObject* area = DialogKit::Centered("SongArea", root->transform(), {960, 1200}, {0, -40});
    // The list gets the same 960 by 1200 as the area that holds it; resize both together. The
    // area's top edge is at 560 and the hint's lower edge at 635, which leaves 75 between them.
    dialog->_songListView = SongListView::Build(area->transform(), {0, 0}, {960, 1200}, "TutorialSongs", false);
    return root;
}

}  // namespace

// Only the builder functions are handed over here; no dialog object is created by registering. A
// new dialog needs its name both here and in Unregister.
void SmallDialogTemplates::Register() {
    engine::Templates::Register(TemplateName("DialogPause"), BuildPause);
    engine::Templates::Register(TemplateName("DialogSongIntro"), BuildSongIntro);
    engine::Templates::Register(TemplateName("DialogConfirm"), BuildConfirm);
    engine::Templates::Register(TemplateName("DialogMessageBox"), BuildMessageBox);
    engine::Templates::Register(TemplateName("DialogTutorialSelectSong"), BuildTutorialSelectSong);
}

// The list must name every template registered above, since one left out would stay registered
// after this call.
void SmallDialogTemplates::Unregister() {
    for (const char* name :
         {"DialogPause", "DialogSongIntro", "DialogConfirm", "DialogMessageBox", "DialogTutorialSelectSong"})
        engine::Templates::Unregister(TemplateName(name));
}

/*
 * Builds the filter dialog's object tree in code, registers it as a template and runs the dialog
 * once shown. BuildDialog makes one option row per entry of Options and hands the rows to the
 * FilterPanel, which later drives their look and taps. Shown passes the caller's data to that
 * panel along with a callback; a choice comes back through OnSelectAFilter, which answers the
 * caller and closes. The close button and the back key share a path that fades out and calls
 * nobody.
 */
#include "screens/songlist/DialogFilterSongList.h"

#include <any>
#include <string>

#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/kit/DialogKit.h"
#include "screens/songlist/FilterOptionView.h"
#include "screens/songlist/FilterPanel.h"
#include "shell/UIAudioManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float CLOSE_FADE = 0.15f;

// The dialog's labels: light, from the left.
engine::Label* Text(GameObject* go, const std::string& text, int size, bool bold) {
    engine::Label* label = DialogKit::Text(go, text, size, DialogKit::TEXT_COLOR, bold);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

FilterOptionView* BuildOption(engine::Transform* parent, const DialogFilterSongList::Option& o, Vector2 pos,
                              Vector2 size) {
    GameObject* go = DialogKit::Corner("Option-" + FilterOptionView::NameOf(o.genre, o.difficulty), parent, pos, size);
    auto* option = go->AddComponent<FilterOptionView>();
    // The pair has to be set before Name() and SetSelecting below, since both read it for the text
    // and the colour.
    option->_genre = o.genre;
    option->_difficulty = o.difficulty;
    option->_imgBackground = DialogKit::Panel(go, Color::FromBytes(72, 78, 110, 255));
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener(DialogKit::Call(option, &FilterOptionView::OnTapMe));
    GameObject* label = DialogKit::Corner("Label", go->transform(), {14, size.y / 2 - 11}, {22, 22});
    option->_imgLabel = DialogKit::Disc(label, Color::white());
    // With a width of 430 the name spans 43 to 353: clear of the disc, which ends at 36, and of
    // the check, which starts at 360.
    GameObject* name =
        DialogKit::Corner("Name", go->transform(), {FilterOptionView::NAME_X, 0}, {size.x - 120, size.y});
    option->_textName = Text(name, option->Name(), 36, true);
    GameObject* check = DialogKit::Corner("Check", go->transform(), {size.x - 70, size.y / 2 - 25}, {50, 50});
    option->_checkIcon = DialogKit::Disc(check, Color::FromBytes(40, 190, 120));
    GameObject* notify = DialogKit::Corner("Notify", go->transform(), {size.x - 30, size.y - 30}, {22, 22});
    DialogKit::Disc(notify, Color::FromBytes(242, 64, 77));
    // Hidden until FilterPanel::Show decides from the caller's notifyGenres.
    notify->SetActive(false);
    option->_notify = notify;
    // Comes after the image and label references are filled, because it works through them: it
    // hides the check, makes the background transparent and replaces the disc's white with the
    // option's colour.
    option->SetSelecting(false);
    return option;
}

GameObject* BuildDialog(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogFilterSongList", parent);
    auto* dialog = root->AddComponent<DialogFilterSongList>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    DialogKit::Dim(root->transform(), 0.6f);

    const auto& options = DialogFilterSongList::Options();
    // Two options a row, rounded up so that an odd last one still gets a row: 16 options give 8
    // rows, 17 give 9.
    const int rows = static_cast<int>((options.size() + 1) / 2);
    const Vector2 optionSize{430, 120};
    const float gap = 20, margin = 40, header = 140;
    // For 16 options the panel is 2 * 430 + 20 + 80 = 960 wide and 140 + 8 * 140 + 40 = 1300 high;
    // it grows with the list.
    const Vector2 panelSize{2 * optionSize.x + gap + 2 * margin, header + rows * (optionSize.y + gap) + margin};
    GameObject* panel = DialogKit::Centered("Panel", root->transform(), panelSize);
    DialogKit::Panel(panel, Color::FromBytes(28, 30, 44));
    auto* filterPanel = panel->AddComponent<FilterPanel>();
    dialog->_filterPanel = filterPanel;
    GameObject* title = DialogKit::Corner("Title", panel->transform(), {margin, panelSize.y - 110}, {600, 80});
    Text(title, "FILTER SONGS", 48, true);
    GameObject* close =
        DialogKit::Corner("ButtonClose", panel->transform(), {panelSize.x - 130, panelSize.y - 120}, {90, 90});
    DialogKit::Panel(close, Color::FromBytes(64, 70, 98));
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->onClick.AddListener(DialogKit::Call(dialog, &DialogFilterSongList::OnTouchClose));
    engine::Label* x = Text(DialogKit::Corner("Text", close->transform(), {0, 0}, {90, 90}), "X", 44, true);
    // Text aligns to the left, so the centring has to follow it.
    x->alignment = engine::TextAnchor::MiddleCenter;
    dialog->_btnClose = closeButton;
    for (size_t i = 0; i < options.size(); ++i) {
        const int row = static_cast<int>(i / 2), col = static_cast<int>(i % 2);
        // Positions count up from the panel's bottom, so later rows get a smaller y. In a panel
        // 1300 high, option 3 is row 1, column 1: x = 40 + 450 = 490, y = 1300 - 140 - 240 - 20 =
        // 900.
        const Vector2 pos{margin + col * (optionSize.x + gap),
                          panelSize.y - header - (row + 1) * optionSize.y - row * gap};
        filterPanel->_rows.push_back(BuildOption(panel->transform(), options[i], pos, optionSize));
    }
    return root;
}

}  // namespace

// The order here is the order on screen, left to right and then down. A new pair also needs a row
// in ConfigFilterColor::Default, or its disc gets no colour of its own.
const std::vector<DialogFilterSongList::Option>& DialogFilterSongList::Options() {
    static const std::vector<Option> options = {
        {Genre::None, Difficulty::None},      {Genre::NewRelease, Difficulty::None},
        {Genre::Favorite, Difficulty::None},  {Genre::None, Difficulty::Normal},
        {Genre::None, Difficulty::Hard},      {Genre::None, Difficulty::Extreme},
        {Genre::LatestHit, Difficulty::None}, {Genre::Pop, Difficulty::None},
        {Genre::Dances, Difficulty::None},    {Genre::Rock, Difficulty::None},
        {Genre::HipHop, Difficulty::None},    {Genre::KPop, Difficulty::None},
        {Genre::Funk, Difficulty::None},      {Genre::Alternative, Difficulty::None},
        {Genre::Classical, Difficulty::None}, {Genre::Country, Difficulty::None},
    };
    return options;
}

void DialogFilterSongList::RegisterTemplate() {
    engine::Templates::Register(std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + "DialogFilterSongList",
                                BuildDialog);
}

void DialogFilterSongList::Shown() {
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing.
    if (const auto* data = std::any_cast<Data>(&Parameter())) {
        _data = *data;
    } else {
        // Clears what an earlier showing may have left, its callback included: all songs selected,
        // no dots, nobody to answer.
        _data = Data{};
    }
    if (FilterPanel* panel = _filterPanel.get()) {
        // The panel answers after a delay, when the dialog may already be gone; the weak reference
        // turns that late answer into nothing.
        engine::WeakRef<DialogFilterSongList> weak(this);
        panel->Show(FilterPanel::Data(_data.selectingGenre, _data.selectingDifficulty, _data.notifyGenres,
                                      [weak](Genre g, Difficulty d) {
                                          if (weak) weak->OnSelectAFilter(g, d);
                                      }));
    }
    FadeIn();
}

// The caller is answered before the dialog closes, while _data still holds the callback. Without a
// callback the choice just closes the dialog.
void DialogFilterSongList::OnSelectAFilter(Genre genre, Difficulty difficulty) {
    if (_data.onSelected) _data.onSelected(genre, difficulty);
    Close();
}

void DialogFilterSongList::OnTouchClose() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClose();
    FadeOutAndClose(CLOSE_FADE);
}

void DialogFilterSongList::OnKeyBack() {
    OnTouchClose();
}

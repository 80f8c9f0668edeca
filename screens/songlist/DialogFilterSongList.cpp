#include "screens/songlist/DialogFilterSongList.h"

#include <any>
#include <string>

#include "base/dialogs/DialogArt.h"
#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/FilterOptionView.h"
#include "screens/songlist/FilterPanel.h"
#include "shell/UIAudioManager.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float CLOSE_FADE = 0.15f;

RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A rectangle placed from the bottom-left corner of its parent.
GameObject* Corner(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    Rect(go)->SetAnchors({0, 0}, {0, 0});
    Rect(go)->SetPivot({0, 0});
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    return go;
}

engine::Image* Rounded(GameObject* go, Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = DialogArt::RoundedPanel();
    image->type = engine::ImageType::Sliced;
    image->color = color;
    return image;
}

engine::Label* Text(GameObject* go, const std::string& text, int size, bool bold) {
    auto* label = go->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = Color::FromBytes(245, 246, 250);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

FilterOptionView* BuildOption(engine::Transform* parent, const DialogFilterSongList::Option& o, Vector2 pos,
                              Vector2 size) {
    GameObject* go = Corner("Option-" + FilterOptionView::NameOf(o.genre, o.difficulty), parent, pos, size);
    auto* option = go->AddComponent<FilterOptionView>();
    option->_genre = o.genre;
    option->_difficulty = o.difficulty;
    option->_imgBackground = Rounded(go, Color::FromBytes(72, 78, 110, 255));
    auto* button = go->AddComponent<engine::Button>();
    engine::WeakRef<FilterOptionView> weak(option);
    button->onClick.AddListener([weak] {
        if (weak) weak->OnTapMe();
    });
    GameObject* label = Corner("Label", go->transform(), {14, size.y / 2 - 11}, {22, 22});
    auto* labelImage = label->AddComponent<engine::Image>();
    labelImage->sprite = DialogArt::Disc();
    option->_imgLabel = labelImage;
    GameObject* name = Corner("Name", go->transform(), {FilterOptionView::NAME_X, 0}, {size.x - 120, size.y});
    option->_textName = Text(name, option->Name(), 36, true);
    GameObject* check = Corner("Check", go->transform(), {size.x - 70, size.y / 2 - 25}, {50, 50});
    option->_checkIcon = check->AddComponent<engine::Image>();
    option->_checkIcon->sprite = DialogArt::Disc();
    option->_checkIcon->color = Color::FromBytes(40, 190, 120);
    GameObject* notify = Corner("Notify", go->transform(), {size.x - 30, size.y - 30}, {22, 22});
    auto* dot = notify->AddComponent<engine::Image>();
    dot->sprite = DialogArt::Disc();
    dot->color = Color::FromBytes(242, 64, 77);
    notify->SetActive(false);
    option->_notify = notify;
    option->SetSelecting(false);
    return option;
}

GameObject* BuildDialog(engine::Transform* parent) {
    GameObject* root = GameObject::CreateWith<RectTransform>("DialogFilterSongList", parent);
    Rect(root)->StretchToParent();
    auto* dialog = root->AddComponent<DialogFilterSongList>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    GameObject* dim = GameObject::CreateWith<RectTransform>("Dim", root->transform());
    Rect(dim)->StretchToParent();
    dim->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};

    const auto& options = DialogFilterSongList::Options();
    const int rows = static_cast<int>((options.size() + 1) / 2);
    const Vector2 optionSize{430, 120};
    const float gap = 20, margin = 40, header = 140;
    const Vector2 panelSize{2 * optionSize.x + gap + 2 * margin, header + rows * (optionSize.y + gap) + margin};
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
    Rect(panel)->SetSizeDelta(panelSize);
    Rounded(panel, Color::FromBytes(28, 30, 44));
    auto* filterPanel = panel->AddComponent<FilterPanel>();
    dialog->_filterPanel = filterPanel;
    GameObject* title = Corner("Title", panel->transform(), {margin, panelSize.y - 110}, {600, 80});
    Text(title, "FILTER SONGS", 48, true);
    GameObject* close = Corner("ButtonClose", panel->transform(), {panelSize.x - 130, panelSize.y - 120}, {90, 90});
    Rounded(close, Color::FromBytes(64, 70, 98));
    auto* closeButton = close->AddComponent<engine::Button>();
    engine::WeakRef<DialogFilterSongList> weak(dialog);
    closeButton->onClick.AddListener([weak] {
        if (weak) weak->OnTouchClose();
    });
    engine::Label* x = Text(Corner("Text", close->transform(), {0, 0}, {90, 90}), "X", 44, true);
    x->alignment = engine::TextAnchor::MiddleCenter;
    dialog->_btnClose = closeButton;
    for (size_t i = 0; i < options.size(); ++i) {
        const int row = static_cast<int>(i / 2), col = static_cast<int>(i % 2);
        const Vector2 pos{margin + col * (optionSize.x + gap),
                          panelSize.y - header - (row + 1) * optionSize.y - row * gap};
        filterPanel->_rows.push_back(BuildOption(panel->transform(), options[i], pos, optionSize));
    }
    return root;
}

}  // namespace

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
    if (const auto* data = std::any_cast<Data>(&Parameter())) {
        _data = *data;
    } else {
        _data = Data{};
    }
    if (FilterPanel* panel = _filterPanel.get()) {
        engine::WeakRef<DialogFilterSongList> weak(this);
        panel->Show(FilterPanel::Data(_data.selectingGenre, _data.selectingDifficulty, _data.notifyGenres,
                                      [weak](Genre g, Difficulty d) {
                                          if (weak) weak->OnSelectAFilter(g, d);
                                      }));
    }
    FadeIn();
}

void DialogFilterSongList::OnSelectAFilter(Genre genre, Difficulty difficulty) {
    if (_data.onSelected) _data.onSelected(genre, difficulty);
    Close();
}

void DialogFilterSongList::OnTouchClose() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClose();
    FadeOutAndClose(CLOSE_FADE);
}

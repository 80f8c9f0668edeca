/*
 * Draws one filter option in its selected or plain look and reports taps through OnTap.
 * SetSelecting is the one place that changes the look; it records the state, which Start applies
 * again.
 */
#include "screens/songlist/FilterOptionView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/ConfigFilterColor.h"
#include "screens/songlist/FilterButton.h"
#include "shell/UIAudioManager.h"

std::string FilterOptionView::NameOf(Genre genre, Difficulty difficulty) {
    if (genre == Genre::None && difficulty == Difficulty::None) return "ALL SONGS";
    return FilterButton::FilterName(genre, difficulty);
}

void FilterOptionView::Start() {
    if (auto* l = _textName.get()) l->SetText(Name());
    // Applies the recorded state rather than a default, so a selection made before Start survives.
    SetSelecting(_selecting);
}

// One equal field is enough: for (Rock, Hard) both the Rock option and the Hard option match. The
// all-songs option matches only the empty pair, which is why None never counts as equal in the
// first two tests.
bool FilterOptionView::IsMatch(Genre genre, Difficulty difficulty) const {
    if (_genre == genre && genre != Genre::None) return true;
    if (difficulty != Difficulty::None && difficulty == _difficulty) return true;
    return genre == Genre::None && difficulty == Difficulty::None && _genre == Genre::None &&
           _difficulty == Difficulty::None;
}

void FilterOptionView::SetSelecting(bool selecting) {
    _selecting = selecting;
    if (auto* l = _textName.get()) {
        // Dark on the white selected background, light on the dialog's panel.
        l->color = selecting ? engine::Color::FromBytes(28, 30, 44) : engine::Color::FromBytes(245, 246, 250);
        auto* rt = engine::AsRectTransform(l->transform());
        // Only x moves, between 43 and 93; y is kept from the layout.
        rt->SetAnchoredPosition({selecting ? SELECTED_NAME_X : NAME_X, rt->anchoredPosition().y});
    }
    if (auto* check = _checkIcon.get()) check->gameObject()->SetActive(selecting);
    const ConfigFilterColor& colors = _cfgFilterColors ? *_cfgFilterColors : ConfigFilterColor::Default();
    if (selecting) {
        if (auto* bg = _imgBackground.get()) bg->color = {1, 1, 1, 1};
        if (auto* label = _imgLabel.get()) label->color = {1, 1, 1, 1};
    } else {
        // Hides the background through its alpha alone; selecting sets the whole colour again.
        if (auto* bg = _imgBackground.get()) bg->color.a = 0;
        if (auto* label = _imgLabel.get())
            if (const FilterColor* c = colors.Find(_genre, _difficulty)) label->color = c->color;
    }
}

void FilterOptionView::DisplayNotify(bool show) {
    if (auto* go = _notify.get()) go->SetActive(show);
}

bool FilterOptionView::IsNotifyShown() const {
    auto* go = _notify.get();
    return go && go->activeSelf();
}

void FilterOptionView::OnTapMe() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    // A tap uses up the dot, which stays off until DisplayNotify turns it on again.
    if (IsNotifyShown()) DisplayNotify(false);
    if (OnTap) OnTap(*this);
}

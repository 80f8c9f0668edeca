/*
 * The list templates in the header rely on two steps here: HasTemplate admits a holder only with a
 * child 0, and MakeRow turns the caller's builder into a child of that holder, or null. The other
 * helpers compute the scale, copy a placement and hide rows, and none of them keeps state.
 */
#include "base/ui/UIHelper.h"

#include "base/core/MyDebug.h"
#include "engine/core/Screen.h"

// A 1536 by 2048 screen gives 0.75 / 0.5625, about 1.33.
float UIHelper::CalculateScale() {
    // The screen always has a size of at least one pixel, so the ratio is finite.
    return (static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())) / 0.5625f;
}

void UIHelper::SetPosition(engine::RectTransform* src, const engine::RectTransform* destination) {
    if (!src || !destination) return;
    src->SetAnchors(destination->anchorMin(), destination->anchorMax());
    src->SetAnchoredPosition(destination->anchoredPosition());
    src->SetSizeDelta(destination->sizeDelta());
}

void UIHelper::HideListView(engine::Transform* _itemsHolder) {
    if (!_itemsHolder) return;
    for (int i = 0; i < _itemsHolder->childCount(); ++i) _itemsHolder->GetChild(i)->gameObject()->SetActive(false);
}

bool UIHelper::HasTemplate(engine::Transform* holder, const char* operation) {
    if (holder && holder->childCount() > 0) return true;
    MyDebug::Error2(std::string("UIHelper.") + operation + ": the list holder has no row template (child 0)");
    return false;
}

engine::GameObject* UIHelper::MakeRow(engine::Transform* holder, const RowBuilder& makeRow, const std::string& name) {
    engine::GameObject* row = makeRow ? makeRow(holder) : nullptr;
    if (!row) {
        MyDebug::Error2("UIHelper: could not build a new list row under '" + holder->gameObject()->name() + "'");
        return nullptr;
    }
    // A builder may ignore the parent it was given, so the row is moved under the holder when
    // needed.
    if (row->transform()->parent() != holder) row->transform()->SetParent(holder, false);
    if (!name.empty()) row->SetName(name);
    return row;
}

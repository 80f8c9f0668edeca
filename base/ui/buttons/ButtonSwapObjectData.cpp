/*
 * Turns a button state into object visibility: Set picks one of the item's five references and
 * Show deactivates all five before activating the picked one.
 */
#include "base/ui/buttons/ButtonSwapObjectData.h"

void ButtonSwapObjectItem::Show(const engine::WeakRef<engine::GameObject>& shown) {
    for (const auto* object : {&normal, &highlight, &pressed, &selected, &disabled})
        if (engine::GameObject* go = object->get()) go->SetActive(false);
    // Done last, so an object shared by two states ends up visible. An empty reference leaves all
    // five hidden.
    if (engine::GameObject* go = shown.get()) go->SetActive(true);
}

void ButtonSwapObjectItem::Set(engine::SelectionState state) {
    switch (state) {
        case engine::SelectionState::Normal:
            SetNormal();
            break;
        case engine::SelectionState::Highlighted:
            SetHighlight();
            break;
        case engine::SelectionState::Pressed:
            SetPressed();
            break;
        case engine::SelectionState::Selected:
            SetSelected();
            break;
        case engine::SelectionState::Disabled:
            SetDisabled();
            break;
    }
}

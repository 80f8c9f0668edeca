/*
 * Stores no depth of its own but reads and writes the transform's sibling index, so reordering the
 * siblings by other means also changes Depth.
 */
#include "base/dialogs/UIDepth.h"

#include "engine/core/Transform.h"

int UIDepth::Depth() const {
    return transform()->GetSiblingIndex();
}

void UIDepth::SetDepth(int depth) {
    transform()->SetSiblingIndex(depth);
}

void UIDepth::BringForward() {
    SetDepth(Depth() + 1);
}

void UIDepth::BringBackward() {
    SetDepth(Depth() - 1);
}

void UIDepth::MoveFront() {
    transform()->SetAsLastSibling();
}

void UIDepth::MoveBack() {
    transform()->SetAsFirstSibling();
}

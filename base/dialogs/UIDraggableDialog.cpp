/*
 * Moves the handler's transform by the pointer's travel between drag events, and keeps the handler
 * selected in the event system while the drag lasts.
 */
#include "base/dialogs/UIDraggableDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace {
engine::Vector3 ToVector3(engine::Vector2 v) {
    return {v.x, v.y, 0.0f};
}
}  // namespace

void UIDraggableDialog::Start() {
    if (!dialogHandler) dialogHandler = GetComponentInParent<UIDepth>();
    if (!_rectTransform) _rectTransform = engine::AsRectTransform(transform());
}

void UIDraggableDialog::OnBeginDrag(engine::PointerEventData& eventData) {
    UIDepth* handler = dialogHandler.get();
    if (handler) {
        _beginDragPosition = handler->transform()->localPosition();
        _dragPosition = _beginDragPosition;
    }
    // Starting point for the first OnDrag; without it the dialog would jump by the distance from
    // the previous drag's end. From (100, 50) to (110, 45) the move is (10, -5).
    _lastTouchOrMousePosition = ToVector3(eventData.position);
    if (handler)
        if (auto* events = engine::EventSystem::current()) events->SetSelectedGameObject(handler->gameObject());
}

void UIDraggableDialog::OnDrag(engine::PointerEventData& eventData) {
    const engine::Vector3 now = ToVector3(eventData.position);
    const engine::Vector3 delta = now - _lastTouchOrMousePosition;
    _lastTouchOrMousePosition = now;
    UIDepth* handler = dialogHandler.get();
    if (handler && dialogContent) handler->transform()->SetLocalPosition(handler->transform()->localPosition() + delta);
}

void UIDraggableDialog::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    UIDepth* handler = dialogHandler.get();
    auto* events = engine::EventSystem::current();
    // Clears the selection only if it is still the handler's, so one made elsewhere during the
    // drag survives.
    if (handler && events && events->currentSelectedGameObject() == handler->gameObject())
        events->SetSelectedGameObject(nullptr);
}

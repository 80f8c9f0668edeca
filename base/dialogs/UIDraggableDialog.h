#pragma once
// Lets the player move a dialog by dragging it: each drag event moves the dialog's local
// position by how far the pointer moved since the previous one.
#include "base/dialogs/UIDepth.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class UIDraggableDialog : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    // The dialog that moves; when not set, the nearest UIDepth from this object up, at start.
    engine::WeakRef<UIDepth> dialogHandler;
    // The drag moves the dialog only while this is set.
    engine::WeakRef<engine::RectTransform> dialogContent;
    engine::WeakRef<engine::RectTransform> _rectTransform;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Vector3 _beginDragPosition{};
    engine::Vector3 _dragPosition{};
    engine::Vector3 _lastTouchOrMousePosition{};
};

#pragma once
// A scroll view: drags move `content` inside `viewport` (this object's rectangle when unset),
// with inertia after release, and a movement type that lets the content run past its edges
// freely (Unrestricted), spring back (Elastic) or stop at them (Clamped). The mouse wheel
// scrolls too. Positions are the content's anchored position; `normalizedPosition` is 0..1 per
// axis (x: 0 left edge shown, y: 0 bottom edge shown, 1 top edge shown).
//
// onBeginDrag, onDrag and onEndDrag report each drag with its press and current positions;
// onValueChanged reports the normalised position whenever the content moves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect();

    WeakRef<RectTransform> content;
    WeakRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes back (roughly)
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1.0f;

    UIEvent<Vector2> onValueChanged;
    UIEvent<PointerEventData&> onBeginDrag;
    UIEvent<PointerEventData&> onDrag;
    UIEvent<PointerEventData&> onEndDrag;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalizedPosition(p.x, 0);
        SetNormalizedPosition(p.y, 1);
    }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The viewport's rectangle (local) and the content's bounds in the viewport's space.
    RectTransform* viewRect() const;
    Rect viewBounds() const;
    Rect contentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Moves by the frame's inertia and spring (runs in the late per-frame hook).
    void LateUpdate() override;

protected:
    void OnDisable() override;

private:
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    bool LocalPoint(Vector2 screen, Vector2& local) const;

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace engine

/*
 * Keeps a value within two limits and maps it to and from positions along one axis. Pointer
 * presses, drags and arrow moves all end in Set, which clamps, ignores an unchanged result,
 * redraws and then notifies. UpdateVisuals turns the value into anchors, and UpdateFromPointer
 * does the reverse.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The limits may be given in either order: min 10 and max 0 still clamp to 0..10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 is 0.5,
    // but 0.25 once the maximum is 20. Hence the separate redraw.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(min_, max_, n));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    // At n = 0.3 the fill's anchors span 0 to 0.3 along the axis, or 0.7 to 1 when reversed; the
    // handle has both at 0.3, or 0.7. The other axis keeps the full 0 to 1.
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (reversed())
            (axis == 0 ? amin.x : amin.y) = 1 - n;
        else
            (axis == 0 ? amax.x : amax.y) = n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reversed() ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = at;
        (axis == 0 ? amax.x : amax.y) = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(Vector2 p) {
    // The area the value spans: the handle's or fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area) area = AsRectTransform(transform());
    if (!area) return;
    Rect r = area->WorldRect();
    int axis = horizontal() ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // With an area at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when reversed.
    float n = Mathf::Clamp01(axis == 0 ? (p.x - r.x) / len : (p.y - r.y) / len);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Listeners run before the value jumps to the pointer, so they still read the old one.
    onPointerDown.Invoke(e);
    UpdateFromPointer(e.position);
}

void Slider::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Selectable::OnPointerUp(e);
    if (IsInteractable()) onPointerUp.Invoke(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || e.button != PointerButton::Left) return;
    UpdateFromPointer(e.position);
}

void Slider::OnMove(MoveDirection d) {
    if (!IsInteractable()) return;
    // A tenth of the range, 0.5 for 0..5. If max is below min the step is negative, so an increase
    // still heads for max.
    float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    bool inc = horizontal() ? d == MoveDirection::Right : d == MoveDirection::Up;
    bool dec = horizontal() ? d == MoveDirection::Left : d == MoveDirection::Down;
    if (reversed()) std::swap(inc, dec);
    if (inc) SetValue(value_ + step);
    if (dec) SetValue(value_ - step);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned without Set, so enabling never notifies.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace engine

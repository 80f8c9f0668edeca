/*
 * Moves the content's anchored position in response to drags, the wheel and its own momentum.
 * Pointer handlers place the content directly, while LateUpdate applies spring and inertia,
 * derives a velocity from the movement seen during a drag, and reports changes. CalculateOffset is
 * the shared edge rule: it gives the correction that would bring the content back to cover the
 * view, and the callers decide by movement type how much of it to apply. Bounds are compared in
 * the view's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Turns the distance dragged past an edge into a smaller one that approaches viewSize but stays
// below it: 100 units over in a view of 100 show as about 35.5. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Steps a critically damped spring towards target. The velocity is read and written through vel,
// so the caller must keep it between frames.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Stops at the target if the step went past it: from 0 towards 10, a result of 10.5 becomes 10
    // with no velocity.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        vel = 0;
    }
    return out;
}

float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}
}  // namespace

ScrollRect::ScrollRect() {
    UISystem::EnsureInstalled();
    SetExecutionOrder(-10);  // before lists that place rows from the content position
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return AsRectTransform(transform());
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewRect();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    // Going through world corners includes the content's scale and rotation; the result is the box
    // around all four corners in view space.
    c->GetWorldCorners(corners);
    Matrix4x4 toView = v->worldToLocalMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    RectTransform* c = content.get();
    if (!c) return offset;
    Rect view = viewBounds();
    Rect b = contentBounds();
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float mn = a == 0 ? b.x : b.y, mx = a == 0 ? b.xMax() : b.yMax();
        float vmn = a == 0 ? view.x : view.y, vmx = a == 0 ? view.xMax() : view.yMax();
        // Content smaller than the view stays put at its pivot side.
        float diff = (vmx - vmn) - (mx - mn);
        // The missing length is added according to the pivot: content 60 wide in a view of 100
        // with pivot 0 counts as reaching 40 further right, so it rests at the left edge. After
        // this the range is at least as long as the view, so it cannot fall short on both sides.
        if (diff > 0) {
            mn -= diff * Axis(pivot, a);
            mx += diff * (1 - Axis(pivot, a));
        }
        mn += Axis(delta, a);
        mx += Axis(delta, a);
        if (mn > vmn)
            Axis(offset, a) = vmn - mn;
        else if (mx < vmx)
            Axis(offset, a) = vmx - mx;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // An axis that does not scroll keeps its present value, whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
    RectTransform* v = viewRect();
    if (!v) return false;
    Vector3 p = v->InverseTransformPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press stops content that is still gliding, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content.get()) return;
    // Starting from the press position makes the first OnDrag include the distance the pointer
    // covered before the drag was recognised.
    if (!LocalPoint(e.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content.get()) return;
    Vector2 local;
    if (!LocalPoint(e.position, local)) return;
    // Computed from the drag's start instead of adding up steps, so after an overrun the content
    // lines up with the pointer again.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content at the edge; Elastic then gives back the damped part of
    // the overrun, while Clamped stays at the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
    onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (!dragging_) return;
    // The velocity is left alone, as LateUpdate carries on with it after release.
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 delta = e.scrollDelta;
    // A vertical-only list scrolls with either wheel axis, and likewise horizontally.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta = {0, delta.x};
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {delta.y, 0};
    Vector2 position = c->anchoredPosition() - delta * scrollSensitivity;
    // Elastic content may be wheeled past its edge here; the spring in LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    velocity_ = {};
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 before = c->anchoredPosition();
    // A frame with no elapsed time is skipped, since the velocity below divides by dt.
    if (dt > 0) {
        Vector2 offset = CalculateOffset({});
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = before;
            for (int a = 0; a < 2; ++a) {
                // Past an edge the spring replaces inertia but starts from the current velocity,
                // so flung content runs on a little before it returns.
                if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                    float v = Axis(velocity_, a);
                    Axis(position, a) =
                        SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Axis(velocity_, a) = v;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a velocity of 1000 falls to 135 after one second, however many frames
                    // that takes. Speeds below 1 are cut to zero so the motion ends.
                    float v = Axis(velocity_, a) * std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Axis(velocity_, a) = v;
                    Axis(position, a) += v * dt;
                } else {
                    Axis(velocity_, a) = 0;
                }
            }
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - before);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia && hasPrev_) {
            Vector2 now = c->anchoredPosition();
            Vector2 newVelocity = (now - prevPosition_) / dt;
            // Blending smooths uneven pointer movement: at dt 0.02 the velocity moves a fifth of
            // the way to the newest measurement.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    Vector2 now = c->anchoredPosition();
    // The first run just records the position. Later changes are reported here whatever caused
    // them, and prevPosition_ is updated before the event, so a listener that moves the content
    // triggers a report in the next run instead of being missed.
    if (!hasPrev_ || now != prevPosition_) {
        bool report = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (report) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    // A drag flag left set would keep spring and inertia off after the component is enabled again.
    dragging_ = false;
    velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect b = contentBounds(), v = viewBounds();
    // With nothing hidden there is no range to divide by, so the result is one end or the other.
    if (b.width <= v.width || Mathf::Approximately(b.width, v.width)) return v.x > b.x ? 1.0f : 0.0f;
    return (v.x - b.x) / (b.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect b = contentBounds(), v = viewBounds();
    if (b.height <= v.height || Mathf::Approximately(b.height, v.height)) return v.y > b.y ? 1.0f : 0.0f;
    // A view at 0..100 over content at -50..250 has 50 of 200 hidden units below it, giving 0.25.
    return (v.y - b.y) / (b.height - v.height);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect b = contentBounds(), v = viewBounds();
    float size = axis == 0 ? b.width : b.height;
    float viewSize = axis == 0 ? v.width : v.height;
    float hidden = size - viewSize;
    // The inverse of the getters: 0.25 with 200 units hidden puts the content's lower edge 50
    // before the view's. The value is not clamped, so one outside 0..1 moves the content past its
    // edge.
    float contentMin = (axis == 0 ? v.x : v.y) - value * hidden;
    float delta = contentMin - (axis == 0 ? b.x : b.y);
    Vector2 p = c->anchoredPosition();
    Axis(p, axis) += delta;
    if (std::fabs(delta) > 0.001f) {
        // Written directly, so this also works on an axis whose scrolling is switched off.
        c->SetAnchoredPosition(p);
        velocity_ = {};
    }
}

}  // namespace engine

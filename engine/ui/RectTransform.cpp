/*
 * Computes rectangles from anchors, pivot and size delta, and keeps the plain transform's local
 * position in step with them. The setters store a value and call SyncLocalPosition; those that
 * affect the rectangle go on to OnSizeChanged, which places the rectangle children again, level by
 * level. In the other direction, OnTransformChanged turns outside writes of the local position
 * into anchored values. The last written position, the last parent and the two sync flags are what
 * tell these directions apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* AsRectTransform(Transform* transform) {
    return transform && transform->isRectTransform() ? static_cast<RectTransform*>(transform) : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    return AsRectTransform(parent());
}

Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return {0, 0, rootReference_.x, rootReference_.y};
}

// Nothing is cached: each call walks up through the parents' rectangles. With a parent 400 wide,
// anchors 0.25 to 0.75 and a size delta of 20, the width is 0.5 * 400 + 20 = 220, and a pivot of
// 0.5 puts x at -110.
Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vector2 size{(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x,
                 (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& p) const {
    // The point of the anchor area that the pivot refers to.
    Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
              Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {p.x + a.x * p.width, p.y + a.y * p.height};
}

void RectTransform::SyncLocalPosition() {
    Vector2 target = AnchorReference(parentRect()) + anchoredPosition_;
    Vector3 lp = localPosition();
    // Recorded before the early return below, so that an object already in the right spot still
    // counts as placed.
    lastWrittenLocal_ = target;
    lastParent_ = parent();
    synced_ = true;
    if (lp.x == target.x && lp.y == target.y) return;
    // Makes OnTransformChanged ignore this write, which is derived from the anchored values and
    // must not feed back into them.
    syncing_ = true;
    SetLocalPosition({target.x, target.y, lp.z});
    syncing_ = false;
}

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    Vector3 lp = localPosition();
    Vector2 local{lp.x, lp.y};
    if (!synced_) {
        // First placement: the anchored values decide.
        SyncLocalPosition();
        return;
    }
    if (parent() != lastParent_) {
        // An unchanged local position after a change of parent means the local values were kept; a
        // changed one means the world position was.
        bool localKept = local == lastWrittenLocal_;
        lastParent_ = parent();
        if (localKept) {
            // Moved under a new parent keeping its local values: place it by its anchors there.
            SyncLocalPosition();
        } else {
            // Moved keeping its world position: the anchored position follows.
            anchoredPosition_ = local - AnchorReference(parentRect());
            lastWrittenLocal_ = local;
        }
        // Stretched anchors take their size from the new parent, so the children need placing
        // again in either case.
        OnSizeChanged();
        return;
    }
    if (local != lastWrittenLocal_) {
        // The anchor reference has not moved, so the difference is enough: a tween from x 50 to 65
        // adds 15 to the anchored position.
        anchoredPosition_ += local - lastWrittenLocal_;
        lastWrittenLocal_ = local;
    }
}

void RectTransform::OnSizeChanged() {
    // Also raised by pivot changes and by changes further up, so a new value does not prove that
    // the width or height differs.
    ++sizeVersion_;
    // Children are placed relative to this rectangle: keep them where their anchors say.
    for (Transform* c : children()) {
        if (auto* rt = AsRectTransform(c)) {
            rt->SyncLocalPosition();
            rt->OnSizeChanged();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    SyncLocalPosition();
    OnSizeChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    SyncLocalPosition();
    OnSizeChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    SyncLocalPosition();
    OnSizeChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    SyncLocalPosition();
    // The size stays the same, but rect() shifts with the pivot, and the children are placed
    // relative to it.
    OnSizeChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // An object not yet placed goes on even with an equal value, since it still needs its first
    // placement.
    if (v == anchoredPosition_ && synced_) return;
    anchoredPosition_ = v;
    SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SyncLocalPosition();
    OnSizeChanged();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one where it is. With size delta 100,
// pivot 0.5 and position 0 the offsets are -50 and 50; setting the minimum to -30 gives d = 20,
// size 80 and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 newSize = sizeDelta_ - d;
    Vector2 newPos = anchoredPosition_ + Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    if (newSize == sizeDelta_ && newPos == anchoredPosition_) return;
    sizeDelta_ = newSize;
    anchoredPosition_ = newPos;
    SyncLocalPosition();
    OnSizeChanged();
}

// The mirror case: the lower-left corner stays, so the size grows by d and the position moves by
// the pivot's share of it.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 newSize = sizeDelta_ + d;
    Vector2 newPos = anchoredPosition_ + Vector2{d.x * pivot_.x, d.y * pivot_.y};
    if (newSize == sizeDelta_ && newPos == anchoredPosition_) return;
    sizeDelta_ = newSize;
    anchoredPosition_ = newPos;
    SyncLocalPosition();
    OnSizeChanged();
}

// Solves rect() for the size delta: 300 wanted in a parent 400 wide with anchors 0 to 1 stores
// -100. The stored delta is relative, so the size follows later changes of the parent when the
// anchors are apart.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect p = parentRect();
    Vector2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetRootReferenceSize(Vector2 size) {
    if (size == rootReference_) return;
    rootReference_ = size;
    // Under a rectangle parent the value is stored but unused, so nothing has to move.
    if (!parentRectTransform()) {
        SyncLocalPosition();
        OnSizeChanged();
    }
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.y, 0};
}

// The cast lets const queries do the delayed placement.
void RectTransform::EnsurePlaced() const {
    if (!synced_ || parent() != lastParent_) const_cast<RectTransform*>(this)->SyncLocalPosition();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The world matrix includes every ancestor's position, so the whole chain is placed first.
    // Going upwards is fine, as a placement depends on the parent's rectangle and not on its
    // position.
    for (const Transform* t = this; t; t = t->parent())
        if (t->isRectTransform()) static_cast<const RectTransform*>(t)->EnsurePlaced();
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or a negative scale can make any corner the outermost, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

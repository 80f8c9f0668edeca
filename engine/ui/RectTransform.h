#pragma once
// The transform of interface objects: a rectangle placed relative to its parent's rectangle.
//
// Anchors (fractions of the parent rectangle, min = bottom-left, max = top-right) give a
// reference area in the parent; the rectangle is that area grown by `sizeDelta`, and its
// pivot sits at the anchors' reference point plus `anchoredPosition`. Units are canvas units;
// under a screen-space canvas, world space is screen pixels with (0, 0) at the bottom-left.
//
// The anchored values are the truth: the local position of the plain transform is derived
// from them (and from the parent's rectangle), and a direct write of the local position
// (a tween, a drag) moves the anchored position along.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() { isRectTransform_ = true; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Axis 0 = horizontal, 1 = vertical: keeps the anchors, sets the size along that axis.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(Vector2 size) {
        SetSizeWithCurrentAnchors(0, size.x);
        SetSizeWithCurrentAnchors(1, size.y);
    }
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The rectangle in local space (x, y: its lower-left corner relative to the pivot).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // The parent's rectangle in the parent's local space (a zero rect without a rectangle parent).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // Places the object by its anchored values if nothing has done so since it was created
    // (objects are made with a zero local position, before their parent's rectangle is known).
    void EnsurePlaced() const;
    // The world-space bounding box of the corners (screen pixels under an overlay canvas).
    Rect WorldRect() const;

    // For a rectangle at the root (a canvas): the size of the space its anchors refer to.
    void SetRootReferenceSize(Vector2 size);

    // Raised each time the rectangle's size changes.
    int sizeVersion() const { return sizeVersion_; }

protected:
    void OnTransformChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void SyncLocalPosition();
    void OnSizeChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 rootReference_{};
    Vector2 lastWrittenLocal_{};
    const Transform* lastParent_ = nullptr;
    bool syncing_ = false;
    bool synced_ = false;
    int sizeVersion_ = 0;
};

// The rectangle transform of an object, or null when it has a plain transform.
RectTransform* AsRectTransform(Transform* transform);

}  // namespace engine

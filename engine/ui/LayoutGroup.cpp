/*
 * Gives layout groups their shared tools: the list of children that take part, alignment along an
 * axis, and the placing of a child. A group registers with LayoutRebuilder for as long as it
 * exists. Positions are counted from the left or the top edge.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

LayoutGroup::LayoutGroup() {
    UISystem::EnsureInstalled();
    LayoutRebuilder::Register(this);
}

LayoutGroup::~LayoutGroup() {
    LayoutRebuilder::Unregister(this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return AsRectTransform(transform());
}

// Refills one shared buffer on each call, so a reference from an earlier call shows the new
// contents; do not call this while looping over the result.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = AsRectTransform(t);
        if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->IsDestroyPending()) continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
    return children_;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // The nine alignments count along rows of three: value 5 gives 5 % 3 = 2, so 1.0 across, and 5
    // / 3 = 1, so 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rt->rect().width : rt->rect().height;
    // With width 300, padding 10 left and 20 right, and 150 required, 120 is left over; centred,
    // the start is 10 + 60 = 70. A negative surplus moves the start back.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    Vector2 amin = child->anchorMin(), amax = child->anchorMax();
    if (axis == 0) {
        // Both anchors meet at the left (or top) edge, so sizeDelta is the child's size itself and
        // not a difference from its parent's.
        amin.x = amax.x = 0;
    } else {
        amin.y = amax.y = 1;
    }
    child->SetAnchors(amin, amax);
    // A negative size means the child keeps its own.
    if (size >= 0) {
        Vector2 sd = child->sizeDelta();
        (axis == 0 ? sd.x : sd.y) = size;
        child->SetSizeDelta(sd);
    } else {
        size = axis == 0 ? child->rect().width : child->rect().height;
    }
    // The anchored position refers to the pivot, and y runs upwards: 30 from the top with size 40
    // and pivot 0.5 gives -30 - 20 = -50.
    Vector2 ap = child->anchoredPosition();
    Vector2 pv = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pv.x;
    else
        ap.y = -pos - size * (1 - pv.y);
    child->SetAnchoredPosition(ap);
}

}  // namespace engine

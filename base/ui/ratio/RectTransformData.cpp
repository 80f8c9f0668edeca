/*
 * Copies a rectangle's placement into plain values and writes them back to a rectangle, doing
 * nothing when given null.
 */
#include "base/ui/ratio/RectTransformData.h"

#include "engine/ui/RectTransform.h"

void RectTransformData::PullFromTransform(const engine::RectTransform* transform) {
    if (!transform) return;
    LocalPosition = transform->localPosition();
    AnchorMin = transform->anchorMin();
    AnchorMax = transform->anchorMax();
    Pivot = transform->pivot();
    AnchoredPosition = transform->anchoredPosition();
    SizeDelta = transform->sizeDelta();
    Rotation = transform->localRotation();
    Scale = transform->localScale();
}

// Pull first: a snapshot that was never filled pushes its default members, scale included, over
// the target's placement. ChangePosIfRatio therefore checks _newPos before pushing the snapshot
// taken from it.
void RectTransformData::PushToTransform(engine::RectTransform* transform) const {
    if (!transform) return;
    transform->SetLocalPosition(LocalPosition);
    transform->SetAnchorMin(AnchorMin);
    transform->SetAnchorMax(AnchorMax);
    transform->SetPivot(Pivot);
    transform->SetAnchoredPosition(AnchoredPosition);
    transform->SetSizeDelta(SizeDelta);
    transform->SetLocalRotation(Rotation);
    transform->SetLocalScale(Scale);
}

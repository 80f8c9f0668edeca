/*
 * Fits a screen to its parent by rewriting its anchors, pivot, size, position and scale. Apply
 * runs from both Update and LateUpdate and compares before it writes, so an unchanged parent size
 * causes no new layout values. It either scales the whole design evenly or, with fillHeight,
 * stretches the height, which relies on PinVertically having tied the parts to the edges they
 * should follow.
 */
#include "engine/ui/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScreenFit* ScreenFit::Attach(RectTransform* screen, Vector2 designSize, bool fillHeight) {
    if (!screen) return nullptr;
    auto* fit = screen->gameObject()->AddComponent<ScreenFit>();
    // The fields must be set before Apply, which does nothing while designSize is zero.
    fit->designSize = designSize;
    fit->fillHeight = fillHeight;
    fit->Apply();
    return fit;
}

// A design of 800x600 in a parent of 1600x900 has ratios 2 and 1.5; the smaller gives 1200x900,
// which still fits. Sizes of zero or less give 1, avoiding a division by zero.
float ScreenFit::FitScale(Vector2 parent, Vector2 design) {
    if (design.x <= 0 || design.y <= 0 || parent.x <= 0 || parent.y <= 0) return 1.0f;
    return std::min(parent.x / design.x, parent.y / design.y);
}

void ScreenFit::PinVertically(RectTransform* rect, VerticalPin pin) {
    if (!rect) return;
    const float h = rect->parentRect().height;
    const Vector2 oldMin = rect->offsetMin(), oldMax = rect->offsetMax();
    // Its edges, from the parent's bottom edge.
    const float bottom = rect->anchorMin().y * h + oldMin.y;
    const float top = rect->anchorMax().y * h + oldMax.y;
    float lo = 0, hi = 0;
    switch (pin) {
        case VerticalPin::Top:
            lo = hi = 1;
            break;
        case VerticalPin::Middle:
            lo = hi = 0.5f;
            break;
        case VerticalPin::Bottom:
            lo = hi = 0;
            break;
        case VerticalPin::Stretch:
            lo = 0, hi = 1;
            break;
    }
    rect->SetAnchors({rect->anchorMin().x, lo}, {rect->anchorMax().x, hi});
    // Offsets are measured from the anchors, so the saved edges are re-expressed against the new
    // ones. In a parent 1000 high, edges at 900 and 1000 pinned to the top become offsets -100 and
    // 0.
    rect->SetOffsetMin({oldMin.x, bottom - lo * h});
    rect->SetOffsetMax({oldMax.x, top - hi * h});
}

void ScreenFit::Apply() {
    RectTransform* rt = AsRectTransform(transform());
    if (!rt || designSize.x <= 0 || designSize.y <= 0) return;
    const Vector2 parent = rt->parentRect().size();
    if (fillHeight) {
        // As wide as built (narrowed evenly only when the parent is narrower), as tall as the parent.
        const float s = parent.x > 0 && parent.x < designSize.x - 0.01f ? parent.x / designSize.x : 1.0f;
        if (rt->anchorMin() != Vector2{0.5f, 0} || rt->anchorMax() != Vector2{0.5f, 1})
            rt->SetAnchors({0.5f, 0}, {0.5f, 1});
        if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
        // The anchors already span the parent's height, so the delta adds just what scaling takes
        // away. For a parent of 400x900 and a design 800 wide, s is 0.5 and the delta 900: the
        // height of 1800 is drawn as 900.
        const Vector2 size{designSize.x, parent.y / s - parent.y};
        if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
        if (rt->anchoredPosition() != Vector2{0, 0}) rt->SetAnchoredPosition({0, 0});
        if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
        return;
    }
    float s = FitScale(parent, designSize);
    // Within a hundredth of a unit the screen is at its own size: no resampling of its art.
    if (std::abs(parent.x - designSize.x) < 0.01f && std::abs(parent.y - designSize.y) < 0.01f) s = 1.0f;
    if (rt->anchorMin() != Vector2{0.5f, 0.5f} || rt->anchorMax() != Vector2{0.5f, 0.5f})
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != designSize) rt->SetSizeDelta(designSize);
    if (rt->anchoredPosition() != Vector2{0, 0}) rt->SetAnchoredPosition({0, 0});
    if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
}

}  // namespace engine

/*
 * Answers size questions about one object by scanning its components for layout elements. The
 * three size getters share one template and differ in the accessor they pass in, while
 * IgnoresLayout is a separate test on LayoutElement alone.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A negative value means no opinion and is skipped before its priority counts, so it cannot block
// lower ones. With priority 1 answering -1 and two elements of priority 0 answering 40 and 60, the
// result is 60: ties go to the larger value.
template <typename F>
float Property(const RectTransform* rect, F&& get, float fallback) {
    if (!rect) return fallback;
    float best = fallback;
    int bestPriority = -1000000;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->enabled() || c->IsDestroyPending()) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                           : Property(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // Each size picks its own winner, so the two may come from different components; a preferred
    // 30 with a minimum of 50 gives 50.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A null rectangle counts as ignored, whereas the size getters answer 0 for it.
    if (!rect) return true;
    for (auto& c : rect->gameObject()->components())
        if (auto* e = dynamic_cast<LayoutElement*>(c.get()); e && e->enabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace engine

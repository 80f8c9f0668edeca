/*
 * Registers itself with the layout rebuilder for its whole lifetime and, when asked for an axis,
 * resizes its own rectangle to the minimum or preferred size that LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    UISystem::EnsureInstalled();
    LayoutRebuilder::Register(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    LayoutRebuilder::Unregister(this);
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = AsRectTransform(transform());
    if (!rt) return;
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Returns before any write, so an unconstrained axis keeps the size it was given elsewhere.
    if (mode == FitMode::Unconstrained) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine

/*
 * Resizes a RectTransform to a width to height ratio, either when the layout pass reaches axis 1
 * or on a direct UpdateRect call.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

AspectRatioFitter::AspectRatioFitter() {
    UISystem::EnsureInstalled();
    LayoutRebuilder::Register(this);
}

AspectRatioFitter::~AspectRatioFitter() {
    LayoutRebuilder::Unregister(this);
}

void AspectRatioFitter::SetLayout(int axis) {
    // Acting on one axis fits the rectangle once per pass over both.
    if (axis == 1) UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rt = AsRectTransform(transform());
    if (!rt || !isActiveAndEnabled() || aspectRatio <= 0) return;
    Rect r = rt->rect();
    switch (aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(1, r.width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(0, r.height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Rect p = rt->parentRect();
            Vector2 size{p.height * aspectRatio, p.height};
            bool widthTooBig = size.x > p.width;
            // Starts from full parent height and switches to full width when that suits the mode.
            // With a 400 by 300 parent and ratio 2, size is 600 by 300, too wide: FitInParent
            // takes 400 by 200, EnvelopeParent keeps 600 by 300.
            if ((aspectMode == AspectMode::FitInParent) == widthTooBig) size = {p.width, p.width / aspectRatio};
            // Centred on the parent, sized by offsets from stretched anchors.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetAnchoredPosition({0, 0});
            // With stretched anchors the delta is the difference from the parent: (0, -100) and
            // (200, 0) in that example.
            rt->SetSizeDelta({size.x - p.width, size.y - p.height});
            break;
        }
    }
}

}  // namespace engine

#pragma once
// The base of layout groups: components that place (and may size) their active children.
// Layouts run every frame before drawing, and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate. A group is also a layout element: its
// preferred size is what its children need plus padding, so groups nest.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Anything that sets sizes or positions during a layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Bottom-up: work out the sizes this controller's object asks for on `axis`.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    // Top-down: place and size on `axis`.
    virtual void SetLayout(int axis) = 0;
    // Fitters size their own object: they run before the groups on the same object.
    virtual bool controlsOwnSize() const { return false; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;

    float minWidth() const override { return totalMin_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

protected:
    // The active children that take part in the layout (refreshed per pass).
    const std::vector<RectTransform*>& rectChildren();
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places `child` at `pos` from the top-left corner (inside) on `axis`, with `size` when >= 0.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};

private:
    std::vector<RectTransform*> children_;
};

}  // namespace engine

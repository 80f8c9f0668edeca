#pragma once
// Sizes its own rectangle to what its content asks (a label's text, a layout group's children),
// per axis: unconstrained, the minimum size or the preferred size.
#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    ContentSizeFitter();
    ~ContentSizeFitter() override;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool controlsOwnSize() const override { return true; }
};

}  // namespace engine

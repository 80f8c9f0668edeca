#pragma once
// Keeps its rectangle at `aspectRatio` (width / height): the width follows the height, the
// height follows the width, or the rectangle fits inside or covers its parent.
#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class AspectMode {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
};

class AspectRatioFitter : public Component, public ILayoutController {
public:
    AspectRatioFitter();
    ~AspectRatioFitter() override;

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1.0f;

    void SetLayout(int axis) override;
    bool controlsOwnSize() const override { return true; }
    // Applies the ratio now.
    void UpdateRect();
};

}  // namespace engine

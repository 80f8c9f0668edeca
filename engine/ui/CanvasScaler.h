#pragma once
// Sets its canvas's scale factor from the screen size: constant pixels, or scaled from a
// reference resolution, matching width (0), height (1) or a logarithmic blend in between.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    CanvasScaler() { countedKind_ = COUNTED_CANVAS_SCALER; }
    float ComputeScale(Vector2 screen) const;
};

}  // namespace engine

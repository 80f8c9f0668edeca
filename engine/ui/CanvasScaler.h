#pragma once
// Sets its canvas's scale factor from the screen size: constant pixels, or scaled from a
// reference resolution. Scaled, the screen is matched to the reference by width (0), height (1)
// or a logarithmic blend in between; or expanded (the smaller of the two ratios, so the whole
// reference rectangle is on any screen and the canvas grows in the other direction); or shrunk
// (the larger ratio, so the reference covers the screen and is cut in the other direction).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize

    CanvasScaler() { countedKind_ = COUNTED_CANVAS_SCALER; }
    float ComputeScale(Vector2 screen) const;
};

}  // namespace engine

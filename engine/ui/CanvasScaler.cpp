/*
 * Picks the canvas scale from the screen size, falling back to the fixed factor without a usable
 * reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float rw = screen.x / referenceResolution.x;
    const float rh = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(rw, rh);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(rw, rh);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
    // 1, where a plain average gives 1.25.
    float lw = std::log2(rw);
    float lh = std::log2(rh);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, m));
}

}  // namespace engine

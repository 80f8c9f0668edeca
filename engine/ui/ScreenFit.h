#pragma once
// Keeps a screen laid out for one size (`designSize`, canvas units) whole inside its parent
// when the parent's size changes (a window resized, a phone turned or folded): the screen
// stands centred in the parent, scaled evenly by the larger factor that still shows all of it.
// At the size it was laid out for it is left exactly as built. A screen whose parts are pinned
// to its top, bottom or both (PinVertically) may instead fill the parent's height: it keeps its
// width, centred, and its parts follow the height (a taller window shows more rows).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class VerticalPin { Top = 0, Middle = 1, Bottom = 2, Stretch = 3 };

class ScreenFit : public Component {
public:
    Vector2 designSize{};
    bool fillHeight = false;

    // Puts a ScreenFit on `screen`, laid out for `designSize`, and fits it at once.
    static ScreenFit* Attach(RectTransform* screen, Vector2 designSize, bool fillHeight = false);
    // Re-anchors `rect` vertically to its parent's top, middle, bottom or both edges, where it
    // stands now (its horizontal anchors and offsets are kept).
    static void PinVertically(RectTransform* rect, VerticalPin pin);
    // The scale that shows `design` whole inside `parent`.
    static float FitScale(Vector2 parent, Vector2 design);
    // Fits the screen to its parent's current size.
    void Apply();

protected:
    void Update() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine

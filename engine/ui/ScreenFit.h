#pragma once
// Keeps a screen laid out for one size (`designSize`, canvas units) whole inside its parent
// when the parent's size changes (a window resized, a phone turned or folded): the screen
// stands centred in the parent, scaled evenly by the larger factor that still shows all of it.
// At the size it was laid out for it is left exactly as built.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class ScreenFit : public Component {
public:
    Vector2 designSize{};

    // Puts a ScreenFit on `screen`, laid out for `designSize`, and fits it at once.
    static ScreenFit* Attach(RectTransform* screen, Vector2 designSize);
    // The scale that shows `design` whole inside `parent`.
    static float FitScale(Vector2 parent, Vector2 design);
    // Fits the screen to its parent's current size.
    void Apply();

protected:
    void Update() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace engine

/*
 * Fades a cached list of graphics to the state's colour and does not call the base transition.
 */
#include "base/ui/buttons/MultiImageButton.h"

#include "base/ui/buttons/MultiImageTargetGraphics.h"
#include "engine/core/GameObject.h"

bool MultiImageButton::GetGraphics() {
    // The list is copied when the component is found, so later changes to the component's own list
    // are not seen while the reference holds. If no component is found, the list is emptied and
    // the search repeats on the next call.
    if (!targetGraphics) {
        targetGraphics = GetComponent<MultiImageTargetGraphics>();
        graphics =
            targetGraphics ? targetGraphics->GetTargetGraphics() : std::vector<engine::WeakRef<engine::Graphic>>{};
    }
    return !graphics.empty();
}

void MultiImageButton::DoStateTransition(engine::SelectionState state, bool instant) {
    if (!GetGraphics()) return;
    // Stays white for a state outside the five cases.
    engine::Color color = engine::Color::white();
    switch (state) {
        case engine::SelectionState::Normal:
            color = colors.normalColor;
            break;
        case engine::SelectionState::Highlighted:
            color = colors.highlightedColor;
            break;
        case engine::SelectionState::Pressed:
            color = colors.pressedColor;
            break;
        case engine::SelectionState::Selected:
            color = colors.selectedColor;
            break;
        case engine::SelectionState::Disabled:
            color = colors.disabledColor;
            break;
    }
    // References whose graphic is gone are skipped; an instant change is a fade of zero seconds.
    for (const auto& graphic : graphics)
        if (engine::Graphic* g = graphic.get())
            g->CrossFadeColor(color, instant ? 0.0f : colors.fadeDuration, true, true);
}

#include "base/dialogs/DragCorrector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"

void DragCorrector::Start() {
    // A zero base density in the scene would divide by zero; keep the base threshold then.
    const int dpi = static_cast<int>(engine::Screen::dpi());
    dragTH = basePPI > 0 ? baseTH * dpi / basePPI : baseTH;
    if (auto* events = GetComponent<engine::EventSystem>()) events->pixelDragThreshold = dragTH;
}

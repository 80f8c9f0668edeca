#pragma once
// Reports a long enough horizontal drag on its object when it ends: (true, false) when the
// pointer ended to the left of where it was pressed, (false, false) to the right.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class ScrollEndDrag : public engine::Component, public engine::IEndDragHandler {
public:
    // Smallest horizontal swipe, in hundreds of screen pixels.
    float _thresholdPercent = 0.2f;
    std::function<void(bool, bool)> OnEndDragEvent;

    void OnEndDrag(engine::PointerEventData& e) override;
};

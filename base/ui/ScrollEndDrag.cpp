/*
 * Divides the distance from press to release by 100, so the default threshold of 0.2 means 20
 * pixels.
 */
#include "base/ui/ScrollEndDrag.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

void ScrollEndDrag::OnEndDrag(engine::PointerEventData& e) {
    const float x = (e.pressPosition.x - e.position.x) / 100.0f;
    if (std::fabs(x) >= _thresholdPercent && OnEndDragEvent) OnEndDragEvent(x > 0, false);
}

/*
 * Places the head from the fill amount in each late update, and does nothing while either
 * reference is empty.
 */
#include "screens/effects/FillCircleRoundHead.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void FillCircleRoundHead::LateUpdate() {
    engine::Image* fill = img_fill.get();
    engine::RectTransform* head = img_head.get();
    if (!fill || !head) return;
    constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
    // A fill of 0.25 with no offset is 90 degrees, which puts the head at (radius, 0).
    const float a = (fill->fillAmount * 360.0f + angle_offset) * DEG_TO_RAD;
    head->SetAnchoredPosition({radius * std::sin(a), radius * std::cos(a)});
}

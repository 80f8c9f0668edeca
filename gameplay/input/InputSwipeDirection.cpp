/*
 * Folds the angle between the movement and the required direction into one turn, then tests it
 * against half the arc.
 */
#include "gameplay/input/InputSwipeDirection.h"

#include <cmath>

#include "gameplay/play/TouchContact.h"

bool InputSwipeDirection::AngleIsValid(engine::Vector2 delta) const {
    if (RequiredArc < 0.0f) return true;
    const float clockwiseFromUp = std::atan2(delta.x, delta.y) * 180.0f / engine::Mathf::PI;
    float a = RequiredAngle - clockwiseFromUp;
    // RequiredAngle 350 with a movement at 10 gives 340, then -20, so an arc can span up.
    a = engine::Mathf::Clamp(a - 360.0f * std::floor(a / 360.0f), 0.0f, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    const float half = RequiredArc / 2.0f;
    return -half <= a && a < half;
}

bool InputSwipeDirection::HandleFingerSwipe(const std::shared_ptr<TouchContact>& contact, engine::Vector2 from,
                                            engine::Vector2 to) {
    if (!AngleIsValid(to - from)) return false;
    if (onFinger2) onFinger2(contact, Direction);
    return true;
}

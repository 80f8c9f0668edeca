#pragma once
// One swipe-direction test: a direction on screen (degrees clockwise from up: up 0, right
// 90, down 180, left 270) with the arc around it that still counts as that direction. The
// arc is half-open, so two neighbouring checkers never both accept the border angle.
#include <functional>
#include <memory>

#include "common/GameEnums.h"
#include "engine/core/Math.h"

class TouchContact;

class InputSwipeDirection {
public:
    using FingerSwipe = std::function<void(const std::shared_ptr<TouchContact>&, NoteSwipeDirection)>;

    float RequiredAngle = 0.0f;
    // Negative: every angle is accepted.
    float RequiredArc = -1.0f;
    NoteSwipeDirection Direction = NoteSwipeDirection::UNKNOWN;
    FingerSwipe onFinger2;

    InputSwipeDirection() = default;
    InputSwipeDirection(float requiredAngle, float requiredArc, NoteSwipeDirection direction)
        : RequiredAngle(requiredAngle), RequiredArc(requiredArc), Direction(direction) {}

    // Whether a screen movement (pixels, y up) points within the arc.
    bool AngleIsValid(engine::Vector2 delta) const;
    // When the move from `from` to `to` is valid, reports this direction for the contact.
    bool HandleFingerSwipe(const std::shared_ptr<TouchContact>& contact, engine::Vector2 from, engine::Vector2 to);
};

#pragma once
// One touch as the game sees it in a frame.
#include <span>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One recorded sample of a finger: what it did, where, and when.
struct TouchSample {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      // pixels, origin bottom-left, y up
    double timestamp = 0;  // seconds on the frame clock (Time::realtimeSinceStartupAsDouble)
};

struct Touch {
    int fingerId = 0;                           // small, stable while the finger is down; reused after it lifts
    TouchPhase phase = TouchPhase::Stationary;  // of the latest sample
    Vector2 position;                           // of the latest sample, pixels, y up
    Vector2 deltaPosition;                      // since the previous frame (zero in the frame it began)
    double timestamp = 0;                       // of the latest sample
    // The samples recorded since the previous frame before the latest one, oldest first. A
    // finger that went down and up inside one frame shows as one touch in phase Ended whose
    // history starts with its Began sample. Valid until the next frame.
    std::span<const TouchSample> history;

    // The finger went down in this frame (its Began sample is the latest one or in history).
    bool BeganThisFrame() const {
        return phase == TouchPhase::Began || (!history.empty() && history.front().phase == TouchPhase::Began);
    }
};

}  // namespace engine

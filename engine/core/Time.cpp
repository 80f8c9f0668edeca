/*
 * Each Advance adds the whole non-negative delta to the unscaled clock, and the capped delta times
 * the time scale to the scaled one.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    time_ = 0;
    unscaledTime_ = 0;
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    smoothDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

void Time::Advance(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // A 2 s frame at scale 0.5 adds 2 to unscaledTime_ but about 0.167 to time_.
    float clamped = std::min(unscaledDelta, kMaximumDeltaTime);
    deltaTime_ = clamped * timeScale_;
    time_ += deltaTime_;
    // Smoothed like a one-pole filter; the first frame seeds it.
    smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
    ++frameCount_;
}

}  // namespace engine

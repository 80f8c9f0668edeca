#pragma once
// The frame clocks. Two sources drive them: the real steady clock (a window), or a virtual
// clock that a test or a headless run steps by a given frame length.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time and its frame delta.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    // Time that ignores the time scale.
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // An exponentially smoothed scaled delta, steadier than deltaTime.
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    // Seconds since start on the frame loop's clock (virtual under a virtual clock).
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static double realtimeSinceStartupAsDouble() { return unscaledTime_; }
    // The longest frame the scaled clock accepts; longer real frames are clamped to it.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset();
    static void Advance(float unscaledDelta);
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float smoothDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace engine

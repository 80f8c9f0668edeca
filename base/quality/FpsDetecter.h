#pragma once
// Measures the frame rate: an average over a given time (Detect), or a watch that fires
// when the average stays low (DetectMinFps). Per-frame work runs only while one of them is
// on; the component disables itself when idle.
#include <cstdint>
#include <functional>

#include "base/core/SingletonMono.h"
#include "base/quality/AvgFPS.h"

class FpsDetecter : public SingletonMono<FpsDetecter> {
public:
    using ResultCallback = std::function<void(int16_t)>;
    static constexpr int SAMPLE_CAPACITY = 45;
    // Watch frames counted low before the watch fires: more than this many.
    static constexpr int LOW_FRAMES_TO_FIRE = 10;

    FpsDetecter();

    void Detect(float detectTime, ResultCallback resultCallback);
    void DetectMinFps(float lowThresholdFPS, ResultCallback resultCallback);
    void StopDetectMinFps();
    // Drops a running measurement without calling its callback.
    void StopDetect();

    bool IsDetecting() const { return _detectingFPS; }
    bool IsWatching() const { return _detectingMinFPS; }
    int16_t CurrentFPS() const { return _currentFPS; }
    const AvgFPS& Average() const { return _currentAvgFPS; }

protected:
    void Update() override;

private:
    float m_unscaledDeltaTime = 0;
    int16_t _currentFPS = 0;
    bool _detectingFPS = false;
    bool _detectingMinFPS = false;
    float _elapsedTime = 0;
    float _finishedTime = 0;
    ResultCallback _onDetectFpsResult;
    ResultCallback _onLowFpsResult;
    float _lowThresholdFPS = 0;
    float _lowThresholdFPSHaft = 0;
    int _lowFpsCount = 0;
    AvgFPS _currentAvgFPS{SAMPLE_CAPACITY};
};

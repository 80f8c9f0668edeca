/*
 * Turns each frame's unscaled time into a frame rate and feeds one ring of samples that serves two
 * jobs, a timed measurement and a low-rate watch. Starting either job enables the component, and
 * Update disables it once neither is left. The stop methods only drop the callback and the flag,
 * so disabling waits for the next Update.
 */
#include "base/quality/FpsDetecter.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

FpsDetecter::FpsDetecter() {
    // Idle until asked to measure.
    SetEnabled(false);
}

void FpsDetecter::Detect(float detectTime, ResultCallback resultCallback) {
    _onDetectFpsResult = std::move(resultCallback);
    _elapsedTime = 0;
    _finishedTime = detectTime;
    // The watch reads the same ring, so it too must wait for 45 fresh samples.
    _currentAvgFPS.Reset();
    _detectingFPS = true;
    SetEnabled(true);
}

void FpsDetecter::DetectMinFps(float lowThresholdFPS, ResultCallback resultCallback) {
    _onLowFpsResult = std::move(resultCallback);
    _lowThresholdFPS = lowThresholdFPS;
    // Lower end of the counted band: a threshold of 30 gives 15 - 2 = 13, so averages from 14 to
    // 29 count as low and 13 or less do not.
    _lowThresholdFPSHaft = std::floor(lowThresholdFPS * 0.5f) - 2;
    _lowFpsCount = 0;
    _detectingMinFPS = true;
    SetEnabled(true);
}

void FpsDetecter::StopDetectMinFps() {
    _onLowFpsResult = nullptr;
    _detectingMinFPS = false;
}

void FpsDetecter::StopDetect() {
    _onDetectFpsResult = nullptr;
    _detectingFPS = false;
}

void FpsDetecter::Update() {
    m_unscaledDeltaTime = engine::Time::unscaledDeltaTime();
    // A frame of no measurable length says nothing about the rate, and 1 / 0 would overflow
    // the 16-bit figures: it is left out.
    if (m_unscaledDeltaTime > 0) {
        const double fps = std::nearbyint(1.0 / static_cast<double>(m_unscaledDeltaTime));
        _currentFPS =
            static_cast<int16_t>(fps > std::numeric_limits<int16_t>::max() ? std::numeric_limits<int16_t>::max() : fps);
        _currentAvgFPS.Update(_currentFPS);
    }

    if (_detectingFPS) {
        _elapsedTime += m_unscaledDeltaTime;
        if (_elapsedTime > _finishedTime) {
            // The flag is cleared and the callback copied first, because the callback may call
            // Detect again, which replaces the stored function and sets the flag for a new run.
            _detectingFPS = false;
            ResultCallback callback = _onDetectFpsResult;
            if (callback) callback(_currentAvgFPS.AverageFPS());
        }
    }

    if (_detectingMinFPS && _currentAvgFPS.IsFull()) {
        const float average = _currentAvgFPS.AverageFPS();
        if (_lowThresholdFPS > average && average > _lowThresholdFPSHaft) ++_lowFpsCount;
        if (_lowFpsCount > LOW_FRAMES_TO_FIRE) {
            ResultCallback callback = _onLowFpsResult;
            _detectingMinFPS = false;
            if (callback) callback(_currentAvgFPS.AverageFPS());
        }
    }

    if (!_detectingFPS && !_detectingMinFPS) SetEnabled(false);
}

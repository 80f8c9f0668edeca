#pragma once
// A whole-second countdown (or count-up) label: counts the seconds from a start time to a
// target, ticks once per second of frame time, raises OnTimeOut when the seconds left reach
// 0, and catches up in whole seconds the game time it spent disabled.
//
// The count stops before OnTimeOut is raised, so a handler may start a new count from it.
// Seconds between dates are cut to the 32-bit range rather than wrapped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/time/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class TimeCounter : public engine::Component {
public:
    enum class DIRECTION { DOWN = 0, UP = 1 };
    static constexpr int32_t NO_TARGET_TOTAL = 2147483647;

    DIRECTION _direction = DIRECTION::DOWN;
    engine::WeakRef<engine::Label> _txtTimeTMP;
    engine::WeakRef<engine::Label> _txtTime;
    // (shown seconds, seconds left, total seconds) at every render.
    std::function<void(int32_t, int32_t, int32_t)> OnTick;
    // (elapsed seconds, total seconds) every frame while running.
    std::function<void(float, int32_t)> OnUpdate;
    std::function<void()> OnTimeOut;
    // Raised at the first render after each Initialize.
    std::function<void()> OnFirstTick;
    std::function<std::string(int64_t)> FormatTimeFunc;

    void Initialize(std::optional<DateTime> pInitTime, std::optional<DateTime> pTargetTime, const std::string& pText);
    void Stop() { _running = false; }
    void SetText(const std::string& text);

    bool IsRunning() const { return _running; }
    int32_t TimeLeft() const { return _timeLeft; }
    int32_t TimeTotal() const { return _timeTotal; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string FormatTime(int32_t showSecond) const;
    void Render();
    static DateTime UtcNow();
    static int32_t SecondsBetween(const DateTime& from, const DateTime& to);

    float _elapseTickTime = 0.0f;
    float _elapseTime = 0.0f;
    DateTime _targetTimeAt;
    DateTime _initTimeAt;
    int32_t _timeTotal = 0;
    int32_t _timeLeft = 0;
    std::string _text;
    float _lastDisableAt = 0.0f;
    bool _running = false;
    bool _isFirstTick = false;
};

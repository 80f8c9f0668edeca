/*
 * Keeps a count of whole seconds that Update lowers once per second of frame time, and renders it
 * through a formatter into a label. Initialize sets the whole state and renders at once, so
 * handlers must be assigned before it to catch the first OnTick and OnFirstTick. OnDisable notes
 * the game time and OnEnable takes the seconds missed off the count.
 */
#include "base/ui/animations/TimeCounter.h"

#include <cmath>

#include "base/core/MyDebug.h"
#include "base/time/TimeFormatHelper.h"
#include "base/time/UtcTime.h"
#include "engine/core/Time.h"

DateTime TimeCounter::UtcNow() {
    return DateTime(UtcTime::CurrentMilliSeconds(), DateTimeKind::Utc);
}

int32_t TimeCounter::SecondsBetween(const DateTime& from, const DateTime& to) {
    const double seconds = static_cast<double>(to.ToUnixMillis() - from.ToUnixMillis()) / 1000.0;
    return TimeFormatHelper::ClampToInt32Seconds(seconds);
}

void TimeCounter::Initialize(std::optional<DateTime> pInitTime, std::optional<DateTime> pTargetTime,
                             const std::string& pText) {
    _text = pText;
    _targetTimeAt = pTargetTime.value_or(DateTime());
    _initTimeAt = pInitTime.value_or(UtcNow());
    if (!pTargetTime) {
        _timeTotal = NO_TARGET_TOTAL;
    } else {
        _timeTotal = SecondsBetween(pInitTime.value_or(UtcNow()), *pTargetTime);
        if (_timeTotal <= 0) MyDebug::LogError("Create a CountTimerComp with timeTotal <= 0");
    }
    _timeLeft = _timeTotal;
    _elapseTickTime = 0.0f;
    _elapseTime = 0.0f;
    _running = true;
    _isFirstTick = true;
    Render();
}

void TimeCounter::Update() {
    if (!_running) return;
    const float dt = engine::Time::deltaTime();
    _elapseTime += dt;
    _elapseTickTime += dt;
    if (_elapseTickTime >= 1.0f) {
        // The remainder carries over, and one frame takes off one second at most.
        _elapseTickTime -= 1.0f;
        if (_timeLeft > INT32_MIN) --_timeLeft;
        Render();
        // Tested after Render, so a count shows its 0 before OnTimeOut.
        if (_timeLeft <= 0) {
            _running = false;
            if (OnTimeOut) OnTimeOut();
        }
    }
    if (OnUpdate) OnUpdate(_elapseTime, _timeTotal);
}

void TimeCounter::OnDisable() {
    if (_running) _lastDisableAt = engine::Time::time();
}

void TimeCounter::OnEnable() {
    if (!_running || _lastDisableAt <= 0.0f) return;
    // Only whole seconds count: with 10 left, 3.7 away leaves 7, and the label changes only at the
    // next tick.
    const double away = std::floor(static_cast<double>(engine::Time::time()) - static_cast<double>(_lastDisableAt));
    if (away < 1.0) return;
    _elapseTickTime = 0.0f;
    const double left = static_cast<double>(_timeLeft) - away;
    _timeLeft = left < static_cast<double>(INT32_MIN) ? INT32_MIN : static_cast<int32_t>(left);
}

std::string TimeCounter::FormatTime(int32_t showSecond) const {
    if (FormatTimeFunc) return FormatTimeFunc(showSecond);
    return TimeFormatHelper::GetStringTimeByTotalSeconds(showSecond, false);
}

void TimeCounter::Render() {
    // Counting up shows clock time since the start, while the time-out still follows _timeLeft.
    const int32_t shown = _direction == DIRECTION::DOWN ? _timeLeft : SecondsBetween(_initTimeAt, UtcNow());
    const std::string f = FormatTime(shown);
    std::string text;
    if (_text.empty()) {
        text = f;
    } else if (_text.find("{0}") != std::string::npos) {
        text = _text;
        // The search resumes after the inserted text, so a formatted time containing {0} cannot
        // loop forever.
        for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + f.size()))
            text.replace(at, 3, f);
    } else {
        text = _text + " " + f;
    }
    SetText(text);
    if (OnTick) OnTick(shown, _timeLeft, _timeTotal);
    if (_isFirstTick) {
        _isFirstTick = false;
        if (OnFirstTick) OnFirstTick();
    }
}

void TimeCounter::SetText(const std::string& text) {
    // The plain label is written only when the other is missing.
    if (engine::Label* rich = _txtTimeTMP.get())
        rich->SetText(text);
    else if (engine::Label* plain = _txtTime.get())
        plain->SetText(text);
}

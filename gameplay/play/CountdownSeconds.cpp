#include "gameplay/play/CountdownSeconds.h"

#include <cmath>

#include "engine/core/Time.h"

void CountdownSeconds::SetCountdown(float seconds, std::function<void()> OnTimeOut) {
    _OnTimeOut = std::move(OnTimeOut);
    _running = true;
    WakeUpdate();
    _timeLeft = seconds;
    _elapseTime = 0.0f;
    ShowTime(seconds);
}

void CountdownSeconds::ShowTime(float seconds) {
    engine::Label* label = _txtTimeTMP.get();
    if (!label) return;
    const std::string whole = std::to_string(static_cast<long>(std::floor(std::max(seconds, 0.0f))));
    label->SetText(_prefixText.empty() ? whole : _prefixText + " " + whole);
}

void CountdownSeconds::Update() {
    // Stopped: nothing to count until SetCountdown or Resume wakes it.
    if (!_running) return SleepUpdate();
    _elapseTime += engine::Time::deltaTime();
    if (_elapseTime < 1.0f) return;
    _elapseTime -= 1.0f;
    _timeLeft -= 1.0f;
    if (_timeLeft > 0.0f) {
        ShowTime(_timeLeft);
        return;
    }
    _running = false;
    ShowTime(0.0f);
    if (_OnTimeOut) {
        // The action may set a new countdown; it keeps its own copy of the old one.
        auto onTimeOut = _OnTimeOut;
        onTimeOut();
    }
}

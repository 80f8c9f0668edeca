#pragma once
// A whole-second countdown on a label ("3", "2", "1", "0", or with a prefix "Ready 3"),
// calling its time-out action when it reaches 0.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

class CountdownSeconds : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<engine::Label> _txtTimeTMP;
    std::string _prefixText;

    void SetCountdown(float seconds, std::function<void()> OnTimeOut);
    void Stop() { _running = false; }
    void Pause() { _running = false; }
    void Resume() {
        _running = true;
        WakeUpdate();
    }

    bool IsRunning() const { return _running; }
    float TimeLeft() const { return _timeLeft; }

protected:
    void Update() override;

private:
    void ShowTime(float seconds);

    std::function<void()> _OnTimeOut;
    bool _running = false;
    float _elapseTime = 0.0f;
    float _timeLeft = 0.0f;
};

#pragma once
// A seconds countdown label with a ring that fills once per second. The ring's tween
// pauses and resumes with the count, and a new countdown replaces the ring of the last one.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class AniCountdownSeconds : public engine::Component {
public:
    engine::WeakRef<engine::Label> _txtTimeTMP;
    engine::WeakRef<engine::Image> _imgFill360;

    void SetCountdown(float seconds, std::function<void()> OnTimeOut);
    void Stop();
    void Pause();
    void Resume();

    bool IsRunning() const { return _running; }
    float TimeLeft() const { return _timeLeft; }
    const engine::TweenPtr& RingTween() const { return _longTween; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSeconds(float seconds);
    std::function<void()> _OnTimeOut;
    bool _running = false;
    float _elapseTime = 0.0f;
    float _timeLeft = 0.0f;
    engine::TweenPtr _longTween;
    float _curTweenValue = 0.0f;
};

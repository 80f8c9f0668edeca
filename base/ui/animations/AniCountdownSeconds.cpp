/*
 * Counts seconds down in Update and writes them to a label, while a separate tween drives the
 * ring. SetCountdown restarts both; Stop and Pause do the same thing, leaving time, callback and
 * tween in place for Resume.
 */
#include "base/ui/animations/AniCountdownSeconds.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void AniCountdownSeconds::ShowSeconds(float seconds) {
    // Cuts toward zero, so 2.9 shows as 2.
    if (engine::Label* label = _txtTimeTMP.get())
        label->SetText(std::to_string(static_cast<long long>(std::trunc(static_cast<double>(seconds)))));
}

void AniCountdownSeconds::SetCountdown(float seconds, std::function<void()> OnTimeOut) {
    _OnTimeOut = std::move(OnTimeOut);
    _timeLeft = seconds;
    _elapseTime = 0.0f;
    _running = true;
    ShowSeconds(seconds);
    if (engine::Image* ring = _imgFill360.get()) ring->SetFillAmount(0.0f);
    _curTweenValue = 0.0f;
    if (_longTween) _longTween->Kill();
    engine::WeakRef<AniCountdownSeconds> self(this);
    // The value runs from 0 to `seconds` over that many seconds at an even pace, so v is the time
    // elapsed and its fraction is the fill: 2.25 gives a quarter ring.
    auto tween =
        engine::Tweens::Value(0.0f, seconds > 0 ? seconds : 0.0f, seconds > 0 ? seconds : 0.0f, [self](float v) {
            AniCountdownSeconds* me = self.get();
            if (!me) return;
            me->_curTweenValue = v;
            if (engine::Image* ring = me->_imgFill360.get()) ring->SetFillAmount(v - std::floor(v));
        });
    tween->SetEase(engine::Ease::Linear);
    tween->SetTarget(this, this);
    // A whole end value has a fraction of 0, which would leave the ring empty, so completion fills
    // it.
    tween->OnComplete([self] {
        if (AniCountdownSeconds* me = self.get())
            if (engine::Image* ring = me->_imgFill360.get()) ring->SetFillAmount(1.0f);
    });
    _longTween = tween;
}

void AniCountdownSeconds::Update() {
    if (!_running) return;
    _elapseTime += engine::Time::deltaTime();
    if (_elapseTime >= 1.0f) {
        // Subtracting keeps the remainder: 1.2 leaves 0.2 towards the next second.
        _elapseTime -= 1.0f;
        _timeLeft -= 1.0f;
    }
    if (_timeLeft <= 0.0f) {
        if (engine::Label* label = _txtTimeTMP.get()) label->SetText("0");
        _running = false;
        if (_OnTimeOut) _OnTimeOut();
    } else {
        ShowSeconds(_timeLeft);
    }
}

void AniCountdownSeconds::Stop() {
    _running = false;
    if (_longTween) _longTween->Pause();
}

void AniCountdownSeconds::Pause() {
    _running = false;
    if (_longTween) _longTween->Pause();
}

void AniCountdownSeconds::Resume() {
    _running = true;
    if (_longTween) _longTween->Play();
}

void AniCountdownSeconds::OnDestroy() {
    if (_longTween) _longTween->Kill();
    _longTween.reset();
}

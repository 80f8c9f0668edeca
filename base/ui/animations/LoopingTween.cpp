/*
 * Runs one tween at a time, kept in _tween: first the start delay, then the looping sequence, so
 * killing it cancels either.
 */
#include "base/ui/animations/LoopingTween.h"

#include "base/core/RandomHelper.h"
#include "engine/tween/Tweens.h"

void LoopingTween::KillTween() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

void LoopingTween::OnEnable() {
    KillTween();
    CaptureInitial();
    if (!_playInWakeUp) return;
    const float delay = RandomHelper::RandomRange(_minDelay, _maxDelay);
    engine::WeakRef<LoopingTween> self(this);
    _tween = engine::Tweens::DelayedCall(
        delay,
        [self] {
            if (LoopingTween* me = self.get()) me->Play();
        },
        true);
    _tween->SetTarget(this, this);
}

void LoopingTween::Play() {
    KillTween();
    // Set before the sequence is built, so the first cycle leaves from the start value.
    SetStartValue();
    auto sequence = engine::Tweens::NewSequence();
    AppendCycle(*sequence);
    sequence->AppendInterval(_loopDelay);
    sequence->SetLoops(_repeat);
    sequence->SetTarget(this, this);
    _tween = sequence;
}

void LoopingTween::Stop() {
    // Killed first, or a running tween could write over the restored value.
    KillTween();
    RestoreInitial();
}

void LoopingTween::OnDisable() {
    Stop();
}

void LoopingTween::OnDestroy() {
    KillTween();
}

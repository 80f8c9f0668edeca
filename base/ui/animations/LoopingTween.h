#pragma once
// The shape shared by the looping property tweens (AniImageFade, AniLocalMove, AniRotate,
// AniScale): when enabled they capture the property's resting value (or take a custom one)
// and, when set to play by themselves, start after a random delay in unscaled time; Play
// runs `_repeat` cycles (-1 without end) of the member's tween plus `_loopDelay`, each cycle
// jumping back to the start value; Stop and the disable hook kill the tween and put the
// resting value back.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

class LoopingTween : public engine::Component {
public:
    float _duration = 2.0f;
    float _loopDelay = 0.0f;
    int32_t _repeat = 1;
    bool _playInWakeUp = false;
    float _minDelay = 0.0f;
    float _maxDelay = 0.0f;

    void Play();
    void Stop();
    const engine::TweenPtr& CurrentTween() const { return _tween; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The member's property: capture the resting value, put it back, set the start value,
    // and add one cycle's tween(s) to the sequence.
    virtual void CaptureInitial() = 0;
    virtual void RestoreInitial() = 0;
    virtual void SetStartValue() = 0;
    virtual void AppendCycle(engine::Sequence& sequence) = 0;

private:
    void KillTween();
    engine::TweenPtr _tween;
};

#include "gameplay/effects/SwipeNoteTapEffectTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void SwipeNoteTapEffectTween::Run(engine::Vector3 position, float size, bool playAnim, float speed,
                                  const ConfigNote* data) {
    NoteTapEffect::Run(position, size, playAnim, speed, data);
    KillTweens();
    MoveArrow();
    if (engine::SpriteRenderer* note = _noteSpriteRenderer.get()) {
        note->SetAlpha(1.0f);
        note->SetEnabled(true);
        _noteBackgroundSequence = engine::Tweens::NewSequence();
        _noteBackgroundSequence->AppendInterval(_livingTime);
        _noteBackgroundSequence->Append(engine::Tweens::Fade(note, 0.0f, _fadeoutTime));
    }
}

float SwipeNoteTapEffectTween::ArrowMoveDuration() const {
    const float distance = _arrowMoveDistance.x != 0.0f ? _arrowMoveDistance.x : _arrowMoveDistance.z;
    // Paces are compared by magnitude, so that an arrow flying left or backwards (a negative
    // distance) keeps its own pace as its floor just like one flying right or forwards.
    const float ownPace = _arrowMovingTime > 0.0f ? std::fabs(distance) / _arrowMovingTime : 0.0f;
    const float velocity = std::max(ownPace, std::fabs(_speed) * _speedFactor);
    if (velocity <= 0.0f) return std::max(_arrowMovingTime, 0.0f);
    return std::fabs(distance / velocity);
}

void SwipeNoteTapEffectTween::MoveArrow() {
    engine::Transform* holder = _arrowSpriteHolder.get();
    engine::SpriteRenderer* arrow = _arrowSpriteRenderer.get();
    if (!holder || !arrow) return;
    holder->SetLocalPosition({});
    arrow->SetAlpha(1.0f);

    float duration = ArrowMoveDuration();
    // The arrow makes this frame's share of its way at once, so that it is seen moving on the
    // very frame of the swipe.
    const float dt = engine::Time::deltaTime();
    if (dt < duration) {
        const engine::Vector3 local = holder->localPosition();
        holder->SetLocalPosition(local + (_arrowMoveDistance - local) / duration * dt);
        duration -= dt;
    }

    arrow->SetEnabled(true);
    _arrowMoveTween = engine::Tweens::MoveLocal(holder, _arrowMoveDistance, duration)->SetEase(engine::Ease::Linear);
    _arrowFadeOutSequence = engine::Tweens::NewSequence();
    _arrowFadeOutSequence->AppendInterval(duration * 0.5f);
    _arrowFadeOutSequence->Append(engine::Tweens::Fade(arrow, 0.0f, duration * 0.5f));
}

void SwipeNoteTapEffectTween::OnUnused() {
    NoteTapEffect::OnUnused();
    KillTweens();
}

void SwipeNoteTapEffectTween::OnDestroy() {
    KillTweens();
}

void SwipeNoteTapEffectTween::KillTweens() {
    if (_noteBackgroundSequence) _noteBackgroundSequence->Kill();
    if (_arrowFadeOutSequence) _arrowFadeOutSequence->Kill();
    if (_arrowMoveTween) _arrowMoveTween->Kill();
    _noteBackgroundSequence.reset();
    _arrowFadeOutSequence.reset();
    _arrowMoveTween.reset();
}

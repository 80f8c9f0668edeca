/*
 * Lights a lane and fades it again. Run stores the note's data and sets the colour; a note without
 * length fades at once, while a held one waits until Update has counted its duration or
 * FadeOutLaneOverlayImmediately ends it. Both endings clear _isWaitingForFadeout, so a hold starts
 * its fade once, and finger moves count only while it is set.
 */
#include "gameplay/effects/LaneColorEffect.h"

#include <string>

#include "base/core/MyDebug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/play/ActionPlaySettings.h"

void LaneColorEffect::KillFade() {
    if (_curTween) _curTween->Kill(true);
    _curTween.reset();
}

void LaneColorEffect::Run(TapResult tapResult, int noteId, float noteDuration, engine::Vector3 fingerTapWorldPosition,
                          bool isFollowToFinger, engine::Vector2 maxDeltaX) {
    // Must come before the new colour: a fade still running would write the old one back.
    KillFade();
    _noteDuration = noteDuration;
    _noteId = noteId;
    _fingerTapWorldPosition = fingerTapWorldPosition;
    _isFollowToFinger = isFollowToFinger;
    _maxDeltaX = maxDeltaX;
    _elapsedTime = 0.0f;
    transform()->SetLocalPosition(_originPosition);

    if (engine::SpriteRenderer* sprite = _spriteColor.get()) {
        // The colours come from a data asset: a short table lights nothing rather than read
        // past its end.
        const size_t index = static_cast<size_t>(tapResult);
        if (_actionPlaySettings && index < _actionPlaySettings->tappedLaneColors.size()) {
            sprite->color = _actionPlaySettings->tappedLaneColors[index];
        } else {
            MyDebug::Error("No lane colour for tap result " + std::to_string(static_cast<int>(tapResult)));
        }
    }

    // With _duaration 0.25, a plain tap fades over 0.25 seconds; a hold of 2 seconds stays lit
    // that long, then fades over 0.125.
    if (noteDuration <= 0.0f) {
        _isWaitingForFadeout = false;
        FadeOut(_duaration);
    } else {
        _isWaitingForFadeout = true;
        WakeUpdate();
    }
}

void LaneColorEffect::FadeOut(float duration) {
    engine::SpriteRenderer* sprite = _spriteColor.get();
    if (!sprite || sprite->alpha() <= 0.0f) return;
    KillFade();
    const engine::Color from = sprite->color;
    // Held weakly, so a fade that outlives the renderer does nothing.
    engine::WeakRef<engine::SpriteRenderer> target = sprite;
    _curTween = engine::Tweens::Value(from.a, 0.0f, duration,
                                      [target, from](float alpha) {
                                          if (engine::SpriteRenderer* s = target.get())
                                              s->color = from.WithAlpha(alpha);
                                      })
                    ->SetEase(engine::Ease::OutQuad)
                    ->SetTarget(sprite, this);
}

void LaneColorEffect::Update() {
    // Nothing to fade until the next tap wakes it.
    if (!_isWaitingForFadeout) return SleepUpdate();
    _elapsedTime += engine::Time::deltaTime();
    if (_elapsedTime >= _noteDuration) {
        _isWaitingForFadeout = false;
        FadeOut(_duaration * 0.5f);
    }
}

// The id check keeps a late release of an earlier note from darkening a newer one.
void LaneColorEffect::FadeOutLaneOverlayImmediately(int noteId) {
    if (!_isWaitingForFadeout || noteId != _noteId) return;
    _isWaitingForFadeout = false;
    FadeOut(_duaration * 0.5f);
}

// The offset is taken from the tap point and added to the origin, so moves do not add up. Tapped
// at x 1.0 and moved to 1.5 with limits -0.3 and 0.3, the overlay shifts by 0.3.
void LaneColorEffect::FingerMove(int noteId, engine::Vector3 fingerMoveWorldPosition) {
    if (!_isFollowToFinger || !_isWaitingForFadeout || noteId != _noteId) return;
    const float delta =
        engine::Mathf::Clamp(fingerMoveWorldPosition.x - _fingerTapWorldPosition.x, _maxDeltaX.x, _maxDeltaX.y);
    transform()->SetLocalPosition({_originPosition.x + delta, _originPosition.y, _originPosition.z});
}

void LaneColorEffect::OnDestroy() {
    if (_curTween) _curTween->Kill();
}

#pragma once
// The success effect of a swiped note: the note's flash fading out, and an arrow that flies
// off in the swipe's direction at least `_speedFactor` times as fast as the note travelled.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/NoteTapEffect.h"

class SwipeNoteTapEffectTween : public NoteTapEffect {
public:
    // Scene values.
    engine::WeakRef<engine::Transform> _arrowSpriteHolder;
    engine::WeakRef<engine::SpriteRenderer> _arrowSpriteRenderer;
    engine::Vector3 _arrowMoveDistance{0.0f, 0.0f, 1.0f};
    float _arrowMovingTime = 0.25f;
    engine::WeakRef<engine::SpriteRenderer> _noteSpriteRenderer;
    float _livingTime = 0.1f;
    float _fadeoutTime = 0.2f;

    float _speedFactor = 1.5f;

    void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) override;
    void OnUnused() override;

    // How long the arrow flies: its distance over the faster of its own pace and the note's.
    float ArrowMoveDuration() const;

protected:
    void OnDestroy() override;

private:
    void MoveArrow();
    void KillTweens();

    engine::SequencePtr _arrowFadeOutSequence;
    engine::TweenPtr _arrowMoveTween;
    engine::SequencePtr _noteBackgroundSequence;
};

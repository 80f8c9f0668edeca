#pragma once
// The fail effect of a missed or wrongly touched note: a dimmed sprite that either plays its
// clip (a shake of `_animHolder`) or blinks until the effect ends.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/effects/NoteTapEffect.h"

class NoteTapFailEffectTween : public NoteTapEffect {
public:
    // Alpha of the sprite when the effect starts, and the low point of a blink.
    static constexpr float FAIL_ALPHA = 0.7f;
    static constexpr float BLINK_ALPHA = 0.3f;

    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _spriteRenderer;
    float _durationMini = 0.1f;
    engine::WeakRef<engine::Animator> _anim;
    engine::WeakRef<engine::Transform> _animHolder;

    void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) override;

    // Fades `sprite` to BLINK_ALPHA and back over `durationMini` each way, often enough to
    // cover `duration`. Any fade the sprite still runs from an earlier use is stopped first,
    // so a reused pooled effect never blinks twice over.
    static engine::TweenPtr Blink(engine::SpriteRenderer* sprite, float duration, float durationMini);
    // Plays the animator's default state from its start.
    static void PlayClip(engine::Animator* anim);
};

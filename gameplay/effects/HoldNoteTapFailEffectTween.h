#pragma once
// The fail effect of a hold note: the fail sprite stretched to the held body's length,
// playing its clip or blinking.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/effects/NoteTapEffect.h"

class HoldNoteTapFailEffectTween : public NoteTapEffect {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _spriteRenderer;
    float _durationMini = 0.1f;
    engine::WeakRef<engine::Animator> _anim;
    engine::WeakRef<engine::Transform> _animHolder;

    // `size` is the drawn height of the sprite: the length of the holding view.
    void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) override;
};

/*
 * Restarts a hold note's fail effect: the base Run comes first, then the holder is recentred, the
 * sprite's alpha and height are reset, and the clip or the blink begins.
 */
#include "gameplay/effects/HoldNoteTapFailEffectTween.h"

#include "engine/tween/Tweens.h"
#include "gameplay/effects/NoteTapFailEffectTween.h"

void HoldNoteTapFailEffectTween::Run(engine::Vector3 position, float size, bool playAnim, float speed,
                                     const ConfigNote* data) {
    NoteTapEffect::Run(position, size, playAnim, speed, data);
    if (engine::Transform* holder = _animHolder.get()) holder->SetLocalPosition({});
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (sprite) {
        // A blink left from the last run would otherwise overwrite the alpha set next.
        engine::Tweens::Kill(sprite);
        sprite->SetAlpha(NoteTapFailEffectTween::FAIL_ALPHA);
        sprite->SetSize({sprite->size().x, size});
    }
    if (playAnim) {
        NoteTapFailEffectTween::PlayClip(_anim.get());
    } else {
        if (engine::Animator* anim = _anim.get()) anim->SetEnabled(false);
        NoteTapFailEffectTween::Blink(sprite, _duration, _durationMini);
    }
}

/*
 * Resets a reused effect's holder and sprite, then starts either its clip or a blink on top of the
 * base lifetime.
 */
#include "gameplay/effects/NoteTapFailEffectTween.h"

#include <cmath>

#include "engine/tween/Tweens.h"

void NoteTapFailEffectTween::Run(engine::Vector3 position, float size, bool playAnim, float speed,
                                 const ConfigNote* data) {
    NoteTapEffect::Run(position, size, playAnim, speed, data);
    if (engine::Transform* holder = _animHolder.get()) holder->SetLocalPosition({});
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (sprite) {
        // An old blink has to stop even when the clip is played, or it would go on changing the
        // alpha set next.
        engine::Tweens::Kill(sprite);
        sprite->SetAlpha(FAIL_ALPHA);
    }
    if (playAnim) {
        PlayClip(_anim.get());
    } else if (sprite) {
        Blink(sprite, _duration, _durationMini);
    }
}

engine::TweenPtr NoteTapFailEffectTween::Blink(engine::SpriteRenderer* sprite, float duration, float durationMini) {
    if (!sprite) return nullptr;
    engine::Tweens::Kill(sprite);
    if (durationMini <= 0.0f) return nullptr;
    // Rounded up so the legs cover the whole duration: 0.5 / 0.2 = 2.5 gives 3 legs, lasting 0.6.
    // The check above keeps zero out of the division.
    const int loops = static_cast<int>(std::ceil(duration / durationMini));
    return engine::Tweens::Fade(sprite, BLINK_ALPHA, durationMini)->SetLoops(loops, engine::LoopType::Yoyo);
}

void NoteTapFailEffectTween::PlayClip(engine::Animator* anim) {
    if (!anim || !anim->controller() || anim->controller()->states().empty()) return;
    const auto& controller = *anim->controller();
    // Without a named default the first state is played; the empty check above makes front()
    // valid.
    const std::string& state =
        controller.defaultState.empty() ? controller.states().front().name : controller.defaultState;
    anim->SetEnabled(true);
    anim->Play(state, -1, 0.0f);
}

#include "gameplay/effects/NoteTapEffectTween.h"

#include "engine/tween/Tweens.h"

void NoteTapEffectTween::Run(engine::Vector3 position, float size, bool playAnim, float speed,
                             const ConfigNote* data) {
    NoteTapEffect::Run(position, size, playAnim, speed, data);
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (!sprite) return;
    if (_noteBackgroundSequence) _noteBackgroundSequence->Kill();
    sprite->SetAlpha(1.0f);
    _noteBackgroundSequence = engine::Tweens::NewSequence();
    _noteBackgroundSequence->AppendInterval(_livingTime);
    _noteBackgroundSequence->Append(engine::Tweens::Fade(sprite, 0.0f, _fadeoutTime));
}

void NoteTapEffectTween::OnUnused() {
    NoteTapEffect::OnUnused();
    if (_noteBackgroundSequence) _noteBackgroundSequence->Kill();
    _noteBackgroundSequence.reset();
}

void NoteTapEffectTween::OnDestroy() {
    if (_noteBackgroundSequence) _noteBackgroundSequence->Kill();
}

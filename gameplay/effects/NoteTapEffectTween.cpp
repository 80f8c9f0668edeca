/*
 * Shows a sprite at full alpha, holds it, then fades it by hand from a clock that Run restarts.
 * The base class keeps a separate lifetime and decides when the object is deactivated.
 */
#include "gameplay/effects/NoteTapEffectTween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

void NoteTapEffectTween::Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) {
    NoteTapEffect::Run(position, size, playAnim, speed, data);
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (!sprite) return;
    sprite->SetAlpha(1.0f);
    _fadeClock = 0.0f;
    _fading = true;
}

void NoteTapEffectTween::Update() {
    NoteTapEffect::Update();
    // The base update may just have ended the effect through OnUnused, which clears this flag, so
    // it is tested afterwards.
    if (!_fading) return;
    engine::SpriteRenderer* sprite = _spriteRenderer.get();
    if (!sprite) {
        _fading = false;
        return;
    }
    _fadeClock += engine::Time::deltaTime();
    // With a living time of 0.1 and a fade of 0.2, a clock of 0.2 gives a progress of 0.5.
    const float fadeTime = _fadeClock - _livingTime;
    if (fadeTime <= 0.0f) return;
    // The same curve as a fade tween with the default ease.
    const float progress = _fadeoutTime > 0.0f ? std::min(1.0f, fadeTime / _fadeoutTime) : 1.0f;
    sprite->SetAlpha(1.0f - engine::Easing::Evaluate(engine::Ease::Unset, progress));
    if (progress >= 1.0f) _fading = false;
}

void NoteTapEffectTween::OnUnused() {
    NoteTapEffect::OnUnused();
    _fading = false;
}

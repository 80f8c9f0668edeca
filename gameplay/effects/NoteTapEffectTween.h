#pragma once
// The success effect of a tapped note: a flash that stays for `_livingTime`, then fades out
// over `_fadeoutTime`. It is shown for every judged note, so it steps its own fade each frame
// instead of starting a tween: showing it allocates nothing.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/effects/NoteTapEffect.h"

class NoteTapEffectTween : public NoteTapEffect {
public:
    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _spriteRenderer;
    float _livingTime = 0.1f;
    float _fadeoutTime = 0.2f;

    void Run(engine::Vector3 position, float size, bool playAnim, float speed, const ConfigNote* data) override;
    void OnUnused() override;

protected:
    void Update() override;

private:
    float _fadeClock = 0.0f;
    bool _fading = false;
};

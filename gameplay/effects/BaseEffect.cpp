/*
 * Runs a pooled particle effect on a clock: showing it restarts time and particles, and Update
 * deactivates the object once the duration has passed.
 */
#include "gameplay/effects/BaseEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BaseEffect::Show(engine::Vector3 position) {
    transform()->SetPosition(position);
    StartPlaying();
}

void BaseEffect::StartPlaying() {
    _running = true;
    _elapsedTime = 0.0f;
    if (engine::ParticleSystem* particle = _particle.get()) {
        // A pooled effect may come back with the particles of its last use: start clean.
        particle->Stop(true);
        particle->Play();
    }
}

void BaseEffect::OnUse() {
    gameObject()->SetActive(true);
}

void BaseEffect::OnUnused() {
    gameObject()->SetActive(false);
}

void BaseEffect::Update() {
    if (!_running || engine::Time::frameCount() % _INTERVAL != 0) return;
    // One check stands for five frames: at 0.02 s a frame it adds 0.1 s, so a 0.25 s effect ends
    // on the third check.
    _elapsedTime += engine::Time::deltaTime() * _INTERVAL;
    _running = _elapsedTime < _duration;
    if (!_running) OnUnused();
}

/*
 * Places a pooled effect, times it and deactivates it when its duration has passed.
 */
#include "gameplay/effects/NoteTapEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void NoteTapEffect::Run(engine::Vector3 position, float /*size*/, bool /*playAnim*/, float speed,
                        const ConfigNote* /*data*/) {
    _running = true;
    _elapsedTime = 0.0f;
    transform()->SetPosition(position);
    _speed = speed;
}

void NoteTapEffect::OnUnused() {
    gameObject()->SetActive(false);
}

void NoteTapEffect::OnUse() {
    gameObject()->SetActive(true);
}

void NoteTapEffect::Update() {
    if (!_running || engine::Time::frameCount() % _INTERVAL != 0) return;
    // One frame's time stands for all five: at 0.016 s a check adds 0.08, so a 0.5 s effect ends
    // on the seventh check, at 0.56.
    _elapsedTime += engine::Time::deltaTime() * _INTERVAL;
    _running = _elapsedTime < _duration;
    // The call is virtual, so a derived kind's cleanup runs too.
    if (!_running) OnUnused();
}

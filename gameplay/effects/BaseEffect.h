#pragma once
// The base of the particle effects: plays its particle system for `_duration` seconds
// (checked on every fifth frame), then deactivates its object, which returns it to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class BaseEffect : public engine::Component {
public:
    static constexpr int _INTERVAL = 5;

    // Scene values.
    float _duration = 1.0f;
    engine::WeakRef<engine::ParticleSystem> _particle;

    // Plays the effect at a world point.
    virtual void Show(engine::Vector3 position);
    void OnUse();
    void OnUnused();

    bool IsRunning() const { return _running; }

protected:
    void Update() override;
    // Starts the clock and the particles where the effect stands.
    void StartPlaying();

    float _elapsedTime = 0.0f;
    bool _running = false;
};

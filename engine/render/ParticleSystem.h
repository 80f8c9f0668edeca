#pragma once
// A simple particle system: particles born by a rate and by bursts, moving in a straight
// line from the emitter (along its forward within a cone), drawn as quads that face the
// camera, fading out over their life. Simulated in the per-frame hook on scaled time.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;

    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.2f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    float coneAngle = 25.0f;  // spread around the emitter's forward, degrees
    bool worldSpace = true;   // particles stay where they were born when the emitter moves
    bool fadeOut = true;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Velocity over lifetime: units per second added along world z (times the multiplier).
    float velocityZ = 1.0f;
    float velocityZMultiplier = 0.0f;
    SpritePtr sprite;  // drawn texture; null: plain quads
    uint32_t randomSeed = 1;

    void Play();
    // Stops emitting; with `clear`, removes the living particles too.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once.
    void Emit(int count);
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Render(RenderSink& sink) override;

protected:
    void Start() override;
    void Update() override;

private:
    float Random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace engine

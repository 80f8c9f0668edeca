#pragma once
// A simple particle system: particles born by a rate and by bursts, moving in a straight
// line from the emitter (along its forward within a cone), drawn as quads that face the
// camera, fading out over their life. Simulated in the per-frame hook on scaled time.
//
// While frames are not drawn (FrameDrawing), nothing is simulated: the frames' steps and the
// calls that change the particles (Play, Stop, Pause, Clear, Emit) are kept in order and run
// when the particles are next drawn or read (Render, particles(), the state queries), so the
// system then holds what it would have held all along. They run with the settings and the
// emitter's place of that moment. A Stop that clears followed by a Play starts the system
// afresh, so what was kept before it is dropped: a pooled effect that is shown again and again
// keeps little.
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
    void Pause();
    void Clear();
    // Emits `count` particles at once.
    void Emit(int count);
    void Simulate(float seconds);

    bool isPlaying() const { return CaughtUp().playing_ && !paused_; }
    bool isStopped() const { return !CaughtUp().playing_ && particles_.empty(); }
    bool isEmitting() const { return CaughtUp().playing_; }
    int particleCount() const { return static_cast<int>(CaughtUp().particles_.size()); }
    float time() const { return CaughtUp().time_; }
    // Steps and calls kept while frames are not drawn (tests).
    size_t deferredCount() const { return deferred_.size(); }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    const std::vector<Particle>& particles() const { return CaughtUp().particles_; }

    void Render(RenderSink& sink) override;

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr size_t kMaxDeferred = 4096;
    enum class Call : uint8_t { Step, Play, Stop, StopClearing, Pause, Clear, Emit };
    struct Deferred {
        Call call;
        int count;      // steps of `seconds` in a row, or the particles of an Emit
        float seconds;  // a step's delta
    };
    // Keeps a call while frames are not drawn; false when it is to be run now (after the
    // calls kept before it).
    bool Defer(Call call, int count = 1, float seconds = 0);
    // Runs the kept calls, in order.
    void CatchUp();
    const ParticleSystem& CaughtUp() const {
        // Reading the particles brings them up to date; the system itself is never const.
        if (!deferred_.empty()) const_cast<ParticleSystem*>(this)->CatchUp();
        return *this;
    }
    void DoPlay();
    void DoStop(bool clear);
    void DoEmit(int count);
    void Step(float seconds) {
        if (!paused_) Simulate(seconds);
    }
    float Random01();
    std::vector<Deferred> deferred_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace engine

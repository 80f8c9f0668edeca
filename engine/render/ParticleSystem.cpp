/*
 * Simulates particles and draws them as quads facing the camera. While no frame is being drawn,
 * the public calls and the per-frame steps are queued by Defer instead of run; CatchUp replays
 * them in order once drawing is on, or when Render or Simulate needs the current state. The Do
 * methods carry out the work without queueing, and the seeded random numbers make a replay give
 * the same draws as running at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameDrawing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

float ParticleSystem::Random01() {
    // A small LCG: the same seed gives the same effect, in tests and saved frames alike.
    rng_ = rng_ * 1664525u + 1013904223u;
    // With a 32-bit state the shift leaves 24 bits, which a float holds exactly, so the result is
    // at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Start() {
    // Play and Stop both set started_, so an explicit call made before Start wins over
    // playOnAwake.
    if (playOnAwake && !started_) Play();
}

// Returns true when the call was kept for later, and false when the caller must carry it out now.
// In that case older calls have already been run, so the order holds.
bool ParticleSystem::Defer(Call call, int count, float seconds) {
    if (FrameDrawing::on()) {
        CatchUp();
        return false;
    }
    if (call == Call::Step && !deferred_.empty()) {
        Deferred& last = deferred_.back();
        // Equal steps share one entry: 300 frames of the same length become a count of 300. They
        // are replayed one by one, not as one long step, so the result does not change.
        if (last.call == Call::Step && last.seconds == seconds) {
            ++last.count;
            return true;
        }
    }
    // A clearing stop followed by a play leaves nothing of what came before.
    if (call == Call::Play && !deferred_.empty() && deferred_.back().call == Call::StopClearing)
        deferred_.erase(deferred_.begin(), deferred_.end() - 1);
    // Frames of changing lengths make a step each: past a bound the kept calls are run,
    // so that a long run without drawing does not keep growing.
    if (deferred_.size() >= kMaxDeferred) CatchUp();
    deferred_.push_back({call, count, seconds});
    return true;
}

void ParticleSystem::CatchUp() {
    if (deferred_.empty()) return;
    std::vector<Deferred> calls;
    // Simulate calls CatchUp as well; with the list swapped out first, a nested call finds it
    // empty and returns.
    calls.swap(deferred_);
    for (const Deferred& d : calls) {
        switch (d.call) {
            case Call::Step:
                for (int i = 0; i < d.count; ++i) Step(d.seconds);
                break;
            case Call::Play:
                DoPlay();
                break;
            case Call::Stop:
                DoStop(false);
                break;
            case Call::StopClearing:
                DoStop(true);
                break;
            case Call::Pause:
                paused_ = true;
                break;
            case Call::Clear:
                particles_.clear();
                break;
            case Call::Emit:
                DoEmit(d.count);
                break;
        }
    }
    // Nothing is kept while the calls run: the buffer is kept for the next ones.
    calls.clear();
    deferred_.swap(calls);
}

void ParticleSystem::Play() {
    started_ = true;
    if (!Defer(Call::Play)) DoPlay();
}

void ParticleSystem::DoPlay() {
    // Playing again while already playing, paused or not, only resumes: time, debt and random
    // state are reset just when starting from a stop.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
        rng_ = randomSeed;
        // Bursts at time 0 fire as play begins.
        for (const auto& b : bursts)
            if (b.time <= 0) DoEmit(b.count);
    }
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    started_ = true;
    if (!Defer(clear ? Call::StopClearing : Call::Stop)) DoStop(clear);
}

void ParticleSystem::Pause() {
    if (!Defer(Call::Pause)) paused_ = true;
}

void ParticleSystem::Clear() {
    if (!Defer(Call::Clear)) particles_.clear();
}

void ParticleSystem::DoStop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!Defer(Call::Emit, count)) DoEmit(count);
}

void ParticleSystem::DoEmit(int count) {
    Transform* t = transform();
    // World-space particles take the object's position and rotation at birth and then move freely;
    // the others stay in local space until Render applies the matrix.
    Vector3 origin = worldSpace ? t->position() : Vector3{};
    Quaternion rot = worldSpace ? t->rotation() : Quaternion::identity();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The order of these two draws is part of the seeded pattern; swapping them changes every
        // effect.
        float a = coneAngle * Random01(), spin = 360.0f * Random01();
        Vector3 dir = Quaternion::AngleAxis(spin, Vector3::forward()) *
                      (Quaternion::AngleAxis(a, Vector3::right()) * Vector3::forward());
        // The lowest lifetime of 0.01 keeps the division by lifetime in Render away from zero.
        particles_.push_back(
            {origin, rot * dir * startSpeed, startColor, startSize, 0.0f, std::max(0.01f, startLifetime)});
    }
}

void ParticleSystem::Update() {
    // The frame's length is read now because the step may be run in a later frame.
    const float dt = Time::deltaTime();
    if (!Defer(Call::Step, 1, dt)) Step(dt);
}

void ParticleSystem::Simulate(float dt) {
    CatchUp();
    dt *= simulationSpeed;
    if (dt <= 0) return;
    // Old particles move and expire before new ones are emitted, so new ones start at age 0 and
    // can use the room just freed under maxParticles.
    for (auto& p : particles_) {
        p.age += dt;
        p.position += (p.velocity + Vector3{0, 0, velocityZ * velocityZMultiplier}) * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    // After a stop, the particles left still age and vanish, but none are added.
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    // The window excludes its start and includes its end, so a burst on a step boundary fires
    // once. Bursts at time 0 belong to DoPlay.
    for (const auto& b : bursts)
        if (b.time > 0 && before < b.time && b.time <= time_) DoEmit(b.count);
    // Fractions carry over between steps: at rate 10 and dt 0.016 the debt grows by 0.16, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    DoEmit(n);
    if (time_ >= duration) {
        if (loop) {
            // The overshoot is kept: with duration 2, time 2.1 becomes 0.1, and bursts up to 0.1
            // fire for the new round.
            time_ -= duration;
            for (const auto& b : bursts)
                if (b.time <= time_) DoEmit(b.count);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Render(RenderSink& sink) {
    CatchUp();
    if (particles_.empty()) return;
    Texture* tex = sprite ? sprite->texture().get() : nullptr;
    Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    Quaternion cam = sink.cameraRotation();
    Vector3 right = cam * Vector3::right(), up = cam * Vector3::up();
    const Matrix4x4& local = transform()->localToWorldMatrix();
    for (const auto& p : particles_) {
        Color c = ResolveColor(p.color);
        // Alpha falls linearly with age, so at half its lifetime a particle has half its alpha.
        if (fadeOut) c.a *= 1.0f - p.age / p.lifetime;
        if (c.a <= 0) continue;
        Vector3 centre = worldSpace ? p.position : local.MultiplyPoint3x4(p.position);
        Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Corners run top left, top right, bottom right, bottom left as the camera sees them.
        Vector3 corners[4] = {centre - r + u, centre + r + u, centre + r - u, centre - r - u};
        sink.AddQuad(tex, corners, c, uv);
    }
}

}  // namespace engine

/*
 * Runs the program one frame at a time: virtual steps and real-clock frames differ just in the
 * delta they hand to Frame, which fixes the order of all the work. Modules join through one
 * callback list per phase, and Reset empties the world and the queues before it calls the reset
 * hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kPhases = 3;

// One list per phase; a system's id names its phase too (id = list id × kPhases + phase).
std::array<CallbackList<>, kPhases>& Systems() {
    static std::array<CallbackList<>, kPhases> s;
    return s;
}
CallbackList<>& ResetHooks() {
    // Made at first use, so a static in another file can register a hook whichever of the two is
    // initialised first.
    static CallbackList<> h;
    return h;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine& Engine::Get() {
    // Never deleted, so destructors of statics that run at exit can still reach it.
    static Engine* engine = new Engine();
    return *engine;
}

int Engine::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    const int p = static_cast<int>(phase);
    // List id 4 in phase 2 becomes 4 * 3 + 2 = 14; RemoveSystem gets back phase 14 % 3 = 2 and
    // list id 14 / 3 = 4.
    return Systems()[p].Add(std::move(system), order) * kPhases + p;
}

void Engine::RemoveSystem(int id) {
    // A negative id would give a negative remainder and index outside the array.
    if (id <= 0) return;
    Systems()[id % kPhases].Remove(id / kPhases);
}

int Engine::AddResetHook(std::function<void()> hook) {
    return ResetHooks().Add(std::move(hook));
}

void Engine::SetClockMode(ClockMode mode) {
    clockMode_ = mode;
    // Negative means no earlier real frame, so the next one takes 1/60 s instead of the whole gap
    // since the last.
    lastRealTime_ = -1.0;
}

void Engine::RunSystems(FramePhase phase) {
    // A system may add or remove systems: the list defers that to the end of the phase.
    Systems()[static_cast<int>(phase)].Invoke();
}

void Engine::Frame(float unscaledDelta) {
    inFrame_ = true;
    SceneManager::SetInFrame(true);
    Time::Advance(unscaledDelta);
    MainThreadQueue::RunPending();
    RunSystems(FramePhase::EarlyUpdate);
    World& w = World::Get();
    // A component first enabled by an Update hook is queued after this call, so its Start waits
    // for the next frame.
    w.RunStarts();
    w.RunUpdates();
    CoreTicks::AfterUpdate();
    w.RunLateUpdates();
    RunSystems(FramePhase::PostLateUpdate);
    CoreTicks::Timers();
    RunSystems(FramePhase::Render);
    CoreTicks::EndOfFrame();
    w.ProcessDestroyQueue();
    inFrame_ = false;
    SceneManager::SetInFrame(false);
    SceneManager::StepLoads();
}

void Engine::StepFrame(float seconds) {
    Frame(seconds);
}

void Engine::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Frame(seconds);
}

void Engine::StepSeconds(float seconds, float frameSeconds) {
    // With a frame length of zero the clock would never reach the target and the loop would not
    // end.
    if (frameSeconds <= 0) return;
    double target = Time::unscaledTimeAsDouble() + seconds;
    // Small epsilon so that float frame lengths do not add a frame of rounding.
    while (Time::unscaledTimeAsDouble() + 1e-7 < target) Frame(frameSeconds);
}

void Engine::RunRealFrame() {
    double now = SteadySeconds();
    float dt = lastRealTime_ < 0 ? 1.0f / 60.0f : static_cast<float>(now - lastRealTime_);
    lastRealTime_ = now;
    Frame(dt);
}

void Engine::SendPause(bool paused) {
    World::Get().SendApplicationPause(paused);
}
void Engine::SendFocus(bool focused) {
    World::Get().SendApplicationFocus(focused);
}
void Engine::SendQuit() {
    World::Get().SendApplicationQuit();
}

void Engine::Reset() {
    // Goes first because OnDisable and OnDestroy hooks may still post actions or start timers,
    // which the calls below then clear.
    World::Get().DestroyAll();
    SceneManager::Reset();
    CoreTicks::Reset();
    MainThreadQueue::Clear();
    ResetHooks().Invoke();
    Time::Reset();
    quitRequested_ = false;
    lastRealTime_ = -1.0;
}

}  // namespace engine

#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> run;
};

std::vector<System>& Systems() {
    static std::vector<System> s;
    return s;
}
std::map<int, std::function<void()>>& ResetHooks() {
    static std::map<int, std::function<void()>> h;
    return h;
}
int g_nextSystemId = 1;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine& Engine::Get() {
    static Engine* engine = new Engine();
    return *engine;
}

int Engine::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    int id = g_nextSystemId++;
    auto& s = Systems();
    s.push_back({id, phase, order, std::move(system)});
    std::stable_sort(s.begin(), s.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Engine::RemoveSystem(int id) {
    auto& s = Systems();
    s.erase(std::remove_if(s.begin(), s.end(), [id](const System& x) { return x.id == id; }), s.end());
}

int Engine::AddResetHook(std::function<void()> hook) {
    int id = g_nextSystemId++;
    ResetHooks()[id] = std::move(hook);
    return id;
}

void Engine::SetClockMode(ClockMode mode) {
    clockMode_ = mode;
    lastRealTime_ = -1.0;
}

void Engine::RunSystems(FramePhase phase) {
    // Copy: a system may add or remove systems.
    auto& all = Systems();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].phase != phase) continue;
        auto run = all[i].run;
        run();
    }
}

void Engine::Frame(float unscaledDelta) {
    inFrame_ = true;
    SceneManager::SetInFrame(true);
    Time::Advance(unscaledDelta);
    MainThreadQueue::RunPending();
    RunSystems(FramePhase::EarlyUpdate);
    World& w = World::Get();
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
    World::Get().DestroyAll();
    SceneManager::Reset();
    CoreTicks::Reset();
    MainThreadQueue::Clear();
    for (auto& [id, hook] : std::map(ResetHooks())) hook();
    Time::Reset();
    quitRequested_ = false;
    lastRealTime_ = -1.0;
}

}  // namespace engine

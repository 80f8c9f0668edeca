/*
 * Measures the engine's per-frame and messaging overhead: sending to ten listeners, stepping a
 * frame with many idle components, with and without pending timers, and resuming routines. Each
 * benchmark resets the shared engine, builds its objects untimed, then repeats a single Send or
 * StepFrame. Their callbacks do next to nothing, so the figures show the cost of dispatch.
 */
#include <benchmark/benchmark.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"

namespace {

using namespace engine;

// A component with empty per-frame hooks: it stays on the Update and LateUpdate lists.
class Idle : public Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
};

class Target : public Component {
public:
    void Fire() { ++fired; }
    int fired = 0;
};

void BM_MessengerSend10Listeners(benchmark::State& state) {
    Engine::Get().Reset();
    int heard = 0;
    for (int i = 0; i < 10; ++i)
        Messenger::AddListener("ON_CHANGE_STAGE", [&heard](const std::any& p) { heard += PayloadOr<int>(p); });
    for (auto _ : state) {
        // Each send carries 1 to ten listeners, so `heard` grows by 10 per iteration.
        Messenger::Send("ON_CHANGE_STAGE", 1);
    }
    benchmark::DoNotOptimize(heard);
    Engine::Get().Reset();
}
BENCHMARK(BM_MessengerSend10Listeners);

// Goal: under 20 microseconds per frame.
void BM_FrameWith10kTimers1kComponents(benchmark::State& state) {
    Engine::Get().Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject* holder = GameObject::Create("timers");
    int fired = 0;
    for (int i = 0; i < 10000; ++i) {
        // The delays run from 1,000,000 to 1,009,999 seconds, each with its own id. At 1/60 second
        // a frame the first would need about 60 million frames, so the timers stay pending
        // throughout.
        Timers::Set(holder, 1.0e6f + static_cast<float>(i), holder, std::to_string(i), [&fired] { ++fired; });
    }
    Engine::Get().StepFrame(1.0f / 60.0f);  // starts every component
    for (auto _ : state) {
        Engine::Get().StepFrame(1.0f / 60.0f);
    }
    state.counters["pending_timers"] = static_cast<double>(Timers::PendingCount());
    if (fired != 0) state.SkipWithError("a far-future timer fired");
    Engine::Get().Reset();
}
BENCHMARK(BM_FrameWith10kTimers1kComponents)->Unit(benchmark::kMicrosecond);

// The same frame without the timers: what the 10,000 pending timers add is the difference.
void BM_FrameWith1kComponents(benchmark::State& state) {
    Engine::Get().Reset();
    for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Engine::Get().StepFrame(1.0f / 60.0f);
    for (auto _ : state) {
        Engine::Get().StepFrame(1.0f / 60.0f);
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_FrameWith1kComponents)->Unit(benchmark::kMicrosecond);

// Counts one step per resume and never finishes. It keeps only the pointer, so the counter must
// outlive the routine.
Routine Spin(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// One resume of each of `range(0)` routines waiting for the next frame, per iteration.
void BM_RoutineResume(benchmark::State& state) {
    Engine::Get().Reset();
    auto* host = GameObject::Create("host")->AddComponent<Target>();
    int steps = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) StartRoutine(host, Spin(&steps));
    for (auto _ : state) {
        Engine::Get().StepFrame(1.0f / 60.0f);
    }
    // Each frame resumes every routine once, so an item is one resume. With 1000 routines the
    // frame's fixed cost is spread thin; with 1 it dominates the figure.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    benchmark::DoNotOptimize(steps);
    Engine::Get().Reset();
}
BENCHMARK(BM_RoutineResume)->Arg(1)->Arg(1000);

}  // namespace

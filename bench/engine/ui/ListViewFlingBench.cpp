// A fling over the sample scene's 1,000-row list: frames of scrolling with inertia, rows
// recycled as they leave the view. After a warm-up pass over the whole list, a frame must
// make no row objects and allocate nothing; both are reported as counters (and a non-zero
// allocation count fails the run).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/samples/UISample.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc underneath).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using engine::Engine;

// Keeps the list moving: a new fling whenever it has slowed, turning round at either end.
void KeepFlinging(engine::RecycledListView& list, float& direction) {
    engine::ScrollRect* scroll = list.scrollRect();
    float offset = list.scrollOffset();
    float end = 1000.0f * 128.0f;
    if (offset > end - 3000) direction = -1;
    if (offset < 1000) direction = 1;
    if (std::abs(scroll->velocity().y) < 2000) scroll->SetVelocity({0, 9000 * direction});
}

void BM_ListFling(benchmark::State& state) {
    Engine::Get().Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::UISample* sample = engine::UISampleBuilder::Build(1000);
    engine::RecycledListView& list = *sample->list;
    const float dt = 1.0f / 60.0f;
    Engine::Get().StepFrame(dt);

    // Warm-up: the whole list down and back, so that every buffer has its final size.
    float direction = 1;
    list.MovePanelToItemIndex(999, 0);
    Engine::Get().StepFrame(dt);
    list.MovePanelToItemIndex(0, 0);
    for (int i = 0; i < 600; ++i) {
        KeepFlinging(list, direction);
        Engine::Get().StepFrame(dt);
    }

    const int rowsBefore = list.createdRowCount();
    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        KeepFlinging(list, direction);
        Engine::Get().StepFrame(dt);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["rows_made"] = list.createdRowCount() - rowsBefore;
    state.counters["rows_total"] = list.createdRowCount();
    if (allocations != 0 || list.createdRowCount() != rowsBefore)
        state.SkipWithError("a fling frame allocated or made rows after warm-up");
    Engine::Get().Reset();
}
BENCHMARK(BM_ListFling)->Unit(benchmark::kMicrosecond);

}  // namespace

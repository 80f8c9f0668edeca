// Speed of the per-song score set-up and of the spawner's per-frame advance. Every heap
// allocation made while a frame is measured is counted: the advance must allocate nothing
// once the run is prepared.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/SongData.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

namespace {
// Kept out of line so that the compiler does not pair the replaced operators' malloc and
// free against the new and delete expressions it sees.
[[gnu::noinline]] void* Acquire(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Acquire(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
// The standard library's temporary buffers (std::stable_sort) take theirs with the nothrow
// forms: replaced too, so that what they give back to the replaced delete came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Acquire(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Acquire(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace {

// A chart of `count` notes every 0.25 s with a mix of taps, holds, long swipes and switches.
std::vector<ConfigNote> MakeChart(int count) {
    std::vector<ConfigNote> notes(static_cast<size_t>(count));
    const NoteType kinds[] = {NoteType::Tap,     NoteType::Mini,  NoteType::Hold,   NoteType::Left,
                              NoteType::TopHold, NoteType::Stage, NoteType::Switch, NoteType::RightBottom};
    for (int i = 0; i < count; ++i) {
        ConfigNote& n = notes[static_cast<size_t>(i)];
        n.ID = i + 1;
        n.Type = kinds[i % 8];
        n.Lane = i % 3;
        n.PerfectTime = 3.0f + 0.25f * static_cast<float>(i);
        n.AppearTime = n.PerfectTime - 2.5f;
        const int32_t t = static_cast<int32_t>(n.Type);
        n.Duration = (t >= 8 && t <= 18) ? 1.0f : 0.0f;
        if (n.Type == NoteType::Switch)
            n.Switch = {0.0f, n.PerfectTime, n.PerfectTime + 0.5f, 1.0f, n.PerfectTime + 0.5f, n.PerfectTime + 1.0f};
    }
    return notes;
}

void BM_ScoreFormulaInitialize(benchmark::State& state) {
    std::vector<ConfigNote> notes = MakeChart(static_cast<int>(state.range(0)));
    std::vector<ConfigNote*> view;
    for (auto& n : notes) view.push_back(&n);
    for (auto _ : state) {
        ScoreFormulaV2::Initialize(view, 128.0f, Difficulty::Extreme);
        benchmark::DoNotOptimize(ScoreFormulaV2::baseScore());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScoreFormulaInitialize)->Arg(20000);

void BM_SpawnerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr float FRAME = 1.0f / 120.0f;
    engine::Engine::Get().Reset();
    std::vector<ConfigNote> notes = MakeChart(count);
    auto song = std::make_shared<SongData>();
    for (auto& n : notes) song->Notes.push_back(&n);
    const float songLength = notes.back().PerfectTime + 5.0f;

    auto* holder = engine::GameObject::Create("spawner");
    auto* spawner = holder->AddComponent<NotesSpawner>();
    spawner->_settings = std::make_shared<ActionPlaySettings>();

    auto prepare = [&] {
        for (auto& n : notes) {
            n.PerfectTime = 3.0f + 0.25f * static_cast<float>(n.ID - 1);
            n.Finished = false;
            n.Skipped = false;
        }
        spawner->Initialized(song, songLength);
        spawner->Run(0.0f);
    };
    // The preparation allocates (the spawner's note-kind set); counted once to show the counter is live.
    const int64_t setupBefore = g_allocations.load();
    prepare();
    const int64_t setupAllocations = g_allocations.load() - setupBefore;
    float audioTime = 0.0f;
    // Warm-up: a few frames before measuring.
    for (int i = 0; i < 10; ++i) spawner->MyUpdate(audioTime += FRAME);

    int64_t frames = 0;
    int64_t released = 0;
    const int64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        spawner->MyUpdate(audioTime += FRAME);
        released += static_cast<int64_t>(spawner->NewNotesInFrame().size());
        ++frames;
        if (spawner->IsWinGame()) {
            state.PauseTiming();
            const int64_t held = g_allocations.load();
            prepare();
            audioTime = 0.0f;
            // The set-up allocates by design; only frames are counted.
            g_allocations.store(held);
            state.ResumeTiming();
        }
    }
    const int64_t allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_total"] = static_cast<double>(allocations);
    state.counters["setup_allocs"] = static_cast<double>(setupAllocations);
    state.counters["notes_per_frame"] = frames ? static_cast<double>(released) / static_cast<double>(frames) : 0.0;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_SpawnerFrame)->Arg(5000);

}  // namespace

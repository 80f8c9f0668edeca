#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/core/TextCase.h"
#include "bench/CountedMalloc.h"
#include "bench/FullScreenCopy.h"
#include "bench/Percentiles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "screens/songlist/CachedSongList.h"
#include "screens/songlist/SongListView.h"

namespace {

std::vector<std::shared_ptr<CfgSong>> Catalogue(int n) {
    std::vector<std::shared_ptr<CfgSong>> songs;
    songs.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<CfgSong>();
        s->ID = i + 1;
        s->SongName = "Song Title Number " + std::to_string(i) + (i % 7 ? " Ünder" : " Éclat");
        s->Singer = "Singer " + std::to_string(i % 997);
        s->SongNameLowerCase = TextCase::ToLower(s->SongName);
        s->SingerLowerCase = TextCase::ToLower(s->Singer);
        s->Index = i;
        songs.push_back(s);
    }
    return songs;
}

}  // namespace

// One keystroke of a search over 50,000 songs, from the call on the main thread until the
// results are back on it: the worker's matching plus the hand-back through the frame loop.
// Each iteration searches a keyword not in the cache.
static void BM_SearchKeystroke50k(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    auto songs = Catalogue(50000);
    std::vector<std::unique_ptr<SongRowModel>> rows;
    std::vector<SongRowModel*> ptrs;
    std::vector<int32_t> ids;
    for (size_t i = 0; i < songs.size(); ++i) {
        rows.push_back(std::make_unique<SongRowModel>());
        rows.back()->index = static_cast<int>(i);
        rows.back()->songCfg = songs[i];
        ptrs.push_back(rows.back().get());
        ids.push_back(songs[i]->ID);
    }
    auto list = std::make_shared<CachedSongList>(ptrs, false);
    list->UpdateCurrentFilter(ids);
    const char* keys[] = {"s", "so", "son", "song", "ün", "éc", "singer 9", "number 12", "zz", "title"};
    size_t k = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        list->ClearCache();
        const auto start = std::chrono::steady_clock::now();
        auto task = list->Search(keys[k++ % 10]);
        while (!task.IsDone()) {
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, 1.0f / 60);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(task);
    }
    const bench::Percentiles times(std::move(micros));
    if (!times.empty()) state.counters["p99_us"] = times.At(99);
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_SearchKeystroke50k)->Unit(benchmark::kMillisecond);

namespace {

// The home list over 10,000 rows on a 720x1280 screen after a warm-up pass over the whole
// list (every row's texts measured once, the pool of rows full), moved back to its top.
struct WarmList {
    engine::GameObject* canvas;
    engine::ScrollRect* scroll;
    engine::RecycledListView* rows;
    float end;  // the scroll offset near the list's end
};

WarmList WarmList10k() {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    engine::Screen::SetSize(720, 1280);
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    go->AddComponent<engine::Canvas>();
    SongListView* list = SongListView::Build(go->transform(), {0, 0}, {720, 1180}, "List", true);
    engine::Engine::Get().StepFrames(1, 1.0f / 60);
    list->Show(SongListView::Data(Catalogue(10000), true));
    engine::Engine::Get().StepFrames(5, 1.0f / 60);
    WarmList warm{go, list->ScrollRect(), list->ListView(), 10000.0f * 128 - 20000};
    while (warm.rows->scrollOffset() < warm.end) {
        warm.scroll->SetVelocity({0, 6000});
        engine::Engine::Get().StepFrames(1, 1.0f / 60);
    }
    warm.rows->MovePanelToItemIndex(0, 0);
    return warm;
}

}  // namespace

// One frame of a fling over a list of 10,000 rows after a warm-up pass over the whole list
// (every row's texts measured once, the pool of rows full): reports the rows made and the
// heap allocations per frame while measuring, both 0 (a non-zero count fails the run).
static void BM_FlingFrame10k(benchmark::State& state) {
    const WarmList warm = WarmList10k();
    engine::ScrollRect* scroll = warm.scroll;
    engine::RecycledListView* rows = warm.rows;
    const float end = warm.end;
    for (int i = 0; i < 120; ++i) {
        scroll->SetVelocity({0, 6000});
        engine::Engine::Get().StepFrames(1, 1.0f / 60);
    }
    const int created = rows->createdRowCount();
    int64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const int64_t before = bench::g_mallocs.load(std::memory_order_relaxed);
        scroll->SetVelocity({0, 6000});
        engine::Engine::Get().StepFrames(1, 1.0f / 60);
        if (rows->scrollOffset() > end) rows->MovePanelToItemIndex(0, 0);
        allocations += bench::g_mallocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["rows_created"] = rows->createdRowCount() - created;
    if (bench::kCountsMallocs)
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (allocations != 0) state.SkipWithError("a fling frame allocated after warm-up");
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_FlingFrame10k)->Unit(benchmark::kMicrosecond);

// One drawn frame of the home list over 10,000 rows at 720x1280, into the off-screen surface
// as headless frames are drawn: the frame's logic (not timed) and then its drawing (timed).
// The first argument is 0 for the list at rest (every label unchanged since the last frame)
// and 1 for a fling (rows recycled and refilled as they come in, their texts' pictures made as
// they first show). After a warm-up pass over the whole list and two seconds drawn at its top,
// reports the drawing's median and 99th percentile, the heap allocations per drawn frame, the
// labels' text layouts per frame (none at rest: an unchanged label that lays its text out again
// fails the run), and beside them the reference from the same run: one full-screen texture copy
// into a software renderer of the same size, and the drawing's median as a multiple of it.
static void BM_HomeListDrawnFrame10k(benchmark::State& state) {
    const bool fling = state.range(0) != 0;
    constexpr int kWidth = 720, kHeight = 1280;
    engine::RenderPipeline::Start();
    engine::UISystem::EnsureInstalled();
    const WarmList warm = WarmList10k();
    engine::GameObject* go = warm.canvas;
    engine::ScrollRect* scroll = warm.scroll;
    engine::RecycledListView* rows = warm.rows;
    const float end = warm.end;
    // Back at the top, drawn.
    for (int i = 0; i < 120; ++i) {
        if (fling) scroll->SetVelocity({0, 6000});
        engine::Engine::Get().StepFrames(1, 1.0f / 60);
        engine::RenderPipeline::RenderOffscreen(kWidth, kHeight);
    }
    // The list's labels (the pool is full: a frame makes no rows), and how often they laid
    // their drawn text out.
    const std::vector<engine::Label*> labels = go->GetComponentsInChildren<engine::Label>(true);
    const auto layouts = [&labels] {
        int64_t n = 0;
        for (const engine::Label* l : labels) n += l->drawLayoutCount();
        return n;
    };
    const int64_t layoutsBefore = layouts();
    std::vector<double> micros;
    int64_t allocations = 0;
    for (auto _ : state) {
        if (fling) scroll->SetVelocity({0, 6000});
        engine::Engine::Get().StepFrames(1, 1.0f / 60);
        if (rows->scrollOffset() > end) rows->MovePanelToItemIndex(0, 0);
        const int64_t before = bench::g_mallocs.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine::RenderPipeline::RenderOffscreen(kWidth, kHeight));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::g_mallocs.load(std::memory_order_relaxed) - before;
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    const size_t frames = micros.size();
    const int64_t laidOut = layouts() - layoutsBefore;
    if (bench::kCountsMallocs)
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["label_layouts_per_frame"] =
        frames ? static_cast<double>(laidOut) / static_cast<double>(frames) : 0.0;
    const bench::Percentiles times(std::move(micros));
    engine::Engine::Get().Reset();
    if (!times.empty()) {
        state.counters["median_us"] = times.At(50);
        state.counters["p99_us"] = times.At(99);
        const double copy = bench::FullScreenCopyMicros(kWidth, kHeight, static_cast<int>(frames));
        state.counters["copy_us"] = copy;
        if (copy > 0) state.counters["x_copy"] = times.At(50) / copy;
    }
    if (!fling && laidOut != 0) state.SkipWithError("an unchanged label laid its text out again");
}
BENCHMARK(BM_HomeListDrawnFrame10k)
    ->ArgNames({"fling"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Drawing one frame of the real play scene mid-song into the off-screen surface with SDL's
// software renderer (what headless frames and desktops without a GPU driver use): the sample
// song plays with auto play, and from half-way through the song each benchmark iteration
// steps the play one frame (not timed) and draws it (timed). Reports the median and
// 99th-percentile draw time in milliseconds with the triangles and draw calls of a frame and
// how many frames drew the play field's cached texture again. Beside them, the reference: one
// full-screen texture copy into a software renderer of the same size (a plain copy of rows,
// no blending), its median over the same frames, and the frame's median as a multiple of it.
// The third argument is 1 for the frame as the game draws it, 0 for the play field drawn each
// frame without its cached texture (for comparison).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/FullScreenCopy.h"
#include "content/ContentSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UISystem.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/scene/AutoplayRun.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

void BM_PlaySceneDraw(benchmark::State& state) {
    // What the headless host starts at launch: input, audio, the render pipeline and the
    // interface's drawing.
    engine::Input::Start();
    engine::AudioMixer::Get().Start();
    engine::RenderPipeline::Start();
    engine::UISystem::EnsureInstalled();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::RenderPipeline::cacheLayers = state.range(2) != 0;
    engine::Engine::Get().Reset();
    engine::Screen::SetSize(width, height);
    AutoplayOptions options;
    options.songId = 102;
    options.resourcesDir = TOLVA_TEST_RESOURCES;
    options.generatedDir = TOLVA_GENERATED_RESOURCES;
    options.frameSeconds = FRAME;

    std::vector<double> millis;
    int redrawsBefore = 0, redraws = 0;
    bool measured = false;
    std::string error;
    options.onProgress = [&](float time, float length) {
        if (measured || time < length * 0.5f) return;
        measured = true;
        // A few frames first: the off-screen target and the textures' uploads are made.
        for (int i = 0; i < 3; ++i) engine::RenderPipeline::RenderOffscreen(width, height);
        redrawsBefore = engine::RenderPipeline::cachedLayerRedraws();
        for (auto _ : state) {
            engine::Engine::Get().StepFrame(FRAME);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(engine::RenderPipeline::RenderOffscreen(width, height));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            state.SetIterationTime(seconds);
            millis.push_back(seconds * 1000.0);
        }
        redraws = engine::RenderPipeline::cachedLayerRedraws() - redrawsBefore;
    };
    const AutoplayReport report = AutoplayRun::Play(options);
    if (!report.ok) error = report.error.empty() ? "the play failed" : report.error;
    if (!measured && error.empty()) error = "the song never reached its middle";
    state.counters["triangles"] = engine::RenderPipeline::lastTriangleCount();
    state.counters["draws"] = engine::RenderPipeline::lastDrawCount();
    // Frames that drew the play field's texture again.
    state.counters["field_redraws"] = redraws;
    engine::RenderPipeline::cacheLayers = true;
    GlobalSharedData::PlayingSong.reset();
    ContentSettings::Reset();
    engine::Engine::Get().Reset();
    if (!error.empty()) {
        if (!measured) state.SkipWithError(error.c_str());
        return;
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
        const double copy = bench::FullScreenCopyMicros(width, height, static_cast<int>(millis.size())) / 1000.0;
        state.counters["copy_ms"] = copy;
        if (copy > 0) state.counters["x_copy"] = millis[millis.size() / 2] / copy;
    }
}
// 300 frames: five seconds of the song from its middle.
BENCHMARK(BM_PlaySceneDraw)
    ->ArgNames({"w", "h", "cached"})
    ->Args({450, 800, 1})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Args({450, 800, 0})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 0})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The whole game toured headless (AppTour: splash, loading, home, search, preview, a song
// played with auto play, back home) against a tolva-server on loopback, in wall time; and the
// game logic of one frame of the home screen (drawing excluded: a headless frame draws
// nothing), as percentiles over many frames with the song list shown and dragged.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/Percentiles.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"
#include "engine/ui/PointerInput.h"
#include "screens/home/HomeScreens.h"
#include "services/tour/AppTour.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/BackendTestKit.h"

namespace {

using tolva::testing::BackendServer;

constexpr float DT = 1.0f / 60.0f;

void StartEngineOnce() {
    static const bool started = [] {
        engine::Application::StartFacilities();
        return true;
    }();
    (void)started;
}

std::unique_ptr<BackendServer> Backend(const char* name) {
    auto server = std::make_unique<BackendServer>(
        name, [](tolva::server::TolvaServer::Options& o) { o.contentDir = TOLVA_GENERATED_RESOURCES; });
    AppTour::PointGameAt(TOLVA_TEST_RESOURCES, "127.0.0.1", server->port(), tolva::testing::kBackendSecret);
    return server;
}

void BM_TourWallTime(benchmark::State& state) {
    StartEngineOnce();
    engine::Screen::SetSize(720, 1280);
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        auto folder = std::make_unique<engine::ScopedWritableFolder>();
        auto server = Backend("tour-bench");
        ShellApp::UseResources(TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES);
        state.ResumeTiming();

        // No frames written: the tour's own time, not the PNG encoder's.
        const TourReport report = AppTour::Run(TourOptions{});
        frames = report.frames;

        state.PauseTiming();
        if (!report.ok) state.SkipWithError(("tour step " + report.failedStep + ": " + report.error).c_str());
        engine::Engine::Get().Reset();
        server.reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_TourWallTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_HomeFrameGameLogic(benchmark::State& state) {
    StartEngineOnce();
    engine::Screen::SetSize(720, 1280);
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    auto folder = std::make_unique<engine::ScopedWritableFolder>();
    auto server = Backend("home-frame-bench");
    ShellApp::UseResources(TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES);
    // A returning player: home shows the song lists, not the first song choice.
    if (PlayerMe* me = PlayerMe::Instance()) {
        me->LoadModels();
        me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
        me->CommitNow();
    }
    HomeScreens::Register();
    SceneSplash::delayTimeBeforeStartSplashing = 0.0f;
    ShellApp::StartAtSplash();
    auto home = [] {
        return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_HOME && !MySceneManager::OpenOverlay();
    };
    for (int i = 0; i < 60 * 60 && !home(); ++i) {
        engine::Engine::Get().StepFrame(DT);
        if (engine::HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!home()) {
        state.SkipWithError("home was not reached");
        return;
    }
    for (int i = 0; i < 60; ++i) engine::Engine::Get().StepFrame(DT);  // covers and rows settle

    std::vector<double> micros;
    const engine::Vector2 mid{360, 600};
    int64_t frame = 0;
    for (auto _ : state) {
        // Every two seconds a drag down and back through the list, as a player browses.
        if (frame % 120 == 0) engine::PointerInput::Drag(mid, mid + engine::Vector2{0, 500}, 20);
        if (frame % 120 == 60) engine::PointerInput::Drag(mid + engine::Vector2{0, 500}, mid, 20);
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Get().StepFrame(DT);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++frame;
    }
    const bench::Percentiles times(std::move(micros));
    state.counters["p50_us"] = times.At(50);
    state.counters["p99_us"] = times.At(99);
    state.counters["max_us"] = times.Max();
    SceneSplash::delayTimeBeforeStartSplashing = 1.0f;
    engine::Engine::Get().Reset();
    server.reset();
    folder.reset();
}
BENCHMARK(BM_HomeFrameGameLogic)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

// Real time from the app's start at the splash to home, headless on the virtual clock, with
// the backend and the live song list on a loopback socket that resets every connection, never
// answers, or answers a byte at a time: the start must not wait on the backend for long (the
// song list's start-up limit is 3 s of real time, then the game goes on offline). Goal: each
// under 5 s (it took about a minute when the list was tried again and again at start-up).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/BadSocket.h"

namespace {

using tolva::testing::BadSocket;

void BM_StartToHomeWithADeadBackend(benchmark::State& state) {
    static const bool started = [] {
        engine::Application::StartFacilities();
        return true;
    }();
    (void)started;
    const auto mode = static_cast<BadSocket::Mode>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        auto folder = std::make_unique<engine::ScopedWritableFolder>();
        auto socket = std::make_unique<BadSocket>(mode);
        tolva::testing::PointGameAndSongListAt(socket->port());
        OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
        state.ResumeTiming();

        ShellApp::UseResources(TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES);
        ShellApp::StartAtSplash();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (
            (engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_HOME || MySceneManager::OpenOverlay()) &&
            std::chrono::steady_clock::now() < until) {
            engine::Engine::Get().StepFrame(1.0f / 60.0f);
            if (engine::HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }

        state.PauseTiming();
        if (engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_HOME)
            state.SkipWithError("home was not reached");
        engine::Engine::Get().Reset();
        socket.reset();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHomeWithADeadBackend)
    ->ArgName("reset0_silent1_slow2")
    ->Arg(static_cast<int>(BadSocket::Mode::Reset))
    ->Arg(static_cast<int>(BadSocket::Mode::Silent))
    ->Arg(static_cast<int>(BadSocket::Mode::Slow))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

// Wall time from the app's start at the splash to the first frame of "scene_home", headless on
// the virtual clock, on the embedded catalogue (nothing listens on the backend's port), with
// the splash's shortest time on screen set to 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "base/settings/BuildSettingsAsset.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ShellApp.h"

namespace {

// Runs after the engine's reset and before the services are installed, in every iteration, so each
// start begins with these settings in place.
void PointBackendAtNothing() {
    BuildSettingsAsset asset;
    asset.environment = Environment::Local;
    asset.apiSettings[0].serverAddress = "127.0.0.1";
    asset.apiSettings[0].serverPort = "1";
    asset.apiSettings[0].tokenSecret = "bench";
    BuildSettingsAsset::Set(asset);
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    // A function-local static is initialised once per process, so the facilities start only once
    // even if the benchmark function is called again.
    static const bool started = [] {
        engine::Application::StartFacilities();
        return true;
    }();
    (void)started;
    // This is a static shared with whatever else runs in the process, hence the 1.0f put back at
    // the end.
    SceneSplash::delayTimeBeforeStartSplashing = 0.0f;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        auto folder = std::make_unique<engine::ScopedWritableFolder>();
        PointBackendAtNothing();
        OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
        state.ResumeTiming();

        ShellApp::UseResources(TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES);
        ShellApp::StartAtSplash();
        int64_t n = 0;
        // The limit of 3,600 frames is 60 s of virtual time at 60 frames per second; it ends the
        // loop if home never comes up.
        while (engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_HOME && n < 60 * 60) {
            engine::Engine::Get().StepFrame(1.0f / 60.0f);
            ++n;
        }
        frames = n;

        state.PauseTiming();
        // The loop also ends at its frame limit, so the scene is checked again to tell a real
        // arrival from running out of frames.
        if (engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_HOME)
            state.SkipWithError("home was not reached");
        // The engine is reset while the writable folder still exists; only then is the folder
        // released.
        engine::Engine::Get().Reset();
        folder.reset();
        state.ResumeTiming();
    }
    // The count is that of the last iteration, not a sum or an average over the five.
    state.counters["frames"] = static_cast<double>(frames);
    SceneSplash::delayTimeBeforeStartSplashing = 1.0f;
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

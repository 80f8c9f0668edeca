// The autoplay run of the longest sample song as fast as it can, through the real play
// scene: how many times faster than real time it plays (goal: at least 1,000) and the
// process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "content/ContentSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "gameplay/scene/AutoplayRun.h"

namespace {

// The sample song with the longest audio.
int32_t LongestSongId() {
    int32_t best = 0;
    float bestLength = 0.0f;
    for (int32_t id : AutoplayRun::CatalogueSongIds(TOLVA_TEST_RESOURCES)) {
        auto clip =
            engine::AudioClip::Load(std::string(TOLVA_GENERATED_RESOURCES) + "/Songs/" + std::to_string(id) + ".ogg");
        if (clip && clip->length() > bestLength) best = id, bestLength = clip->length();
    }
    return best;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_AutoplayLongestSong(benchmark::State& state) {
    static const int32_t songId = LongestSongId();
    AutoplayOptions options;
    options.songId = songId;
    options.resourcesDir = TOLVA_TEST_RESOURCES;
    options.generatedDir = TOLVA_GENERATED_RESOURCES;
    double songSeconds = 0.0, wallSeconds = 0.0;
    // What the headless host starts before a play.
    engine::Input::Start();
    engine::AudioMixer::Get().Start();
    for (auto _ : state) {
        engine::Engine::Get().Reset();
        const auto start = std::chrono::steady_clock::now();
        const AutoplayReport report = AutoplayRun::Play(options);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!report.ok) {
            state.SkipWithError(report.error.c_str());
            break;
        }
        songSeconds += report.seconds;
        benchmark::DoNotOptimize(report.score);
    }
    engine::Engine::Get().Reset();
    ContentSettings::Reset();
    state.counters["songId"] = songId;
    state.counters["timesRealTime"] = wallSeconds > 0.0 ? songSeconds / wallSeconds : 0.0;
    state.counters["peakRssMB"] = PeakRssMegabytes();
}
BENCHMARK(BM_AutoplayLongestSong)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

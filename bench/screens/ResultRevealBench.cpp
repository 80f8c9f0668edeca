#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "bench/Percentiles.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "gameplay/play/rules/EndGameFormula.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/result/DialogResult.h"
#include "screens/result/ResultDialogs.h"

namespace {

std::shared_ptr<CfgSong> Song(int id) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->SongName = "Golden Hour " + std::to_string(id);
    song->Singer = "Orchestra Nova";
    song->Difficulty = Difficulty::Normal;
    return song;
}

}  // namespace

// The game logic of each frame of the result reveal (drawing excluded: the headless frame
// loop draws nothing): the result page with ten recommended songs opens, and the reveal runs
// its ring, stars, score, medal, new-best badge and closing move at 60 frames a second until
// the page closes. Each iteration is one whole reveal; p99_us is over all its frames.
static void BM_ResultRevealFrame(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    engine::Screen::SetSize(1080, 1920);
    GameDialogs::Register();
    GameDialogs::Ensure();
    DialogResult::Data data;
    data.cfgSong = Song(1);
    data.stat.songId = 1;
    data.stat.score = 49000;
    data.stat.stage = 5;
    data.stat.prize = EndGameFormula::CalculatePrize(Difficulty::Normal, data.stat.score);
    data.isBestScore = true;
    data.nextSong = Song(2);
    for (int i = 0; i < 10; ++i) data.recommendSongs.push_back(Song(100 + i));

    std::vector<double> micros;
    int64_t frames = 0;
    for (auto _ : state) {
        UIManager::ShowDialog(UIDialogName::DialogResult, data);
        for (int i = 0; i < 60 * 20 && !ResultDialogs::IsRevealDone(); ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Get().StepFrame(1.0f / 60.0f);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            ++frames;
        }
        if (!ResultDialogs::IsRevealDone()) state.SkipWithError("the reveal did not end");
        UIManager::HideAllDialog();
        engine::Engine::Get().StepFrames(3, 1.0f / 60.0f);
    }
    const bench::Percentiles times(std::move(micros));
    if (!times.empty()) {
        state.counters["median_us"] = times.At(50);
        state.counters["p99_us"] = times.At(99);
        state.counters["max_us"] = times.Max();
    }
    state.counters["frames_per_reveal"] =
        state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0.0;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_ResultRevealFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

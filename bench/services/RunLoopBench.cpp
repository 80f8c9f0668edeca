// A frame of the play scene's run loop at 120 frames per second over a dense 5,000-note
// chart: the spawner, the note views (about 40 on screen) and the touch input polling the
// scripted perfect taps, with the whole scene around them (HUD, stage theming, background
// themes, the spectrum bars and their sampler); and the same over a chart dense in
// lane-switch notes. Reports the median and 99th-percentile frame time and the heap
// allocations per frame after warm-up, which must be zero. RunLoopFrameDrawsNothing is the
// first frame as a process that draws nothing runs it (the headless autoplay): the spectrum
// is not read and views skip what only changes their look.
//
// The play reaches the rest of the game through its seams: they are installed as a run of
// the game installs them (app/tolva/RunRoots.cpp), so every call lands where it does in the
// game, never on a stand-in. The benchmark sits with the services for that.
//
// The executable's operator new is already replaced by another suite of this folder, so the
// allocations are counted one level lower, at malloc (bench/CountedMalloc.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "bench/CountedMalloc.h"
#include "bench/Percentiles.h"
#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/SongData.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/tutorial/TapToStart.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "shell/PlayerMeProgress.h"

namespace {

constexpr float FRAME = 1.0f / 120.0f;
constexpr int NOTES = 5000;
// 16 notes a second keep about 40 views between the appear point and the perfect line.
constexpr float SPACING = 1.0f / 16.0f;
constexpr float FIRST = 3.0f;

// What a run of the game puts in place before its play (app/tolva/RunRoots.cpp), for the life
// of the object: every seam as the game fills it, the game's dialogs, and the player's records,
// loaded from a writable folder of the benchmark's own. The online start-up is left out: it
// asks a backend for the time and the player's cloud copy, which a play never waits for.
class GameRoot {
public:
    GameRoot() {
        OnlineServices::Install("benchmark", &ScreenPlayDialogs::Shared());
        GameDialogs::Register();
        GameDialogs::Ensure();
        PlayerMeProgress::LoadRecords();
    }

private:
    engine::ScopedWritableFolder _folder;
};

// Plays `song` in a freshly built play scene with a scripted touch on every note, held for
// `hold(note)` seconds, warms up for `warmSeconds`, then steps and measures one frame per
// benchmark iteration: the median and 99th-percentile frame time, the heap allocations per
// frame and the note views on screen.
void MeasurePlay(benchmark::State& state, const std::shared_ptr<SongData>& song, float length, float warmSeconds,
                 double (*hold)(const ConfigNote&)) {
    const GameRoot root;
    GameplayScene scene = GameplaySceneBuilder::Build();
    auto cfg = std::make_shared<CfgSong>();
    cfg->Bpm = 128, cfg->Difficulty = Difficulty::Hard;
    cfg->Speed1 = cfg->Speed2 = cfg->Speed3 = cfg->Speed4 = cfg->Speed5 = 100;
    song->Music = engine::AudioClip::Create("bench", static_cast<int>(length * 8000), 1, 8000);
    auto session = std::make_shared<PlaySession>(cfg, false, false, false, false);

    scene.runTime->Initialized(cfg, song, session);
    scene.runTime->Run();
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (ConfigNote* n : song->Notes) {
        const engine::Vector3 s = scene.camera->WorldToScreenPoint({NoteViewsManager::LaneX[n->Lane], 0.0f, 0.0f});
        engine::ScriptedInput::Tap(start + n->PerfectTime, {s.x, s.y}, hold(*n));
    }

    // Warm-up: the pools of views, segments and effects reach their working size, the lists
    // their capacity and the background themes are loaded.
    const int warmFrames = static_cast<int>(warmSeconds / FRAME);
    // The player taps the start prompt as soon as it takes a tap, as in the game: the prompt and
    // the song intro card it would open go, so the frames measured are the running play's.
    bool promptTapped = false;
    for (int i = 0; i < warmFrames; ++i) {
        engine::Engine::Get().StepFrame(FRAME);
        if (promptTapped) continue;
        if (TapToStart* prompt = engine::World::Get().FindObjectOfType<TapToStart>();
            prompt && prompt->Interactable()) {
            prompt->OnSelectMe();
            promptTapped = true;
        }
    }
    if (!promptTapped || engine::World::Get().FindObjectOfType<TapToStart>(true) ||
        UIManager::IsDialogShowing(UIDialogName::DialogSongIntro)) {
        state.SkipWithError("the start prompt or its song intro is still there after the warm-up");
        engine::ScriptedInput::Clear();
        engine::Engine::Get().Reset();
        return;
    }

    // What the start of the play gave the player's records (its counters, the prompt's funnel
    // event) is written by the storage worker during the warm-up, not beside a measured frame,
    // whose allocations the counter would take for the frame's own.
    engine::StoredSettings::Flush();
    engine::WorkerPool::Shared().WaitIdle();

    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t allocations = 0;
    size_t activeSum = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!scene.runTime->IsRunning()) {
            state.SkipWithError("song ended before the measurement did");
            break;
        }
        const int64_t before = bench::g_mallocs.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::Get().StepFrame(FRAME);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::g_mallocs.load(std::memory_order_relaxed) - before;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        activeSum += scene.noteViews->ActiveNotes().size();
        ++frames;
    }
    const bench::Percentiles times(std::move(micros));
    if (!times.empty()) {
        state.counters["median_us"] = times.At(50);
        state.counters["p99_us"] = times.At(99);
    }
    if (bench::kCountsMallocs)
        state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["active_views"] = frames ? static_cast<double>(activeSum) / frames : 0.0;
    engine::ScriptedInput::Clear();
    engine::Engine::Get().Reset();
}

void RunLoopFrame(benchmark::State& state, bool drawsNothing) {
    // What the headless host starts before a play.
    engine::Input::Start();
    engine::AudioMixer::Get().Start();
    engine::Engine::Get().Reset();
    // Both go back to their defaults with the engine's reset at the end.
    SpectrumKernel::reading = !drawsNothing;
    GameStaticFlag::DrawsNothing = drawsNothing;

    auto song = std::make_shared<SongData>();
    std::deque<ConfigNote> notes;
    const NoteType kinds[] = {NoteType::Tap, NoteType::Mini, NoteType::Tap, NoteType::Tap};
    for (int i = 0; i < NOTES; ++i) {
        ConfigNote& n = notes.emplace_back();
        n.ID = i + 1;
        n.Type = kinds[i % 4];
        n.Lane = (i * 7) % 3;
        n.PerfectTime = FIRST + i * SPACING;
        n.AppearTime = n.PerfectTime - 2.5f;
        song->Notes.push_back(&n);
    }
    MeasurePlay(state, song, FIRST + NOTES * SPACING + 4.0f, FIRST + 4.0f, [](const ConfigNote&) { return 0.02; });
}
void RunLoopFrameDrawn(benchmark::State& state) {
    RunLoopFrame(state, false);
}
void RunLoopFrameDrawsNothing(benchmark::State& state) {
    RunLoopFrame(state, true);
}
// About 4 minutes of the song, at 120 frames per second.
BENCHMARK(RunLoopFrameDrawn)->Name("RunLoopFrame")->Iterations(28000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunLoopFrameDrawsNothing)->Iterations(28000)->Unit(benchmark::kMicrosecond);

// The same frame over a chart dense in lane-switch notes: every quarter second a multi-lane
// note over three lanes, a tap, a single-change note and a two-lane note with rests, held by
// scripted touches for their whole length, so that about ten switch notes with their segment
// chains and holding views are on screen at once.
void RunLoopFrameSwitchDense(benchmark::State& state) {
    engine::Engine::Get().Reset();

    auto song = std::make_shared<SongData>();
    std::deque<ConfigNote> notes;
    constexpr int SWITCH_NOTES = 2400;
    constexpr float SWITCH_SPACING = 0.25f;
    for (int i = 0; i < SWITCH_NOTES; ++i) {
        ConfigNote& n = notes.emplace_back();
        n.ID = i + 1;
        n.Lane = (i * 2) % 3;
        n.PerfectTime = FIRST + i * SWITCH_SPACING;
        n.AppearTime = n.PerfectTime - 2.5f;
        const float t = n.PerfectTime;
        const float a = static_cast<float>(n.Lane), b = static_cast<float>((n.Lane + 1) % 3),
                    c = static_cast<float>((n.Lane + 2) % 3);
        switch (i % 4) {
            case 0:  // three lanes, back to back
                n.Type = NoteType::Switch;
                n.Switch = {a, t, t + 0.2f, b, t + 0.3f, t + 0.3f, c, t + 0.4f, t + 0.6f};
                n.Duration = n.OriginalDuration = 0.6f;
                break;
            case 2:  // one change, no rests: the single-change view
                n.Type = NoteType::Switch;
                n.Switch = {a, t, t, b, t, t};
                n.Duration = n.OriginalDuration = 0.3f;
                break;
            case 3:  // two lanes with rests
                n.Type = NoteType::Switch;
                n.Switch = {a, t, t + 0.15f, c, t + 0.3f, t + 0.45f};
                n.Duration = n.OriginalDuration = 0.45f;
                break;
            default:
                n.Type = NoteType::Tap;
                break;
        }
        if (!n.Switch.empty()) n.EndLane = static_cast<int32_t>(n.Switch[n.Switch.size() - 3]);
        song->Notes.push_back(&n);
    }
    MeasurePlay(state, song, FIRST + SWITCH_NOTES * SWITCH_SPACING + 4.0f, FIRST + 20.0f,
                [](const ConfigNote& n) { return n.IsSwitch() ? n.Duration + 0.05 : 0.02; });
}
// About 9 minutes of the chart's 10, at 120 frames per second.
BENCHMARK(RunLoopFrameSwitchDense)->Iterations(64000)->Unit(benchmark::kMicrosecond);

}  // namespace

// tolva: the game. In a window when a display is there, or headless:
//   tolva --headless [--frames N] [--dt SECONDS]
//   tolva --headless --autoplay [--song ID] [--rate R] [--first-generation-switch-views]
//   tolva [--song ID]          (in a window: play that song by touch, mouse or keyboard)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "gameplay/AutoplayRun.h"
#include "gameplay/WindowPlay.h"
#include "gameplay/seams/PlaySeams.h"
#include "services/OnlineServices.h"
#include "shell/PlayerMeProgress.h"
#include "shell/ShellStartup.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: tolva [--headless] [--frames N] [--dt SECONDS] [--autoplay] [--song ID] [--rate R]\n"
                 "  --headless     run without a window on the virtual clock\n"
                 "  --frames N     headless: frames to run (default 600)\n"
                 "  --dt SECONDS   headless: length of one frame (default 1/60)\n"
                 "  --autoplay     headless: play a song with auto play and print its result as JSON\n"
                 "  --song ID      the embedded song to play (default: the first that is not a tutorial)\n"
                 "  --rate R       autoplay: run the clock R times faster than real time (default: as fast\n"
                 "                 as it can)\n"
                 "  --first-generation-switch-views\n"
                 "                 development: draw lane-switch notes with the first generation of views\n");
}

bool ParsePositive(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out > 0;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

bool progressShown = false;

// A progress bar on standard error, redrawn when it changes.
void DrawProgress(float time, float length) {
    static int lastCells = -1;
    progressShown = true;
    constexpr int CELLS = 40;
    const float rate = length > 0.0f ? std::min(1.0f, std::max(0.0f, time / length)) : 0.0f;
    const int cells = static_cast<int>(rate * CELLS);
    if (cells == lastCells) return;
    lastCells = cells;
    std::string bar(static_cast<size_t>(cells), '#');
    bar.resize(CELLS, '.');
    std::fprintf(stderr, "\r[%s] %3d%% %6.1f / %.1f s", bar.c_str(), static_cast<int>(rate * 100.0f), time, length);
}

int RunAutoplay(AutoplayOptions options) {
    // The result goes into the player's records in the writable folder.
    ShellStartup::Start();
    options.records = &PlayerMeProgress::Shared();
    const AutoplayReport report = AutoplayRun::Play(options);
    // The song ends after its last note, a little before its clip does: the bar closes full.
    if (progressShown && report.ok) DrawProgress(report.seconds, report.seconds);
    if (progressShown) std::fprintf(stderr, "\n");
    if (!report.ok) {
        std::fprintf(stderr, "tolva: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("%s\n", AutoplayRun::ToJson(report).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The backend client and the analytics seams of the layers below.
    OnlineServices::Install();
    engine::AppOptions options;
    options.frames = 600;
    bool autoplay = false;
    AutoplayOptions play;
    play.resourcesDir = EnvOr("TOLVA_RESOURCES", TOLVA_APP_RESOURCES);
    play.generatedDir = EnvOr("TOLVA_GENERATED_RESOURCES", TOLVA_APP_GENERATED_RESOURCES);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        double v = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            options.frames = static_cast<int>(v);
            ++i;
        } else if (arg == "--dt" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            options.frameSeconds = static_cast<float>(v);
            ++i;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--song" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            play.songId = static_cast<int>(v);
            ++i;
        } else if (arg == "--rate" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            play.rate = v;
            ++i;
        } else if (arg == "--first-generation-switch-views") {
            play.firstGenerationSwitchViews = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "tolva: unknown or incomplete argument '%s'\n", arg.c_str());
            Usage();
            return 1;
        }
    }
    if (!options.headless && !engine::Application::DisplayAvailable()) {
        std::fprintf(stderr, "tolva: no display found, running headless\n");
        options.headless = true;
    }
    if (autoplay) {
        if (!options.headless) std::fprintf(stderr, "tolva: --autoplay runs headless\n");
        play.frameSeconds = options.frameSeconds;
        play.onProgress = DrawProgress;
        // The headless host, with the play stepping its own frames.
        options.headless = true;
        return engine::Application::Run(options, {}, [&play] { return RunAutoplay(play); });
    }
    if (!options.headless) {
        // A person plays the song (by default the first that is not a tutorial), starting at
        // the start prompt.
        options.frames = -1;
        int status = 0;
        // Until the dialogs and the home screen are in the game, the window's own way forward:
        // the result line and another go, the resume prompt for a pause, the end of the app.
        WindowPlay window(play);
        PlaySeamsScope seams(window.Seams());
        const int code = engine::Application::Run(options, [&window, &status] {
            ShellStartup::Start();
            OnlineServices::StartUp();
            std::string error;
            if (!window.LoadSong(error)) {
                std::fprintf(stderr, "tolva: %s\n", error.c_str());
                status = 1;
                engine::Engine::Get().RequestQuit();
            }
        });
        return status ? status : code;
    }
    // Headless without autoplay: the frame loop on an empty scene, for a quick check of the engine.
    return engine::Application::Run(options, [] {
        engine::SceneManager::RegisterScene("scene_empty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("scene_empty");
    });
}

#pragma once
// The application: start-up, the main loop and its two backends (engine/app/Host.h).
//
// Run picks the host once, from the options: windowed (an SDL window, portrait 9:16,
// resizable; frames on the real clock until the window is closed, paced as FramePacing says)
// or headless (no window and no sound card; frames on the virtual clock for a given count or
// until something asks to quit). It then starts every engine facility explicitly, in one
// known order (StartFacilities), runs the caller's start-up and the host's frame loop.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/HostWindow.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;                    // headless: frames to run; -1 until quit is requested
    float frameSeconds = 1.0f / 60.0f;  // headless frame length
    std::string title = "Tolva";
    int windowWidth = 450;
    int windowHeight = 800;
};

class Application {
public:
    // Runs the loop; returns the process exit code. With `loop`, that runs in place of the
    // host's frame loop (a headless autoplay steps its own frames) and gives the exit code.
    static int Run(const AppOptions& options, const std::function<void()>& startUp,
                   const std::function<int()>& loop = {});

    // Starts the engine's facilities, in this order: input (the per-frame poll and the SDL
    // touch, mouse and key source), audio (the mixer on `device`; null: a virtual device),
    // HTTP (libcurl and its per-frame poll), rendering (the Render-phase draw into the host
    // window, the screenshot key) and the UI's per-frame systems. Each start happens once;
    // a later call only changes the audio device when one is given. The hosts call it;
    // tests that stand in for a host call it too.
    static void StartFacilities(std::unique_ptr<AudioDevice> device = nullptr);

    // Whether a display can be opened (DISPLAY / WAYLAND_DISPLAY set and SDL video works).
    static bool DisplayAvailable();

    // How long to wait before the next frame starts, `elapsed` seconds after the last one
    // started: nothing under vsync, else what is left of the target frame's length (the
    // display's refresh rate, else 60 Hz, when the target is the platform default).
    static double FrameWaitSeconds(const FramePacing& pacing, int displayRefreshRate, double elapsed);
};

}  // namespace engine

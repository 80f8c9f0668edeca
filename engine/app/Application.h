#pragma once
// The application: start-up, the main loop and its two backends.
//
// Windowed: an SDL window (portrait 9:16, resizable); frames run on the real clock until the
// window is closed, paced as FramePacing says. Headless: no window and no sound card; frames
// run on the virtual clock for a given count or until something asks to quit.
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;                    // headless: frames to run; -1 until quit is requested
    float frameSeconds = 1.0f / 60.0f;  // headless frame length
    std::string title = "Tolva";
    int windowWidth = 450;
    int windowHeight = 800;
};

// How the windowed loop paces itself. The values belong to the platform layer's application
// control (engine/platform/AppControl.h), which installs itself as the source when it is first
// used; the defaults here are its defaults.
struct FramePacing {
    int targetFrameRate = -1;      // frames per second when vsync is off; -1: the display's refresh rate
    int vSyncCount = 1;            // 0: off; any other value: wait for every vertical blank
    bool runInBackground = false;  // keep running frames while the window is minimised or hidden
};

class Application {
public:
    // Runs the loop; returns the process exit code.
    static int Run(const AppOptions& options, const std::function<void()>& startUp);

    static bool IsHeadless() { return headless_; }
    // The windowed backend's window and renderer; null when headless.
    static SDL_Window* Window() { return window_; }
    static SDL_Renderer* Renderer() { return renderer_; }
    // Whether a display can be opened (DISPLAY / WAYLAND_DISPLAY set and SDL video works).
    static bool DisplayAvailable();

    // Called once per windowed frame after the Render phase, before the frame is presented.
    static int AddPresentHook(std::function<void()> hook);

    static void SetFramePacingSource(std::function<FramePacing()> source);
    static FramePacing CurrentFramePacing();
    // How long to wait before the next frame starts, `elapsed` seconds after the last one
    // started: nothing under vsync, else what is left of the target frame's length (the
    // display's refresh rate, else 60 Hz, when the target is the platform default).
    static double FrameWaitSeconds(const FramePacing& pacing, int displayRefreshRate, double elapsed);

private:
    static int RunHeadless(const AppOptions& options);
    static int RunWindowed(const AppOptions& options);
    static inline bool headless_ = true;
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine

#pragma once
// What the application host (engine/app) tells the modules below it about the window: the
// SDL window and renderer it opened, the hooks that run just before a frame is shown, and
// where the window's frame pacing comes from. The host fills it once at start; under a
// headless host (and in tests) there is no window and both pointers are null.
//
// Modules read these facts instead of asking the application what kind of run this is, so
// that headless and windowed differ only in the host.
#include <functional>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// How the windowed loop paces itself. The values belong to the platform layer's application
// control (engine/platform/AppControl.h), which installs itself as the source when it is first
// used; the defaults here are its defaults.
struct FramePacing {
    int targetFrameRate = -1;      // frames per second when vsync is off; -1: the display's refresh rate
    int vSyncCount = 1;            // 0: off; any other value: wait for every vertical blank
    bool runInBackground = false;  // keep running frames while the window is minimised or hidden
    bool keepScreenOn = false;     // the screen saver stays off while the game runs
};

class HostWindow {
public:
    // The windowed host's window and renderer; null when headless.
    static SDL_Window* window();
    static SDL_Renderer* renderer();
    static bool open() { return window() != nullptr; }
    // The host, when it opens or closes its window.
    static void Set(SDL_Window* window, SDL_Renderer* renderer);

    // Called once per windowed frame after the Render phase, before the frame is presented.
    static int AddPresentHook(std::function<void()> hook);
    static void RemovePresentHook(int id);
    static void RunPresentHooks();

    static void SetFramePacingSource(std::function<FramePacing()> source);
    static FramePacing CurrentFramePacing();
};

}  // namespace engine

#pragma once
// Application control: frame rate, vertical sync, running in the background, screen sleep
// and the rendering resolution. The values are kept here; the windowed backend reads them
// through the host window's frame pacing source, which the first use of this class installs (the
// target frame rate paces the loop when vsync is off, vsync switches the renderer's vertical
// sync on or off, without running in the background a minimised window runs no frames, and a
// screen that never sleeps keeps the system's screen saver off).
// Headless runs only keep them.
namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class AppControl {
public:
    // -1: the platform's default (the display's refresh rate on this build).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // 0: off; 1: every vertical blank.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int seconds);

    // The display's own mode, whatever the rendering resolution (Screen size, dpi and
    // refresh rate at start).
    static Resolution currentResolution();
    // Sets the rendering resolution: the Screen takes the new size (the dpi scales with it),
    // the display's mode stays.
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();

    static void ResetToDefaults();
};

}  // namespace engine

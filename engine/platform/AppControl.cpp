/*
 * Keeps the pacing, sleep and resolution settings in one state object that each accessor reaches
 * through State(). The first access hooks the engine's reset and hands HostWindow a callback, so
 * the window loop pulls the current values and setters push nothing to it. Only the resolution
 * goes outward, to Screen, and the display's own mode is captured before that so it can still be
 * reported.
 */
#include "engine/platform/AppControl.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/HostWindow.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

struct ControlState {
    int targetFrameRate = -1;
    int vSync = 1;
    bool runInBackground = false;
    int sleepTimeout = AppControl::kSystemSetting;
    bool fullScreen = true;
    std::optional<Resolution> display;  // taken from the Screen at first use
    float displayDpi = 0;
};

ControlState& State() {
    static ControlState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddResetHook([] { AppControl::ResetToDefaults(); });
        // The windowed loop reads its pacing from here from now on (its defaults are ours
        // until then).
        HostWindow::SetFramePacingSource([] {
            const ControlState& s = State();
            return FramePacing{s.targetFrameRate, s.vSync, s.runInBackground,
                               s.sleepTimeout == AppControl::kNeverSleep};
        });
    }
    // Screen holds the rendering size after SetResolution, so the display's mode has to be
    // captured ahead of it. A reset empties the field, and the next access captures Screen again.
    if (!state.display) {
        state.display = Resolution{Screen::width(), Screen::height(), Screen::refreshRate()};
        state.displayDpi = Screen::dpi();
    }
    return state;
}

}  // namespace

int AppControl::targetFrameRate() {
    return State().targetFrameRate;
}
void AppControl::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}
int AppControl::vSyncCount() {
    return State().vSync;
}
void AppControl::SetVSyncCount(int count) {
    State().vSync = count < 0 ? 0 : count;
}
bool AppControl::runInBackground() {
    return State().runInBackground;
}
void AppControl::SetRunInBackground(bool run) {
    State().runInBackground = run;
}
int AppControl::sleepTimeout() {
    return State().sleepTimeout;
}
void AppControl::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}

Resolution AppControl::currentResolution() {
    Resolution r = *State().display;
    r.refreshRate = Screen::refreshRate();
    return r;
}

// The density comes from the captured mode, not from Screen's current value, so repeated calls do
// not compound: with a 1080-wide display at 420 dpi, width 540 gives 210 and a later 1080 gives
// 420 again. A non-positive size changes nothing, not even the full-screen flag.
void AppControl::SetResolution(int width, int height, bool fullScreen) {
    auto& s = State();
    if (width <= 0 || height <= 0) return;
    s.fullScreen = fullScreen;
    // Fewer pixels on the same glass: the density falls with the width.
    if (s.display->width > 0 && s.displayDpi > 0) Screen::SetDpi(s.displayDpi * float(width) / float(s.display->width));
    Screen::SetSize(width, height);
}

bool AppControl::fullScreen() {
    return State().fullScreen;
}

void AppControl::ResetToDefaults() {
    auto& s = State();
    s = ControlState{};
}

}  // namespace engine

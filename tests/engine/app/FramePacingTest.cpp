/*
 * Checks how long the main loop waits after a frame and where its pacing settings come from. The
 * wait is computed from values passed in, so no window or clock is needed. The settings come from
 * a source shared by the process.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"

using engine::Application;
using engine::FramePacing;
using engine::HostWindow;

namespace {

// The wait is the target frame time less the time already spent, never below zero: at 30 frames,
// 0.0333 - 0.010 leaves about 0.0233 seconds.
TEST(FramePacing, TheLoopWaitsOutTheTargetFrameOnlyWithoutVSync) {
    struct Case {
        const char* what;
        FramePacing pacing;
        int refresh;
        double elapsed;
        double wait;
    };
    const Case cases[] = {
        {"vsync paces the loop", {30, 1, false}, 60, 0.001, 0.0},
        {"a target of 30", {30, 0, false}, 60, 0.010, 1.0 / 30 - 0.010},
        {"the display's rate by default", {-1, 0, false}, 120, 0.002, 1.0 / 120 - 0.002},
        {"60 Hz when the display does not say", {-1, 0, false}, 0, 0.0, 1.0 / 60},
        {"a slow frame waits for nothing", {60, 0, false}, 60, 0.050, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Application::FrameWaitSeconds(c.pacing, c.refresh, c.elapsed), c.wait, 1e-9) << c.what;
    }
}

TEST(FramePacing, ComesFromTheInstalledSourceElseTheDefaults) {
    HostWindow::SetFramePacingSource({});
    FramePacing defaults = HostWindow::CurrentFramePacing();
    EXPECT_EQ(defaults.targetFrameRate, -1);
    EXPECT_EQ(defaults.vSyncCount, 1);
    EXPECT_FALSE(defaults.runInBackground);

    HostWindow::SetFramePacingSource([] { return FramePacing{45, 0, true}; });
    FramePacing set = HostWindow::CurrentFramePacing();
    EXPECT_EQ(set.targetFrameRate, 45);
    EXPECT_EQ(set.vSyncCount, 0);
    EXPECT_TRUE(set.runInBackground);
    // Clears the source so later tests see the defaults again.
    HostWindow::SetFramePacingSource({});
}

}  // namespace

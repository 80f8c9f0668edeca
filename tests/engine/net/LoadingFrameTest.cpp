// A headless wait for loads takes the same frames, and so the same clock, however slowly the
// worker pool runs: a frame first lets the pool finish and then runs what it posted.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Worker.h"
#include "engine/net/LoadingFrame.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames stepped until a load that takes `workMs` on the pool (and posts its end to the main
// thread, as asset loads do) has ended, and the clock's reading then.
struct Waited {
    int frames = 0;
    float clock = 0.0f;
};
Waited WaitForLoad(int workMs) {
    Engine::Get().Reset();
    const float start = Time::time();
    bool done = false;
    WorkerPool::Shared().Submit([workMs, &done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(workMs));
        MainThreadQueue::Post([&done] { done = true; });
    });
    Waited waited;
    while (!done && waited.frames < 10000) {
        StepLoadingFrame(kFrame);
        ++waited.frames;
    }
    waited.clock = Time::time() - start;
    return waited;
}

TEST(LoadingFrameTest, ALoadOnThePoolTakesOneFrameHoweverLongItsWorkTakes) {
    for (int workMs : {0, 5, 40}) {
        const Waited waited = WaitForLoad(workMs);
        EXPECT_EQ(waited.frames, 1) << workMs << " ms of work";
        EXPECT_FLOAT_EQ(waited.clock, kFrame) << workMs << " ms of work";
    }
}

TEST(LoadingFrameTest, WorkLongerThanTheWaitStillEndsTheWaitingFrame) {
    // A job stuck longer than the frame's wait does not hold the frame for good: the frame
    // steps after the wait's bound, and later frames pick the result up.
    const Waited waited = WaitForLoad(350);
    EXPECT_GE(waited.frames, 2);
    EXPECT_LT(waited.frames, 10000);
    WorkerPool::Shared().WaitIdle();
}

}  // namespace

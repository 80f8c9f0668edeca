/*
 * Drives the input layer through engine frames and checks the touches each frame reports: phases,
 * positions, deltas, in-frame history and finger ids, then the finger listeners, gesture tracking
 * and SDL events that build on them. Most tests queue timed events with ScriptedInput and call
 * Step, which advances one kFrame and hands back that frame's touches; an event shows up in the
 * frame whose time span holds its timestamp. The engine is one shared instance, so the fixture
 * resets it around each test, and scripted times count from zero after that reset. The SDL test
 * feeds SdlInputSource directly instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;  // long frames make "inside one frame" easy to script

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    // The frame's time after `frames` frames of kFrame.
    static double At(int frames, double extra = 0) { return frames * double(kFrame) + extra; }
    // Copies the touches into a vector, so a result stays readable after later frames have been
    // stepped.
    std::vector<Touch> Step() {
        Engine::Get().StepFrame(kFrame);
        auto t = Input::touches();
        return {t.begin(), t.end()};
    }
    LogCapture log;
};

// Frame 0 spans 0 to 0.1 s; the tap goes down at 0.02 and lifts at 0.05, so both samples fall into
// it. The touch itself carries the latest sample and the history the earlier ones, which keeps a
// press shorter than a frame from being lost.
TEST_F(InputTest, ATapInsideOneFrameShowsAsEndedWithItsBeganInHistory) {
    ScriptedInput::Tap(At(0, 0.02), {100, 200}, 0.03);
    auto touches = Step();
    ASSERT_EQ(touches.size(), 1u);
    const Touch& t = touches[0];
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_TRUE(t.BeganThisFrame());
    ASSERT_EQ(t.history.size(), 1u);
    EXPECT_EQ(t.history[0].phase, TouchPhase::Began);
    EXPECT_EQ(t.history[0].position, (Vector2{100, 200}));
    EXPECT_DOUBLE_EQ(t.history[0].timestamp, 0.02);
    EXPECT_DOUBLE_EQ(t.timestamp, 0.05);
    EXPECT_TRUE(Step().empty());  // gone in the next frame
}

TEST_F(InputTest, PhasesPositionsAndDeltasAcrossFrames) {
    int f = ScriptedInput::Down(At(0, 0.05), {500, 300});
    ScriptedInput::Move(f, At(1, 0.05), {520, 340});
    // No event falls into frame 2, between the move and this lift, which is why the third expected
    // row is Stationary with a zero delta.
    ScriptedInput::Up(f, At(3, 0.05), {530, 360});
    struct Expect {
        TouchPhase phase;
        Vector2 position, delta;
    };
    for (Expect e :
         {Expect{TouchPhase::Began, {500, 300}, {0, 0}}, Expect{TouchPhase::Moved, {520, 340}, {20, 40}},
          Expect{TouchPhase::Stationary, {520, 340}, {0, 0}}, Expect{TouchPhase::Ended, {530, 360}, {10, 20}}}) {
        auto touches = Step();
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].phase, e.phase);
        EXPECT_EQ(touches[0].position, e.position);
        // The delta is taken from the position of the frame before: the lift at {530, 360} after
        // {520, 340} gives {10, 20}.
        EXPECT_EQ(touches[0].deltaPosition, e.delta);
        EXPECT_TRUE(touches[0].history.empty());
    }
    // A lifted finger still counts in the frame that reports its end and leaves with the next
    // step.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Step().empty());
}

TEST_F(InputTest, SeveralMovesInOneFrameAreKeptInOrderInHistory) {
    int f = ScriptedInput::Down(At(0, 0.01), {0, 0});
    Step();
    for (int i = 1; i <= 4; ++i) ScriptedInput::Move(f, At(1, 0.01 * i), {10.0f * i, 0});
    auto touches = Step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].position, (Vector2{40, 0}));
    EXPECT_EQ(touches[0].deltaPosition, (Vector2{40, 0}));
    // The last of the four moves is the touch itself, so three stay in the history, while the
    // delta of 40 covers the whole frame.
    ASSERT_EQ(touches[0].history.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(touches[0].history[i].position.x, 10.0f * (i + 1));
        EXPECT_DOUBLE_EQ(touches[0].history[i].timestamp, At(1, 0.01 * (i + 1)));
    }
}

TEST_F(InputTest, AFloodOfMovesKeepsTheDownAndTheLatestSamples) {
    int f = ScriptedInput::Down(At(0, 0.001), {0, 0});
    // The moves run from 0.0011 to 0.021 s, all inside frame 0, and make 201 samples together with
    // the down.
    for (int i = 1; i <= 200; ++i) ScriptedInput::Move(f, At(0, 0.001 + i * 0.0001), {float(i), 0});
    auto touches = Step();
    ASSERT_EQ(touches.size(), 1u);
    // The touch itself takes one of the kMaxSamplesPerFrame places. Surplus samples are dropped
    // from the middle: the Began stays at the front, and the newest two, 199 and 200, stay at the
    // end.
    ASSERT_EQ(touches[0].history.size(), size_t(Input::kMaxSamplesPerFrame - 1));
    EXPECT_EQ(touches[0].history.front().phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position.x, 200.0f);
    EXPECT_EQ(touches[0].history.back().position.x, 199.0f);
}

TEST_F(InputTest, FingerIdsAreSmallAndReusedOnlyAfterTheLiftWasSeen) {
    int a = ScriptedInput::Down(At(0, 0.01), {1, 1});
    ScriptedInput::Down(At(0, 0.02), {2, 2});
    auto touches = Step();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[1].fingerId, 1);
    ScriptedInput::Up(a, At(1, 0.01), {1, 1});
    ScriptedInput::Down(At(1, 0.02), {3, 3});  // while finger 0's lift is still to be reported
    touches = Step();
    // Finger 0 is ending, finger 1 is still held and the new one comes last. It gets id 2, because
    // reusing 0 here would put two touches with the same id into one frame.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].fingerId, 2);
    ScriptedInput::Down(At(2, 0.01), {4, 4});
    touches = Step();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[2].fingerId, 0);  // free again
}

TEST_F(InputTest, CancelAndUnknownPointersAndOutOfRange) {
    int f = ScriptedInput::Down(At(0, 0.01), {5, 5});
    // A cancel carries no position, so the touch is expected to end where it last was, at {5, 5}.
    ScriptedInput::Cancel(f, At(1, 0.01));
    ScriptedInput::Up(99, At(1, 0.02), {0, 0});  // never went down: nothing
    Step();
    auto touches = Step();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(touches[0].position, (Vector2{5, 5}));
    // A bad index yields a default touch and an error in the log. Its fingerId of 0 is also a
    // valid id, so callers can't tell the failure from the id alone.
    Touch none = Input::GetTouch(3);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetTouch: index 3 out of range"));
}

TEST_F(InputTest, FingerListenersRunOnlyWhileSomeOwnerTracksTouches) {
    std::vector<std::string> seen;
    Input::AddFingerDownListener([&](const Touch& t) { seen.push_back("down" + std::to_string(t.fingerId)); });
    Input::AddFingerUpListener([&](const Touch& t) { seen.push_back("up" + std::to_string(t.fingerId)); });
    int splash = 0, tutorial = 0;
    // Both listeners are registered by now, but no owner has enabled tracking, so this tap must
    // not reach them.
    ScriptedInput::Tap(At(0, 0.01), {1, 1});
    Step();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Input::touchTrackingEnabled());

    Input::EnableTouch(&splash);
    Input::EnableTouch(&tutorial);
    // Owners are told apart by address and enabling twice counts once: the single DisableTouch
    // below is enough to release the tutorial.
    Input::EnableTouch(&tutorial);
    Input::DisableTouch(&tutorial);
    EXPECT_TRUE(Input::touchTrackingEnabled());  // the splash still has it on
    ScriptedInput::Tap(At(1, 0.01), {1, 1});     // down and up in one frame: both listeners
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"down0", "up0"}));
    Input::DisableTouch(&splash);
    EXPECT_FALSE(Input::touchTrackingEnabled());
    ScriptedInput::Tap(At(2, 0.01), {1, 1});
    Step();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(InputTest, GesturesForgetFingersOnClearAndOnSceneLoad) {
    EXPECT_EQ(Gestures::Instance(), nullptr);
    Gestures& g = Gestures::Create();
    int held = ScriptedInput::Down(At(0, 0.01), {10, 10});
    Step();
    ASSERT_EQ(g.Fingers().size(), 1u);
    // Clearing affects the gesture tracker while the finger is still physically down, so its later
    // moves must not bring it back.
    g.ClearFingers();
    EXPECT_TRUE(g.Fingers().empty());
    ScriptedInput::Move(held, At(1, 0.01), {20, 20});  // the cleared finger stays forgotten
    int other = ScriptedInput::Down(At(1, 0.02), {30, 30});
    Step();
    ASSERT_EQ(g.Fingers().size(), 1u);
    EXPECT_EQ(g.Fingers()[0].startPosition, (Vector2{30, 30}));

    SceneManager::RegisterScene("scene_home", [](Scene&) {});
    SceneManager::LoadScene("scene_home");
    // Checked before any further step: the load itself empties the list, without waiting for a
    // frame.
    EXPECT_TRUE(g.Fingers().empty());
    // Lifts of two forgotten fingers arrive ahead of a new down; just the new finger may appear in
    // the list.
    ScriptedInput::Up(other, At(2, 0.01), {30, 30});
    ScriptedInput::Up(held, At(2, 0.02), {20, 20});
    ScriptedInput::Down(At(2, 0.03), {40, 40});
    Step();
    ASSERT_EQ(g.Fingers().size(), 1u);
    EXPECT_EQ(g.Fingers()[0].position, (Vector2{40, 40}));
}

TEST_F(InputTest, SdlEventsBecomeFingersWithYUp) {
    Input::Start();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    SdlInputSource::Handle(e);
    // A touch reported again as a mouse click is not a second finger.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_LEFT;
    SdlInputSource::Handle(synth);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 1800;
    SdlInputSource::Handle(mouse);
    auto touches = Step();
    ASSERT_EQ(touches.size(), 2u);
    // SDL gives finger positions as fractions with y pointing down. On the 1080 by 1920 screen,
    // 0.25 becomes x = 270 and 0.75 becomes y = (1 - 0.75) * 1920 = 480. Mouse positions are
    // already pixels, so 1800 just flips to 1920 - 1800 = 120.
    EXPECT_EQ(touches[0].position, (Vector2{270, 480}));
    EXPECT_EQ(touches[1].position, (Vector2{100, 120}));
    // The event is reused so that the lift carries the same touchId and fingerId as the down it
    // has to match.
    e.type = SDL_FINGERUP;
    SdlInputSource::Handle(e);
    mouse.type = SDL_MOUSEBUTTONUP;
    SdlInputSource::Handle(mouse);
    touches = Step();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace engine

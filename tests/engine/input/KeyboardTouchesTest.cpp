/*
 * Checks that keyboard keys can stand in for fingers: lane keys put a finger down at a lane point,
 * arrows and keypad keys swipe it, and back and confirm keys are reported as one-frame flags. Play
 * feeds a list of timed key events to KeyboardTouches, steps the engine and turns each frame's
 * touches into a short string, so a whole session compares against a list of strings. Lane points
 * and swipe distance are set after each engine reset, before the keys that depend on them. The
 * last test goes through SdlInputSource to cover the path from SDL events as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/input/SdlInputSource.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;
// A straight swipe moves a finger by this length, and a diagonal has the same length overall: 100
// / sqrt(2) is about 71 on each axis, so {540, 400} swiped up-left ends near (469, 471).
constexpr float kSwipe = 100;
const std::array<Vector2, 3> kLanes{Vector2{300, 400}, Vector2{540, 400}, Vector2{780, 400}};

// One key event of a scripted keyboard session, at a frame.
struct Key {
    // Index of the frame that is stepped right after the event, counted from 0 within one Play
    // call.
    int frame;
    KeyAction action;
    bool down;
    // Matters for presses alone, as Play doesn't pass it on for a release.
    bool shift = false;
};

// What a frame's first touch looked like, written compactly: "Began(300,400)".
std::string Describe(const Touch& t) {
    // Indexed by the numeric value of TouchPhase, so the order here must follow the enum or frames
    // would be described with the wrong phase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    // Earlier samples of the frame come first, each followed by a plus sign: a tap within one
    // frame reads "Began+Ended(300,400)". The position is that of the latest sample.
    for (const auto& h : t.history) s += std::string(names[int(h.phase)]) + "+";
    return s + names[int(t.phase)] + "(" + std::to_string(std::lround(t.position.x)) + "," +
           std::to_string(std::lround(t.position.y)) + ")";
}

class KeyboardTouchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Input::Start();
        KeyboardTouches::SetLanePositions(kLanes);
        KeyboardTouches::SetSwipeDistance(kSwipe);
    }
    void TearDown() override { Engine::Get().Reset(); }

    // Plays the keys (each just before its frame) and returns every frame's touches.
    std::vector<std::string> Play(const std::vector<Key>& keys, int frames) {
        std::vector<std::string> out;
        for (int f = 0; f < frames; ++f) {
            // The whole list is scanned for each frame, so events of the same frame are played in
            // list order; a press and its release can share a frame if the press is listed first.
            for (const Key& k : keys) {
                if (k.frame != f) continue;
                // Read before the step, since stepping moves the clock on; the key is stamped with
                // the time at which its frame starts.
                double now = Time::realtimeSinceStartupAsDouble();
                if (k.down)
                    KeyboardTouches::KeyDown(k.action, k.shift, now);
                else
                    KeyboardTouches::KeyUp(k.action, now);
            }
            Engine::Get().StepFrame(kFrame);
            std::string frame;
            // Several fingers are joined by a space in the order Input reports them, and a frame
            // without touches gives an empty string.
            for (const Touch& t : Input::touches()) frame += (frame.empty() ? "" : " ") + Describe(t);
            out.push_back(frame);
        }
        return out;
    }
};

using K = KeyAction;

TEST_F(KeyboardTouchesTest, EveryNoteKindCanBePlayed) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<std::string> frames;
    };
    // The straight swipe traced: Up is pressed as frame 1 starts, at 1/60 = 0.017 s, so its window
    // ends at 0.077 s. Frame 3 ends at 0.067 s and is still Stationary; frame 4 ends at 0.083 s
    // and shows the move. A second arrow, a keypad diagonal or a lift of the lane key brings the
    // move forward. In the shift row the finger passes to the new lane's key, so releasing Lane0
    // no longer ends it.
    const std::vector<Case> cases = {
        {"tap", {{0, K::Lane0, true}, {0, K::Lane0, false}}, {"Began+Ended(300,400)", ""}},
        {"hold",
         {{0, K::Lane2, true}, {2, K::Lane2, false}},
         {"Began(780,400)", "Stationary(780,400)", "Ended(780,400)", ""}},
        // A single arrow waits out the diagonal window (0.06 s) and then swipes.
        {"straight swipe",
         {{0, K::Lane1, true}, {1, K::Up, true}, {7, K::Lane1, false}},
         {"Began(540,400)", "Stationary(540,400)", "Stationary(540,400)", "Stationary(540,400)", "Moved(540,500)",
          "Stationary(540,500)", "Stationary(540,500)", "Ended(540,500)"}},
        {"two arrows make a diagonal",
         {{0, K::Lane1, true}, {1, K::Up, true}, {2, K::Left, true}, {3, K::Lane1, false}},
         {"Began(540,400)", "Stationary(540,400)", "Moved(469,471)", "Ended(469,471)"}},
        {"keypad diagonal at once",
         {{0, K::Lane0, true}, {1, K::PadDownRight, true}, {2, K::Lane0, false}},
         {"Began(300,400)", "Moved(371,329)", "Ended(371,329)"}},
        {"a quick arrow still lands before the lift",
         {{0, K::Lane2, true}, {1, K::Right, true}, {1, K::Lane2, false}},
         {"Began(780,400)", "Moved+Ended(880,400)", ""}},
        {"shift slides the finger to another lane",
         {{0, K::Lane0, true}, {1, K::Lane1, true, true}, {2, K::Lane0, false}, {3, K::Lane1, false}},
         {"Began(300,400)", "Moved(540,400)", "Stationary(540,400)", "Ended(540,400)"}},
        {"a second lane key is a second finger",
         {{0, K::Lane0, true}, {1, K::Lane2, true}, {2, K::Lane0, false}, {2, K::Lane2, false}},
         {"Began(300,400)", "Stationary(300,400) Began(780,400)", "Ended(300,400) Ended(780,400)"}},
        {"arrows without a finger do nothing", {{0, K::Up, true}, {0, K::PadLeft, true}}, {"", ""}},
    };
    for (const Case& c : cases) {
        // Drops fingers and pending swipes left by the row before, then sets the lanes and
        // distance again for this row.
        Engine::Get().Reset();
        KeyboardTouches::SetLanePositions(kLanes);
        KeyboardTouches::SetSwipeDistance(kSwipe);
        // The number of expected strings decides how many frames are played, so a trailing empty
        // string is what proves that the finger has gone.
        EXPECT_EQ(Play(c.keys, static_cast<int>(c.frames.size())), c.frames) << c.name;
    }
}

TEST_F(KeyboardTouchesTest, LanePointsDefaultToTheScreenAndFollowTheGame) {
    KeyboardTouches::ResetLanePositions();
    // The default middle lane lies at half the 1080 pixel screen width.
    EXPECT_EQ(KeyboardTouches::LanePosition(1), (Vector2{540, 288}));
    EXPECT_LT(KeyboardTouches::LanePosition(0).x, KeyboardTouches::LanePosition(1).x);
    KeyboardTouches::SetLanePositions({Vector2{1, 2}, Vector2{3, 4}, Vector2{5, 6}});
    EXPECT_EQ(KeyboardTouches::LanePosition(2), (Vector2{5, 6}));
}

// The arrows swipe the finger on the lane the game names (a hold on one lane ending as a
// swipe starts on another), and the latest finger when that lane has none.
TEST_F(KeyboardTouchesTest, ArrowsSwipeTheFingerOfTheChosenLane) {
    int chosen = 0;
    KeyboardTouches::SetSwipeLaneChooser([&chosen] { return chosen; });
    const std::vector<Key> keys = {{0, K::Lane0, true}, {1, K::Lane2, true}, {2, K::PadUp, true}};
    // The finger on lane 2 is the later one, yet the swipe goes to lane 0 because the chooser
    // names it.
    EXPECT_EQ(Play(keys, 3).back(), "Moved(300,500) Stationary(780,400)");
    Engine::Get().Reset();
    KeyboardTouches::SetLanePositions(kLanes);
    KeyboardTouches::SetSwipeDistance(kSwipe);
    chosen = 1;  // no finger on that lane: the latest finger
    // The chooser is installed again after the reset, so the second run doesn't rely on what a
    // reset keeps.
    KeyboardTouches::SetSwipeLaneChooser([&chosen] { return chosen; });
    EXPECT_EQ(Play(keys, 3).back(), "Stationary(300,400) Moved(780,500)");
}

// Escape is the back key and Space or Enter the confirm key: each is seen for one frame and
// puts no finger down. A lane key is seen for one frame too, beside its finger.
TEST_F(KeyboardTouchesTest, BackConfirmAndLaneKeysAreSeenForOneFrame) {
    struct Case {
        int sdlKey;
        K action;
        bool back, confirm, lane;
        int fingers;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, K::Back, true, false, false, 0},    {SDLK_SPACE, K::Confirm, false, true, false, 0},
        {SDLK_RETURN, K::Confirm, false, true, false, 0}, {SDLK_KP_ENTER, K::Confirm, false, true, false, 0},
        {SDLK_s, K::Lane1, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdlKey);
        Engine::Get().Reset();
        EXPECT_EQ(KeyboardTouches::ActionForKey(c.sdlKey), c.action);
        // Nothing may be reported between the reset and the press, or the checks after the step
        // could pass on a leftover flag.
        EXPECT_FALSE(KeyboardTouches::BackPressed() || KeyboardTouches::ConfirmPressed() ||
                     KeyboardTouches::LaneKeyPressed());
        KeyboardTouches::KeyDown(c.action, false, 0);
        Engine::Get().StepFrame(kFrame);
        EXPECT_EQ(KeyboardTouches::BackPressed(), c.back);
        EXPECT_EQ(KeyboardTouches::ConfirmPressed(), c.confirm);
        EXPECT_EQ(KeyboardTouches::LaneKeyPressed(), c.lane);
        EXPECT_EQ(Input::touchCount(), c.fingers);
        // No KeyUp was sent, so the key is still held here: the flags report the press and not the
        // held state.
        Engine::Get().StepFrame(kFrame);
        EXPECT_FALSE(KeyboardTouches::BackPressed() || KeyboardTouches::ConfirmPressed() ||
                     KeyboardTouches::LaneKeyPressed());
    }
}

TEST_F(KeyboardTouchesTest, KeyMapAndSdlKeyEvents) {
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_a), K::Lane0);
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_s), K::Lane1);
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_d), K::Lane2);
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_LEFT), K::Left);
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_KP_7), K::PadUpLeft);
    EXPECT_EQ(KeyboardTouches::ActionForKey(SDLK_q), K::None);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    SdlInputSource::Handle(e);
    e.key.repeat = 1;  // auto-repeat is no new press
    SdlInputSource::Handle(e);
    Engine::Get().StepFrame(kFrame);
    // The repeated event must not add a finger, so one touch is expected from two key-down events.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, kLanes[2]);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInputSource::Handle(focus);  // the key-up would never come: the finger is cancelled
    Engine::Get().StepFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    // Losing focus ends the finger as Canceled rather than Ended, so game code can tell it from a
    // real lift.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace engine

/*
 * Plays scripted finger touches against notes placed by hand on three lanes and checks which note
 * reacts and what it costs the player. A test sets notes at chosen depths, queues press and
 * release events stamped just after the current time and steps the engine, so the input code goes
 * from screen position to lane to note. Results are read back from the recorder rec, the lanes'
 * front notes and the count of tracked touches. Depth 0 is the perfect line, and larger depths are
 * notes still on their way.
 */
#include <gtest/gtest.h>

#include "common/PoolName.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/play/TouchContact.h"
#include "tests/gameplay/GameplayTestKit.h"

namespace {

using playtest::GameplayFixture;

class NoteTapInputTest : public GameplayFixture {};

TEST_F(NoteTapInputTest, LaneBordersBelongToTheMiddleLane) {
    struct Case {
        float x;
        int lane;
    };
    const Case cases[] = {{-0.551f, 0}, {-0.55f, 1}, {0.0f, 1}, {0.55f, 1}, {0.551f, 2}, {-3.0f, 0}, {3.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(NoteTapInput::LaneIndexAt(c.x), c.lane) << c.x;
}

// The finger's depth counts as well as its x: at z 4.95 the touch picks lane 1, at 5.05 no lane,
// while z -1, behind the perfect line, is still accepted. The cases keep 0.05 away from each
// limit, so they do not pin the exact border; for x the test above does that.
TEST_F(NoteTapInputTest, TouchPicksTheLaneUnderTheFingerUpToTheDepthLimit) {
    struct Case {
        float x, z;
        int tappedLane;  // -1: no lane
    };
    const Case cases[] = {
        {-0.60f, 1.0f, 0}, {-0.50f, 1.0f, 1}, {0.50f, 1.0f, 1}, {0.60f, 1.0f, 2},
        {0.0f, 4.95f, 1},  {0.0f, 5.05f, -1}, {0.0f, -1.0f, 1},
    };
    for (const Case& c : cases) {
        // Each case needs untouched notes, so it builds and tears down its own scene. gtest also
        // calls SetUp before the body and TearDown after it, so both run twice in a row at the
        // ends of the loop and have to allow that.
        SetUp();
        // A note on every lane, right on the perfect line.
        for (int lane = 0; lane < 3; ++lane) Place(PoolName::StandardNote, NoteType::Tap, lane, 0.0f, 3.0f, 10 + lane);
        TapAt(c.x, c.z);
        if (c.tappedLane < 0) {
            EXPECT_TRUE(rec.taps.empty()) << c.x << "," << c.z;
        } else {
            // ASSERT leaves the test when nothing was tapped, because the next line reads the
            // first entry. gtest's own TearDown still runs after that early exit.
            ASSERT_EQ(rec.taps.size(), 1u) << c.x << "," << c.z;
            EXPECT_EQ(rec.taps[0], 10 + c.tappedLane) << c.x << "," << c.z;
            EXPECT_EQ(scene.input->CurTapedLaneInput()->Index(), c.tappedLane);
            // The tap must also take the note off its lane, or a later touch would find it again.
            EXPECT_FALSE(scene.lanes->Lane(c.tappedLane)->HasNote());
        }
        TearDown();
    }
}

// The early line is at note depth 6.0, inclusive. It limits the note and not the finger, which
// touches at z 0 in both cases; a note at 6.01 stays on its lane untapped.
TEST_F(NoteTapInputTest, FrontNoteIsTappableUpToTheEarlyLine) {
    const struct {
        float z;
        bool tapped;
    } cases[] = {{6.0f, true}, {6.01f, false}};
    for (const auto& c : cases) {
        SetUp();
        Place(PoolName::StandardNote, NoteType::Tap, 1, c.z, 3.0f, 7);
        TapAt(0.0f, 0.0f);
        EXPECT_EQ(rec.taps.size(), c.tapped ? 1u : 0u) << c.z;
        EXPECT_EQ(scene.lanes->Lane(1)->HasNote(), !c.tapped);
        TearDown();
    }
}

// Lane 2's front note is due before lane 0's; the finger taps lane 0.
struct WrongLaneCase {
    const char* name;
    float earlierDepth;  // of lane 2's front note
    int shields;
    bool shieldWindow;
    bool tutorial;
    bool missesEarlier;  // lane 2's note is missed with end_wrong_lane
    bool tapsOwnLane;    // lane 0's note is tapped
    int shieldsAfter;
};

// An earlier note on another lane is missed if it is already in the perfect band: at depth 0.5 it
// is lost and the tap on lane 0 does nothing, at 1.0 the tap goes through. With a shield left, one
// is spent (2 to 1) and lane 0's note is tapped after all. A running shield window forgives
// without spending. The tutorial ignores both, so its 2 shields remain.
TEST_F(NoteTapInputTest, WrongLaneRuleWithAndWithoutShields) {
    const WrongLaneCase cases[] = {
        {"perfect, no shield: missed", 0.5f, 0, false, false, true, false, 0},
        {"perfect, shield left: used", 0.5f, 2, false, false, false, true, 1},
        {"perfect, window running: forgiven", 0.5f, 0, true, false, false, true, 0},
        {"great: nothing missed", 1.0f, 0, false, false, false, true, 0},
        {"beyond the early line: not a candidate", 6.01f, 0, false, false, false, true, 0},
        {"tutorial: missed despite shields", 0.5f, 2, true, true, true, false, 2},
    };
    for (const WrongLaneCase& c : cases) {
        SetUp();
        session->numOfRemainShield = c.shields;
        // Stamping the last shield with the current time opens the window, so the row with 0
        // shields is forgiven by the window alone.
        if (c.shieldWindow) session->lastActiveShield = engine::Time::time();
        session->isActiveTapANoteTutorial = c.tutorial;
        // The perfect times, 5.0 here and 4.0 on the next note, decide which note is due first,
        // while depth decides the judgement band. The two are set independently of each other.
        Place(PoolName::StandardNote, NoteType::Tap, 0, 3.0f, 5.0f, 20);
        NoteViewBase* earlier = Place(PoolName::StandardNote, NoteType::Tap, 2, c.earlierDepth, 4.0f, 30);
        TapAt(LaneX(0), 3.0f);
        // Id and reason must both match, so a miss with another cause does not pass for the
        // wrong-lane rule.
        const bool missed = !rec.misses.empty() && rec.misses[0] == std::make_pair(30, MissingReason::end_wrong_lane);
        EXPECT_EQ(missed, c.missesEarlier) << c.name;
        EXPECT_EQ(earlier->State() == NoteState::Missing, c.missesEarlier) << c.name;
        EXPECT_EQ(!rec.taps.empty() && rec.taps[0] == 20, c.tapsOwnLane) << c.name;
        EXPECT_EQ(session->numOfRemainShield, c.shieldsAfter) << c.name;
        TearDown();
    }
}

// Notes 41 and 42 share perfect time 4.0, ahead of the tapped lane's 5.0. One touch costs one
// miss: lane 0's note is taken, lane 2's is spared, and note 40 under the finger is not tapped.
TEST_F(NoteTapInputTest, EqualPerfectTimesOnTwoOtherLanesPickTheFirstLane) {
    // With a shield left the miss would be absorbed and the tap let through.
    session->numOfRemainShield = 0;
    Place(PoolName::StandardNote, NoteType::Tap, 1, 3.0f, 5.0f, 40);
    Place(PoolName::StandardNote, NoteType::Tap, 0, 0.5f, 4.0f, 41);
    Place(PoolName::StandardNote, NoteType::Tap, 2, 0.5f, 4.0f, 42);
    TapAt(0.0f, 3.0f);
    ASSERT_EQ(rec.misses.size(), 1u);
    EXPECT_EQ(rec.misses[0].first, 41);
    EXPECT_TRUE(rec.taps.empty());
}

// The press has to be handled before the release of the same frame. It turns the note into a held
// one, and the release then ends it long before its 2 s are over. In the reverse order the hold
// would be left with no finger to end it.
TEST_F(NoteTapInputTest, TouchThatBeginsAndEndsInOneFrameTapsAndEndsTheHold) {
    NoteViewBase* hold = Place(PoolName::StandardNoteHold, NoteType::Hold, 1, 0.1f, 3.0f, 50, 2.0f);
    ASSERT_NE(hold, nullptr);
    hold->Resume();
    TapAt(0.0f, 0.0f);
    ASSERT_EQ(rec.taps, std::vector<int32_t>{50});
    EXPECT_EQ(rec.tapResults[0], TapResult::PerfectPlus);
    // The release in the same frame lifted the finger: the hold ended at once, no miss.
    EXPECT_EQ(rec.endHolds, std::vector<int32_t>{50});
    EXPECT_TRUE(rec.misses.empty());
    EXPECT_EQ(scene.input->TrackedTouchCount(), 0u);
    EXPECT_FALSE(scene.lanes->Lane(1)->HasNote());
}

TEST_F(NoteTapInputTest, HeldFingerKeepsItsHoldUntilItLifts) {
    NoteViewBase* hold = Place(PoolName::StandardNoteHold, NoteType::Hold, 1, 0.0f, 3.0f, 51, 2.0f);
    hold->Resume();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    const int finger = engine::ScriptedInput::Down(now + 0.001, Screen(0.0f, 0.0f));
    // Sixteen frames stay short of the 2 s duration, so the hold cannot run out by itself and only
    // the lift below can end it.
    for (int i = 0; i < 16; ++i) engine::Engine::Get().StepFrame(playtest::DT);
    EXPECT_EQ(hold->State(), NoteState::Holding);
    EXPECT_TRUE(rec.endHolds.empty());
    ASSERT_NE(hold->AttachedFinger(), nullptr);
    // The clock has moved on during those frames, so the release time is read anew; the value in
    // now would put it before frames already played.
    engine::ScriptedInput::Up(finger, engine::Time::realtimeSinceStartupAsDouble() + 0.001, Screen(0.0f, 0.0f));
    engine::Engine::Get().StepFrame(playtest::DT);
    EXPECT_EQ(rec.endHolds, std::vector<int32_t>{51});
    EXPECT_EQ(scene.input->TrackedTouchCount(), 0u);
}

TEST_F(NoteTapInputTest, TouchWhoseRayMissesTheLanePlaneIsIgnored) {
    // A note waits on the perfect line, so a touch wrongly given a lane would show up as a tap or
    // a miss.
    Place(PoolName::StandardNote, NoteType::Tap, 1, 0.0f, 3.0f, 60);
    // The top edge of the screen looks above the horizon: no point of the lane plane lies there.
    const engine::Vector2 sky{540.0f, 1910.0f};
    engine::Vector3 world;
    // Checks the premise: if the camera changed and this point did hit the plane, the test stops
    // here instead of testing something else.
    ASSERT_FALSE(scene.input->ConvertToWorldPoint(sky, world));
    engine::ScriptedInput::Tap(engine::Time::realtimeSinceStartupAsDouble() + 0.001, sky, 0.002);
    engine::Engine::Get().StepFrame(playtest::DT);
    EXPECT_TRUE(rec.taps.empty());
    EXPECT_TRUE(rec.misses.empty());
    EXPECT_TRUE(scene.lanes->Lane(1)->HasNote());
}

// The press is recorded as a tap in both cases, and the movement decides the rest. Moving 120
// upwards suits the Top note; (120, 10) is mostly sideways and is missed with end_wrong_swipe
// although it rises a little.
TEST_F(NoteTapInputTest, ReleaseSwipeReportsTheMovedDirection) {
    const struct {
        engine::Vector2 move;
        bool right;
    } cases[] = {{{0.0f, 120.0f}, true}, {{120.0f, 10.0f}, false}};
    for (const auto& c : cases) {
        SetUp();
        NoteViewBase* swipe = Place(PoolName::SwipeTop, NoteType::Top, 1, 0.0f, 3.0f, 70);
        ASSERT_NE(swipe, nullptr);
        const engine::Vector2 from = Screen(0.0f, 0.0f);
        // Down and up in one frame: the whole swipe is judged at the release.
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        const int f = engine::ScriptedInput::Down(now + 0.001, from);
        engine::ScriptedInput::Up(f, now + 0.002, from + c.move);
        engine::Engine::Get().StepFrame(playtest::DT);
        EXPECT_EQ(rec.taps, std::vector<int32_t>{70});
        EXPECT_EQ(rec.swipes.size(), c.right ? 1u : 0u);
        const bool wrongSwipe = !rec.misses.empty() && rec.misses[0].second == MissingReason::end_wrong_swipe;
        EXPECT_EQ(wrongSwipe, !c.right);
        TearDown();
    }
}

// A reset forgets the tracked touches except the one whose finger id is passed in, and -1
// preserves none.
TEST_F(NoteTapInputTest, ResetKeepsOnlyThePreservedTouch) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    engine::ScriptedInput::Down(now + 0.001, Screen(LaneX(0), 1.0f));
    engine::ScriptedInput::Down(now + 0.001, Screen(LaneX(2), 1.0f));
    engine::Engine::Get().StepFrame(playtest::DT);
    ASSERT_EQ(scene.input->TrackedTouchCount(), 2u);
    const int32_t keep = engine::Input::touches()[0].fingerId;
    NoteTapInput::ResetFingers(keep);
    EXPECT_EQ(scene.input->TrackedTouchCount(), 1u);
    EXPECT_NE(scene.input->ContactOf(keep), nullptr);
    // The flag swallows exactly one reset and clears itself, so the first call with -1 leaves the
    // touch alone and the second removes it. It is static, so left set it would swallow a reset
    // made elsewhere.
    NoteTapInput::_skipResetOnce = true;
    NoteTapInput::ResetFingers(-1);
    EXPECT_EQ(scene.input->TrackedTouchCount(), 1u);
    EXPECT_FALSE(NoteTapInput::_skipResetOnce);
    NoteTapInput::ResetFingers(-1);
    EXPECT_EQ(scene.input->TrackedTouchCount(), 0u);
}

}  // namespace

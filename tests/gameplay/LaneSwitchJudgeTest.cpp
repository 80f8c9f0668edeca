// The judgement of lane-switch notes on their paths and holding times alone (no scene
// objects): the lanes of a path, which notes end in a swipe as each view draws them, what a
// release, a held frame or auto play then does to them, and from when their swipe is measured
// from the finger's place on the last lane.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/play/LaneSwitchJudge.h"
#include "gameplay/play/SwipeEndJudge.h"

namespace {

using LaneSwitchJudge::SwipeEnds;
using SwipeEndJudge::Release;

TEST(LaneSwitchJudgeTest, LanesOfAPath) {
    struct Case {
        const char* what;
        std::vector<float> path;
        int noteLane;
        LaneSwitchJudge::Lanes expected;
    };
    const Case cases[] = {
        {"one change right", {0, 4.0f, 4.0f, 2, 4.5f, 4.5f}, 0, {0, 2, 0, 2}},
        {"one change left", {2, 4.0f, 4.0f, 1, 4.5f, 4.5f}, 2, {2, 1, 1, 2}},
        {"out and back", {1, 4.0f, 4.5f, 0, 5.0f, 5.0f, 2, 5.5f, 6.0f, 1, 6.5f, 7.0f}, 1, {1, 1, 0, 2}},
        // Lanes are floats read truncated toward zero and clamped to the three lanes.
        {"fractions and strays",
         {0.9f, 1.0f, 1.0f, 2.7f, 2.0f, 2.0f, -1.0f, 3.0f, 3.0f, 5.0f, 4.0f, 4.0f},
         0,
         {0, 2, 0, 2}},
        // A trailing part of a triple is no lane.
        {"half a triple more", {1, 1.0f, 1.0f, 2, 2.0f, 2.0f, 0, 3.0f}, 1, {1, 2, 1, 2}},
        {"no triple: the note's lane", {}, 2, {2, 2, 2, 2}},
        {"no triple, stray lane", {1, 2.0f}, 7, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        const LaneSwitchJudge::Lanes lanes = LaneSwitchJudge::LanesOf(c.path, c.noteLane);
        EXPECT_EQ(lanes.start, c.expected.start) << c.what;
        EXPECT_EQ(lanes.end, c.expected.end) << c.what;
        EXPECT_EQ(lanes.lowest, c.expected.lowest) << c.what;
        EXPECT_EQ(lanes.highest, c.expected.highest) << c.what;
    }
}

TEST(LaneSwitchJudgeTest, WhichNotesEndInASwipe) {
    struct Case {
        const char* view;
        NoteType type;
        SwipeEnds drawn;
        bool swipe;
    };
    const Case cases[] = {
        {"single change", NoteType::Switch, SwipeEnds::None, false},
        {"multi-lane, plain", NoteType::Switch, SwipeEnds::SwitchSwipes, false},
        {"multi-lane, switch-swipe top", NoteType::SwitchSwipeTop, SwipeEnds::SwitchSwipes, true},
        {"multi-lane, switch-swipe bottom", NoteType::SwitchSwipeBottom, SwipeEnds::SwitchSwipes, true},
        {"multi-lane, switch-swipe left", NoteType::SwitchSwipeLeft, SwipeEnds::SwitchSwipes, true},
        {"multi-lane, switch-swipe right", NoteType::SwitchSwipeRight, SwipeEnds::SwitchSwipes, true},
        {"multi-lane, a hold-swipe is not a switch-swipe", NoteType::TopHold, SwipeEnds::SwitchSwipes, false},
        // A view that draws no arrow tail judges a switch-swipe's end as a hold's.
        {"multi-lane without arrow tails", NoteType::SwitchSwipeLeft, SwipeEnds::None, false},
        // A view made for swipe ends judges every note it draws so.
        {"swipe view, switch note", NoteType::Switch, SwipeEnds::All, true},
        {"swipe view, hold-swipe", NoteType::RightHold, SwipeEnds::All, true},
    };
    for (const Case& c : cases) EXPECT_EQ(LaneSwitchJudge::EndsInSwipe(c.type, c.drawn), c.swipe) << c.view;
}

TEST(LaneSwitchJudgeTest, ReleasesAndHeldFramesOfEachKind) {
    // What lifting the finger, the duration running out and auto play do to a lane-switch
    // note, by how its view draws its end (the hold ends, it misses, nothing, or auto play
    // swipes it).
    struct Case {
        const char* what;
        NoteType type;
        SwipeEnds drawn;
        bool swiped;
        Release release;
        bool autoSwipesAtItsDuration;
    };
    const Case cases[] = {
        {"single change lifted: the hold ends", NoteType::Switch, SwipeEnds::None, false, Release::Ended, false},
        {"multi-lane lifted: the hold ends", NoteType::Switch, SwipeEnds::SwitchSwipes, false, Release::Ended, false},
        {"switch-swipe lifted unswiped: no_swipe", NoteType::SwitchSwipeTop, SwipeEnds::SwitchSwipes, false,
         Release::Missed, true},
        {"switch-swipe lifted after its swipe", NoteType::SwitchSwipeTop, SwipeEnds::SwitchSwipes, true, Release::Ended,
         true},
        {"switch-swipe drawn as a plain hold", NoteType::SwitchSwipeRight, SwipeEnds::None, false, Release::Ended,
         false},
    };
    for (const Case& c : cases) {
        const bool swipeEnd = LaneSwitchJudge::EndsInSwipe(c.type, c.drawn);
        EXPECT_EQ(SwipeEndJudge::JudgeRelease(false, true, swipeEnd, c.swiped), c.release) << c.what;
        // Auto play: a plain end is held to its duration like a hold; a swipe end is swiped then.
        const bool autoSwipe = swipeEnd && SwipeEndJudge::AutoSwipeDue(true, true, 1.5f, 1.5f);
        EXPECT_EQ(autoSwipe, c.autoSwipesAtItsDuration) << c.what;
        // Once ended, or out of play, nothing more happens to any of them.
        EXPECT_EQ(SwipeEndJudge::JudgeRelease(true, true, swipeEnd, c.swiped), Release::Ignored) << c.what;
        EXPECT_EQ(SwipeEndJudge::JudgeRelease(false, false, swipeEnd, c.swiped), Release::Ignored) << c.what;
    }
}

TEST(LaneSwitchJudgeTest, TheSwipeIsMeasuredFromTheLastLane) {
    // At 10 world units a second half a head (0.706695) travels in 0.0706695 s.
    const float halfHead = 0.0706695f;
    struct Case {
        const char* what;
        std::vector<float> path;
        float perfect, duration;
        float after;
    };
    const Case cases[] = {
        {"three lanes: from the last triple's start",
         {0, 4.0f, 4.5f, 1, 4.75f, 5.0f, 2, 5.25f, 5.5f},
         4.0f,
         1.5f,
         1.25f},
        {"single change: from the second lane's start", {1, 7.0f, 7.0f, 2, 7.2f, 7.5f}, 7.0f, 0.5f, 0.2f},
        // A last lane reached only at the very end: half a head's travel before the duration ends.
        {"last lane at the end", {0, 2.0f, 2.5f, 2, 3.0f, 3.0f}, 2.0f, 1.0f, 1.0f - halfHead},
        {"no second lane: at once", {1, 2.0f, 3.0f}, 2.0f, 1.0f, 0.0f},
        {"no path: at once", {}, 2.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float lastLane = LaneSwitchJudge::LastLaneFrom(c.path, c.perfect);
        const float after = LaneSwitchJudge::FastSwipeAfter(lastLane, c.duration, halfHead);
        EXPECT_NEAR(after, c.after, 1e-5f) << c.what;
        EXPECT_FALSE(LaneSwitchJudge::FastSwipeAllowed(after - 0.001f, after)) << c.what;
        EXPECT_TRUE(LaneSwitchJudge::FastSwipeAllowed(after, after)) << c.what;
        const LaneSwitchJudge::Rules rules = LaneSwitchJudge::RulesOf(
            NoteType::SwitchSwipeBottom, SwipeEnds::SwitchSwipes, c.path, c.perfect, c.duration, halfHead);
        EXPECT_TRUE(rules.endsInSwipe) << c.what;
        EXPECT_EQ(rules.fastSwipeAfter, after) << c.what;
    }
    // A note that does not move (no travel time) is on its last lane from that lane's start.
    EXPECT_FLOAT_EQ(LaneSwitchJudge::FastSwipeAfter(0.3f, 1.0f, 0.0f), 0.3f);
}

}  // namespace

// The judgement of a held note's end and of the swipe that ends the hold-swipes and the
// switch-swipes, on holding times alone (no scene objects).
#include <gtest/gtest.h>

#include "gameplay/play/SwipeEndJudge.h"

namespace {

using SwipeEndJudge::Release;
using SwipeEndJudge::Swipe;

TEST(SwipeEndJudgeTest, SwipesWhileHeld) {
    struct Case {
        float held, swipeableAfter;
        bool inNoteDirection;
        Swipe expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true, Swipe::Early},            // the instant the hold starts is too early
        {0.0f, 0.0f, false, Swipe::Early},           // early wins over the direction
        {0.3f, 0.5f, true, Swipe::Early},            // before the window opens
        {0.5f, 0.5f, true, Swipe::Early},            // the window opens after its start
        {0.5001f, 0.5f, true, Swipe::Hit},           // just inside
        {1.2f, 0.0f, true, Swipe::Hit},              // late in the hold, right direction
        {1.2f, 0.0f, false, Swipe::WrongDirection},  // any other direction (or none) misses
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeEndJudge::JudgeSwipe(c.held, c.swipeableAfter, c.inNoteDirection), c.expected)
            << "held " << c.held << " swipeable after " << c.swipeableAfter;
    }
    EXPECT_EQ(SwipeEndJudge::MissOf(Swipe::Early), MissingReason::swipe_early);
    EXPECT_EQ(SwipeEndJudge::MissOf(Swipe::WrongDirection), MissingReason::end_wrong_swipe);
}

TEST(SwipeEndJudgeTest, ReleasesOfHeldNotes) {
    struct Case {
        bool holdEnded, inPlay, wantsSwipe, swiped;
        Release expected;
    };
    const Case cases[] = {
        {false, true, false, false, Release::Ended},     // a plain hold ends on the release
        {true, true, false, false, Release::Ignored},    // its end was reported already
        {false, false, false, false, Release::Ignored},  // a recycled view has no hold to end
        {false, true, true, false, Release::Missed},     // a swipe end let go of unswiped: no_swipe
        {false, true, true, true, Release::Ended},       // swiped, then let go
        {true, true, true, false, Release::Ignored},     // an ended swipe end is not missed again
        {false, false, true, false, Release::Ignored},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeEndJudge::JudgeRelease(c.holdEnded, c.inPlay, c.wantsSwipe, c.swiped), c.expected)
            << c.holdEnded << c.inPlay << c.wantsSwipe << c.swiped;
    }
}

TEST(SwipeEndJudgeTest, SwipeWindowAndAutoPlay) {
    // The window: the head's travel past the line, the duration, then 0.15 s of grace.
    const float end = SwipeEndJudge::WindowEnd(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(end, 1.4f);
    EXPECT_FALSE(SwipeEndJudge::WindowPassed(1.4f, end));
    EXPECT_TRUE(SwipeEndJudge::WindowPassed(1.401f, end));
    EXPECT_FALSE(SwipeEndJudge::WindowPassed(0.0f, end));

    struct Case {
        bool autoPlay, holding;
        float held;
        bool due;
    };
    const Case cases[] = {
        {true, true, 1.0f, true},    // the whole duration held
        {true, true, 0.99f, false},  // not yet
        {true, false, 2.0f, false},  // no longer held
        {false, true, 2.0f, false},  // a player swipes for themself
    };
    for (const Case& c : cases) EXPECT_EQ(SwipeEndJudge::AutoSwipeDue(c.autoPlay, c.holding, c.held, 1.0f), c.due);
}

TEST(SwipeEndJudgeTest, AnEndedHoldIsNeverAtZero) {
    EXPECT_FLOAT_EQ(SwipeEndJudge::EndMoment(0.8f), 0.8f);
    EXPECT_GT(SwipeEndJudge::EndMoment(0.0f), 0.0f);
    EXPECT_GT(SwipeEndJudge::EndMoment(-0.1f), 0.0f);
}

}  // namespace

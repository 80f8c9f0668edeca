/*
 * Drives swipe and hold-swipe note views through the fixed-step stage of the test kit, then checks
 * the swipe direction checkers on their own. The view tests bring a note to its perfect moment,
 * tap it, and then swipe, lift or wait. The outcome is read from the fixture's shared events
 * record, which has to be cleared before a second view is judged.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NoteViewTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/input/InputSwipeDirection.h"
#include "gameplay/notes/NoteViewSwipe.h"
#include "gameplay/notes/NoteViewSwipeHold.h"
#include "gameplay/play/TouchContact.h"

using namespace notetest;

namespace {

class NoteViewSwipeTest : public NoteViewFixture {
protected:
    // Until steps 160 frames, which carry the note from z = 10 to z = 0. The tap is checked with
    // EXPECT because ASSERT macros need a function returning void.
    NoteViewSwipe* TappedSwipe(NoteType type) {
        auto* view = Spawn<NoteViewSwipe>(type);
        Until(TIME_TO_PERFECT);
        EXPECT_TRUE(view->OnInputTap(view->transform()->position()));
        return view;
    }
};

TEST_F(NoteViewSwipeTest, RightDirectionIsTakenAndAWrongOneMissed) {
    const struct {
        NoteType type;
        NoteSwipeDirection swipe;
        bool right;
    } cases[] = {
        {NoteType::Top, NoteSwipeDirection::TOP, true},
        {NoteType::Top, NoteSwipeDirection::BOTTOM, false},
        {NoteType::LeftBottom, NoteSwipeDirection::LEFT_BOTTOM, true},
        {NoteType::LeftBottom, NoteSwipeDirection::LEFT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + std::string(" ") + std::string(engine::EnumName(c.swipe)));
        events = {};
        auto* view = TappedSwipe(c.type);
        EXPECT_EQ(view->State(), NoteState::MovingAndWaitingForSwipe);
        EXPECT_TRUE(view->IsTouched());
        EXPECT_EQ(view->OnInputSwipe(c.swipe), c.right);
        if (c.right) {
            EXPECT_EQ(events.swipes.size(), 1u);
            EXPECT_TRUE(events.misses.empty());
            EXPECT_EQ(events.recycles, 1);
        } else {
            EXPECT_TRUE(events.swipes.empty());
            ASSERT_EQ(events.misses.size(), 1u);
            EXPECT_EQ(events.misses[0], MissingReason::end_wrong_swipe);
            EXPECT_EQ(view->State(), NoteState::Missing);
            // A missed view is still wired to the same events record, so it is put away before the
            // next case steps frames; a taken swipe has already recycled its view.
            view->OnUnused();
        }
    }
}

TEST_F(NoteViewSwipeTest, TappedButNeverSwipedIsMissedAtTheMissingPoint) {
    auto* view = TappedSwipe(NoteType::Left);
    // Until counts from the current frame, not from the spawn: 32 frames at speed 4 cover 2 units,
    // from the perfect line to the missing point at z = -2.
    Until(0.5f);
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_EQ(events.misses[0], MissingReason::end_missed_note);
    EXPECT_EQ(view->State(), NoteState::Missing);
}

TEST_F(NoteViewSwipeTest, AutoPlaySwipesRightAfterItsTap) {
    auto* view = Spawn<NoteViewSwipe>(NoteType::RightTop);
    // The test sends no input, so both the tap and the swipe come from the view itself, with the
    // direction taken from the note type.
    view->IsAuto = true;
    Until(TIME_TO_PERFECT);
    ASSERT_EQ(events.taps.size(), 1u);
    ASSERT_EQ(events.swipes.size(), 1u);
    EXPECT_EQ(events.swipes[0], NoteSwipeDirection::RIGHT_TOP);
    EXPECT_EQ(events.recycles, 1);
}

class NoteViewSwipeHoldTest : public NoteViewFixture {
protected:
    NoteViewSwipeHold* HeldSwipe(float duration) {
        auto* view = Spawn<NoteViewSwipeHold>(NoteType::TopHold, duration);
        Until(TIME_TO_PERFECT);
        EXPECT_TRUE(view->OnInputTap(view->transform()->position()));
        return view;
    }
};

TEST_F(NoteViewSwipeHoldTest, SwipeWindowOfAHoldSwipe) {
    // Window: 0 < holding <= 1 + 0.15 + 1.41339 / 4 = 1.5033 s.
    const struct {
        const char* name;
        int framesHeld;
        NoteSwipeDirection swipe;
        bool taken;
        MissingReason reason;
    } cases[] = {
        {"before any holding time", 0, NoteSwipeDirection::TOP, false, MissingReason::swipe_early},
        {"while held", 32, NoteSwipeDirection::TOP, true, MissingReason::end_missed_note},
        {"after the duration, within the grace", 90, NoteSwipeDirection::TOP, true, MissingReason::end_missed_note},
        {"wrong direction", 32, NoteSwipeDirection::LEFT, false, MissingReason::end_wrong_swipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events = {};
        auto* view = HeldSwipe(1.0f);
        EXPECT_NEAR(view->HoldingTimeToMiss(), 1.0f + 0.15f + 1.41339f / SPEED, 1e-5f);
        // 32 frames hold for 0.5 s and 90 for 1.40625 s, past the duration of 1 s but inside the
        // window. With 0 frames the holding time is still 0, which the open lower bound turns into
        // an early swipe.
        Frames(c.framesHeld);
        EXPECT_EQ(view->OnInputSwipe(c.swipe), c.taken);
        if (c.taken) {
            EXPECT_EQ(events.swipes.size(), 1u);
            EXPECT_TRUE(events.misses.empty());
            EXPECT_EQ(events.recycles, 1);
        } else {
            ASSERT_EQ(events.misses.size(), 1u);
            EXPECT_EQ(events.misses[0], c.reason);
            view->OnUnused();
        }
    }
}

TEST_F(NoteViewSwipeHoldTest, HeldPastTheWindowOrLiftedWithoutASwipeIsAMiss) {
    auto* held = HeldSwipe(1.0f);
    Frames(96);  // 1.5 s, still inside
    EXPECT_TRUE(events.misses.empty());
    Frames(1);  // 1.5156 s
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_EQ(events.misses[0], MissingReason::end_missed_swipe);
    held->OnUnused();

    events = {};
    auto* lifted = HeldSwipe(1.0f);
    Frames(20);
    // Lifting after 0.3125 s raises a miss and no end-hold event, so this lift does not count as a
    // completed hold.
    lifted->OnInputEndHold();
    ASSERT_EQ(events.misses.size(), 1u);
    EXPECT_EQ(events.misses[0], MissingReason::no_swipe);
    EXPECT_EQ(events.endHolds, 0);
}

TEST_F(NoteViewSwipeHoldTest, AutoPlaySwipesOnceTheDurationIsHeld) {
    auto* view = Spawn<NoteViewSwipeHold>(NoteType::RightHold, 1.0f);
    view->IsAuto = true;
    Until(TIME_TO_PERFECT);
    ASSERT_EQ(events.taps.size(), 1u);
    // 63 frames hold for 0.984375 s and the 64th makes exactly 1 s. Multiples of 1/64 have no
    // rounding in binary, so the swipe can be pinned to one frame.
    Frames(63);
    EXPECT_TRUE(events.swipes.empty());
    Frames(1);
    ASSERT_EQ(events.swipes.size(), 1u);
    EXPECT_EQ(events.swipes[0], NoteSwipeDirection::RIGHT);
    EXPECT_TRUE(events.misses.empty());
}

// Angles run clockwise from straight up and the first argument is the middle of the arc, so top
// covers 315 to 45 degrees across the zero point. Diagonal moves lie exactly on a border: (1, 1)
// is at 45 degrees, where top and right meet. A count of 0 would show a gap and 2 an overlap.
TEST(InputSwipeDirectionTest, ArcIsHalfOpenSoEveryBorderBelongsToOneChecker) {
    const InputSwipeDirection top(0, 90, NoteSwipeDirection::TOP);
    const InputSwipeDirection right(90, 90, NoteSwipeDirection::RIGHT);
    const InputSwipeDirection bottom(180, 90, NoteSwipeDirection::BOTTOM);
    const InputSwipeDirection left(270, 90, NoteSwipeDirection::LEFT);
    const InputSwipeDirection* checkers[] = {&top, &right, &bottom, &left};
    // Screen y points up.
    const engine::Vector2 moves[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {3, 1}};
    for (const auto& move : moves) {
        SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
        int accepted = 0;
        for (const auto* checker : checkers) accepted += checker->AngleIsValid(move) ? 1 : 0;
        EXPECT_EQ(accepted, 1);
    }
    EXPECT_TRUE(top.AngleIsValid({0.2f, 1}));
    EXPECT_TRUE(right.AngleIsValid({1, 0.2f}));
    EXPECT_FALSE(right.AngleIsValid({-1, 0}));
    // A width of -1 lifts the angle limit: (-1, -3) points to about 198 degrees, far from the
    // middle of 45, and still passes.
    EXPECT_TRUE(InputSwipeDirection(45, -1, NoteSwipeDirection::RIGHT_TOP).AngleIsValid({-1, -3}));
}

TEST(InputSwipeDirectionTest, ValidSwipeReportsItsDirectionForTheContact) {
    InputSwipeDirection left(270, 90, NoteSwipeDirection::LEFT);
    auto contact = std::make_shared<TouchContact>();
    NoteSwipeDirection reported = NoteSwipeDirection::UNKNOWN;
    left.onFinger2 = [&](const std::shared_ptr<TouchContact>& c, NoteSwipeDirection d) {
        EXPECT_EQ(c, contact);
        reported = d;
    };
    // A move of (40, 0) points right and is refused without calling the callback. The next move,
    // (-40, 5), is at about 277 degrees, inside the arc from 225 to 315.
    EXPECT_FALSE(left.HandleFingerSwipe(contact, {100, 100}, {140, 100}));
    EXPECT_EQ(reported, NoteSwipeDirection::UNKNOWN);
    EXPECT_TRUE(left.HandleFingerSwipe(contact, {100, 100}, {60, 105}));
    EXPECT_EQ(reported, NoteSwipeDirection::LEFT);
}

}  // namespace

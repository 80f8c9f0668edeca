#pragma once
// The judgement of a held note's end, on the holding time alone: when a hold ends on the
// finger's release, and, for the notes that end in a swipe (the four hold-swipes and the
// switch notes that end in a swipe), when the swipe is taken, early, in the wrong direction,
// missed, or due in auto play. Every note view with a held end asks here, so both switch
// generations and the plain hold-swipes judge alike.
//
// The swipe window is open while the holding time lies in (swipeable, window end]: the window
// ends after the head has crossed the perfect line, the hold's duration, and a grace.
#include "common/GameEnums.h"

namespace SwipeEndJudge {

// Grace after the hold's duration in which the swipe is still taken, in seconds.
inline constexpr float SWIPE_GRACE = 0.15f;

// The holding time after which a swipe end that has not been swiped is missed.
constexpr float WindowEnd(float headTravelTime, float duration) {
    return headTravelTime + duration + SWIPE_GRACE;
}

// The swipe window closed with no swipe.
constexpr bool WindowPassed(float held, float windowEnd) {
    return windowEnd < held;
}

// Auto play swipes once the whole duration has been held.
constexpr bool AutoSwipeDue(bool autoPlay, bool holding, float held, float duration) {
    return autoPlay && holding && held >= duration;
}

enum class Swipe { Hit, Early, WrongDirection };

// A swipe while the note is held: too early up to `swipeableAfter` of holding, then a hit in
// the note's direction and a miss in any other.
constexpr Swipe JudgeSwipe(float held, float swipeableAfter, bool inNoteDirection) {
    if (held <= swipeableAfter) return Swipe::Early;
    return inNoteDirection ? Swipe::Hit : Swipe::WrongDirection;
}

// Why a swipe that was not a hit misses the note.
constexpr MissingReason MissOf(Swipe swipe) {
    return swipe == Swipe::Early ? MissingReason::swipe_early : MissingReason::end_wrong_swipe;
}

enum class Release { Ignored, Missed, Ended };

// The finger let go of a held note, or its duration ran out: nothing once its hold has ended
// or the view is out of play (both may report the same end); a miss (no_swipe) when its end
// wants a swipe that has not come; else the hold ends.
constexpr Release JudgeRelease(bool holdEnded, bool inPlay, bool wantsSwipe, bool swiped) {
    if (holdEnded || !inPlay) return Release::Ignored;
    if (wantsSwipe && !swiped) return Release::Missed;
    return Release::Ended;
}

// The moment recorded for a hold's end: the note's elapsed time, never 0 (0 means the hold has
// not ended).
constexpr float EndMoment(float elapsed) {
    return elapsed > 0.0f ? elapsed : 1e-6f;
}

}  // namespace SwipeEndJudge

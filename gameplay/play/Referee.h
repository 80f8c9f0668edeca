#pragma once
// The referee of a play: every judgement of a note is made here, on note ids, the note's
// distance to the perfect line at a touch, holding times and the play clock, with no scene
// objects. The note views, the touch input and the controller hand it what happened (a
// touch, a note's travel, a release, a swipe) and act on its verdict: the views draw and
// sound it, the controller scores it and follows the streak.
//
// What it judges:
// - a tap: its grade from the tap windows (on the note's depth: positive before the line),
//   whether a tutorial takes it, and the cap on a missed note set back on the line;
// - a note's travel: auto play's tap, the miss of a note that passed its window, the end of
//   its path;
// - a miss: ignored (the first tutorial notes forgive a wrong lane), absorbed by a running
//   shield window or a new shield, or a real miss;
// - a tap on the wrong lane: the other lane's note due earlier and on its perfect window;
// - a hold's start, a held note's release and the swipe that ends a hold-swipe (the rules of
//   the held end are SwipeEndJudge's);
// - a lane switch: whether its end is a swipe and from when that swipe is measured from the
//   finger's place on the last lane (the rules are LaneSwitchJudge's).
// Each verdict that changes the play is also announced to the listeners as an Event.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "gameplay/play/LaneSwitchJudge.h"
#include "gameplay/play/SwipeEndJudge.h"

class PlaySession;

class Referee {
public:
    // The tap windows on the absolute depth of the note (world units).
    static constexpr float PERFECT_PLUS_DEPTH = 0.35f;
    static constexpr float PERFECT_DEPTH = 0.7f;
    static constexpr float GREAT_DEPTH = 1.5f;
    // A lane's front note further than this cannot be tapped, nor be a wrong-lane note.
    static constexpr float EARLY_LINE_Z = 6.0f;

    enum class EventKind : uint8_t {
        Judged,       // a touch graded (grade)
        Missed,       // a real miss (reason)
        ShieldUsed,   // a miss absorbed (reason; newShield when a shield was spent)
        HoldStarted,  // a held note taken
        HoldEnded,    // a held note's end (duration held, or the finger lifted)
    };
    struct Event {
        EventKind kind = EventKind::Judged;
        int32_t noteId = 0;
        TapResult grade = TapResult::None;
        MissingReason reason = MissingReason::end_missed_note;
        bool newShield = false;
    };
    using Listener = std::function<void(const Event&)>;
    // The play clock, in seconds; the shield window runs on it.
    using Clock = std::function<float()>;

    // Without a clock the referee reads the engine's frame time.
    explicit Referee(std::shared_ptr<PlaySession> session, Clock clock = {});

    const std::shared_ptr<PlaySession>& Session() const { return _session; }

    // Adds a listener; the id takes it off again.
    size_t Listen(Listener listener);
    void Unlisten(size_t id);

    // ---- taps ----
    static TapResult Grade(float depth);
    static bool IsPerfectOrBetter(TapResult grade) {
        return grade == TapResult::Perfect || grade == TapResult::PerfectPlus;
    }
    // Whether a lane's front note at this depth is in reach of a tap.
    static bool InReach(float depth) { return !(depth > EARLY_LINE_Z); }

    enum class TutorialTap { Refused, Taken, TakenAndTold };
    // A tap in a tutorial: the tap steps take a tap on the perfect window only (and tell the
    // tutorial of the taken one where it waits for it); the first notes of every other step
    // too.
    static TutorialTap JudgeTutorialTap(ActionPhaseTutorialStep step, int32_t noteId, TapResult grade);
    // The same for this play's tutorial step; Taken outside tutorials.
    TutorialTap JudgeTapTaken(int32_t noteId, float depth) const;

    // The grade of the touch that scores a note: `forced` when given (a shield grants its
    // touch), else from its depth, where a missed note set back on the line is judged Perfect
    // at best (standing on the line is where it was put, not a catch of the player's).
    // Announced as Judged.
    TapResult JudgeTap(int32_t noteId, float depth, TapResult forced = TapResult::None);
    // The missed note set back on the line, waiting for its tap (0: none).
    void SetBackOnLine(int32_t noteId) { _setBackNoteId = noteId; }
    int32_t SetBackNoteId() const { return _setBackNoteId; }

    // While play waits for its resuming tap, or in a tutorial, a swipe counts only on a short
    // swipe note, in its direction, on the perfect window.
    static bool TakesWaitingSwipe(bool shortSwipe, bool inNoteDirection, float depth) {
        return shortSwipe && inNoteDirection && IsPerfectOrBetter(Grade(depth));
    }

    // ---- a note's travel ----
    struct Travel {
        float moving = 0.0f;         // seconds the note has travelled
        float timeToPerfect = 0.0f;  // ... when it reaches the perfect line
        float timeToMiss = 0.0f;     // ... when it reaches the missing point
        float timeToEnd = 0.0f;      // ... when it reaches the end of its path
        bool autoPlay = false;
        bool tappable = false;  // moving and untouched
        bool missesOn = true;   // a passed note is missed (a test option turns it off)
    };
    enum class Journey { Moving, AutoTap, Missed, PathEnded };
    // Every view asks every frame: kept inline.
    static Journey JudgeTravel(const Travel& t) {
        if (t.autoPlay && t.tappable && t.moving >= t.timeToPerfect) return Journey::AutoTap;
        if (t.moving >= t.timeToMiss && t.missesOn) return Journey::Missed;
        if (t.moving >= t.timeToEnd) return Journey::PathEnded;
        return Journey::Moving;
    }

    // ---- misses and shields ----
    enum class Miss { Ignored, Shielded, Missed };
    struct MissVerdict {
        Miss miss = Miss::Missed;
        bool newShield = false;
    };
    // The misses a shield can absorb (a wrong lane costs a shield at the tap instead).
    static bool Shieldable(MissingReason reason);
    // A note missed for `reason`: the first tutorial notes forgive a wrong lane; outside the
    // tap and swipe tutorials a running shield window absorbs a shieldable miss, else a shield
    // left starts a new window; otherwise the miss is real. Announced as ShieldUsed or Missed.
    MissVerdict JudgeMiss(int32_t noteId, MissingReason reason);

    // What a shield that absorbed a miss grants: the note's missing touch, graded SHIELD_GRADE
    // (the swipe of a long swipe whose touch-down was scored already, else the touch-down; a
    // touch-down is never scored twice).
    static constexpr TapResult SHIELD_GRADE = TapResult::PerfectPlus;
    enum class ShieldGrant { TouchDown, HoldSwipe };
    static ShieldGrant GrantOf(bool longSwipe, bool touchDownScored) {
        return longSwipe && touchDownScored ? ShieldGrant::HoldSwipe : ShieldGrant::TouchDown;
    }

    // ---- a tap on the wrong lane ----
    struct LaneFront {
        bool present = false;  // the lane has a note
        int32_t noteId = 0;
        float perfectTime = std::numeric_limits<float>::max();
        float depth = std::numeric_limits<float>::max();
    };
    // The lane (0..2) whose front note a tap on `tappedLane` misses, or -1: the front note in
    // reach of another lane due earlier than the tapped lane's, when it is on its perfect
    // window. A running shield window forgives the tap outside tutorials; else a shield left
    // is spent on it (announced as ShieldUsed, wrong lane) and nothing is missed.
    int JudgeWrongLane(int tappedLane, const std::array<LaneFront, 3>& fronts);
    // The lane of that choice alone, shields aside.
    static int WrongLaneOf(int tappedLane, const std::array<LaneFront, 3>& fronts);

    // ---- swipe notes ----
    using Swipe = SwipeEndJudge::Swipe;
    // The swipe of a tapped short swipe note: a hit in its direction, else a miss
    // (end_wrong_swipe).
    static Swipe JudgeTappedSwipe(bool inNoteDirection) { return inNoteDirection ? Swipe::Hit : Swipe::WrongDirection; }
    // Auto play swipes a short swipe note as it is tapped.
    static bool AutoSwipesOnTap(bool autoPlay, bool waitingForSwipe) { return autoPlay && waitingForSwipe; }

    // The swipe that ends a long swipe note, once taken (or granted by a shield), grades
    // PerfectPlus: announced as Judged.
    TapResult JudgeHoldSwipe(int32_t noteId);

    // ---- held notes ----
    using Release = SwipeEndJudge::Release;
    // A tap took a held note: announced as HoldStarted.
    void StartHold(int32_t noteId);
    // A held note's end was taken (its duration held, or the finger lifted): announced as
    // HoldEnded.
    void EndHold(int32_t noteId);
    // A held note runs out once more than its duration has been held.
    static bool HoldRunOut(float duration, float held) { return duration < held; }
    // A tick of the hold's score is due when more than a tick's length has been held since the
    // last, and fewer than the hold's ticks have been given.
    static bool HoldTickDue(int ticks, int maxTicks, float sinceLastTick, float tickDuration) {
        return ticks < maxTicks && sinceLastTick > tickDuration;
    }
    // The finger let go of a held note, or its duration ran out (SwipeEndJudge::JudgeRelease).
    static Release JudgeRelease(bool holdEnded, bool inPlay, bool wantsSwipe, bool swiped) {
        return SwipeEndJudge::JudgeRelease(holdEnded, inPlay, wantsSwipe, swiped);
    }
    // The swipe that ends a held note (SwipeEndJudge): its grade while held, its window and
    // auto play's swipe.
    static Swipe JudgeHeldSwipe(float held, float swipeableAfter, bool inNoteDirection) {
        return SwipeEndJudge::JudgeSwipe(held, swipeableAfter, inNoteDirection);
    }
    static float SwipeWindowEnd(float headTravelTime, float duration) {
        return SwipeEndJudge::WindowEnd(headTravelTime, duration);
    }
    static bool SwipeWindowPassed(float held, float windowEnd) { return SwipeEndJudge::WindowPassed(held, windowEnd); }
    static bool AutoSwipeDue(bool autoPlay, bool holding, float held, float duration) {
        return SwipeEndJudge::AutoSwipeDue(autoPlay, holding, held, duration);
    }
    static MissingReason MissOf(Swipe swipe) { return SwipeEndJudge::MissOf(swipe); }
    // The moment recorded for a hold's end (never 0).
    static float HoldEndMoment(float elapsed) { return SwipeEndJudge::EndMoment(elapsed); }

    // ---- lane switches ----
    using SwipeEnds = LaneSwitchJudge::SwipeEnds;
    // Whether a lane-switch note's end is a swipe, as its view draws it.
    static bool LaneSwitchEndsInSwipe(NoteType type, SwipeEnds drawn) {
        return LaneSwitchJudge::EndsInSwipe(type, drawn);
    }
    // The rules of one lane-switch note as its view draws it (its swipe end and from when its
    // swipe is measured from where the finger is then), fixed once its path is laid out.
    static LaneSwitchJudge::Rules LaneSwitchRules(NoteType type, SwipeEnds drawn, const std::vector<float>& path,
                                                  float perfectTime, float duration, float halfHeadTravelTime) {
        return LaneSwitchJudge::RulesOf(type, drawn, path, perfectTime, duration, halfHeadTravelTime);
    }
    static bool FastSwipeAllowed(float held, float fastSwipeAfter) {
        return LaneSwitchJudge::FastSwipeAllowed(held, fastSwipeAfter);
    }

private:
    float Now() const;
    bool InTutorial() const;
    void Announce(const Event& event);

    std::shared_ptr<PlaySession> _session;
    Clock _clock;
    int32_t _setBackNoteId = 0;
    struct Slot {
        size_t id = 0;
        Listener listener;
    };
    std::vector<Slot> _listeners;
    size_t _nextListenerId = 1;
};

/*
 * Turns touches, misses and hold events into verdicts and tells the listeners of them. Grade is
 * the base: the tap, tutorial and wrong-lane judgements use its depth windows. Shield state lives
 * in the shared PlaySession, so a shield spent by JudgeMiss also covers a later JudgeWrongLane,
 * and the reverse. Listeners run before the verdict returns to the caller.
 */
#include "gameplay/play/Referee.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "gameplay/play/PlaySession.h"

Referee::Referee(std::shared_ptr<PlaySession> session, Clock clock)
    : _session(std::move(session)), _clock(std::move(clock)) {}

size_t Referee::Listen(Listener listener) {
    const size_t id = _nextListenerId++;
    _listeners.push_back(Slot{id, std::move(listener)});
    return id;
}

void Referee::Unlisten(size_t id) {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const Slot& s) { return s.id == id; }),
                     _listeners.end());
}

void Referee::Announce(const Event& event) {
    // By index: a listener may add another while the event goes round.
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].listener) _listeners[i].listener(event);
}

float Referee::Now() const {
    return _clock ? _clock() : engine::Time::time();
}

bool Referee::InTutorial() const {
    return _session && _session->IsRunningTutorial();
}

// ---- taps ----

TapResult Referee::Grade(float depth) {
    // Each bound belongs to the better grade: 0.35 is still PerfectPlus and 1.5 still Great, while
    // 1.6 is Early and -1.6 is Late.
    const float distance = std::fabs(depth);
    if (distance <= PERFECT_PLUS_DEPTH) return TapResult::PerfectPlus;
    if (distance <= PERFECT_DEPTH) return TapResult::Perfect;
    if (distance <= GREAT_DEPTH) return TapResult::Great;
    return depth > 0.0f ? TapResult::Early : TapResult::Late;
}

Referee::TutorialTap Referee::JudgeTutorialTap(ActionPhaseTutorialStep step, int32_t noteId, TapResult grade) {
    const bool onWindow = IsPerfectOrBetter(grade);
    switch (step) {
        case ActionPhaseTutorialStep::Not_Tutorial:
            return TutorialTap::Taken;
        case ActionPhaseTutorialStep::Step1_Tap_FocusAtNote0:
        case ActionPhaseTutorialStep::Step4_Tap_TapTilesOnPerfect_1:
        case ActionPhaseTutorialStep::Step7_Tap_TapTilesOnPerfect_2:
            return onWindow ? TutorialTap::TakenAndTold : TutorialTap::Refused;
        case ActionPhaseTutorialStep::Step2_Tap_TapInPerfect:
            return onWindow ? TutorialTap::Taken : TutorialTap::Refused;
        default:
            // Notes up to id 2 need the perfect window here, later ones do not: a Great is refused
            // on note 2 and taken on note 3.
            return noteId <= 2 && !onWindow ? TutorialTap::Refused : TutorialTap::Taken;
    }
}

Referee::TutorialTap Referee::JudgeTapTaken(int32_t noteId, float depth) const {
    if (!_session || _session->actionPhaseTutorialStep == ActionPhaseTutorialStep::Not_Tutorial)
        return TutorialTap::Taken;
    return JudgeTutorialTap(_session->actionPhaseTutorialStep, noteId, Grade(depth));
}

TapResult Referee::JudgeTap(int32_t noteId, float depth, TapResult forced) {
    TapResult grade = forced;
    // A forced grade skips this block, so the set-back mark survives it and still caps a later tap
    // graded by depth.
    if (grade == TapResult::None) {
        grade = Grade(depth);
        if (_setBackNoteId != 0 && noteId == _setBackNoteId) {
            // Cleared here so that the cap applies once: at depth 0 the grade drops from
            // PerfectPlus to Perfect, while a Great stays Great.
            _setBackNoteId = 0;
            if (grade == TapResult::PerfectPlus) grade = TapResult::Perfect;
        }
    }
    Event event;
    event.kind = EventKind::Judged;
    event.noteId = noteId;
    event.grade = grade;
    Announce(event);
    return grade;
}

// ---- misses and shields ----

bool Referee::Shieldable(MissingReason reason) {
    switch (reason) {
        case MissingReason::end_missed_note:
        case MissingReason::end_missed_swipe:
        case MissingReason::end_wrong_swipe:
        case MissingReason::swipe_early:
        case MissingReason::no_swipe:
            return true;
        default:
            return false;
    }
}

Referee::MissVerdict Referee::JudgeMiss(int32_t noteId, MissingReason reason) {
    MissVerdict verdict;
    if (reason == MissingReason::end_wrong_lane && _session &&
        _session->actionPhaseTutorialStep != ActionPhaseTutorialStep::Not_Tutorial && noteId <= 2) {
        // Returns before Announce, so listeners hear nothing of a forgiven miss and no shield is
        // spent.
        verdict.miss = Miss::Ignored;
        return verdict;
    }
    Event event;
    event.noteId = noteId;
    event.reason = reason;
    if (Shieldable(reason) && _session && !_session->IsActiveTapOrSwipeTutorial()) {
        const float now = Now();
        // The running window is asked first so that one shield can cover several misses: spent at
        // 10 s with the default 5 s window, it absorbs a miss at 12 s for free, while one at 15 s
        // costs another shield.
        if (_session->IsShieldingAt(now)) {
            verdict.miss = Miss::Shielded;
        } else if (_session->DecreaseShieldAt(now)) {
            verdict.miss = Miss::Shielded;
            verdict.newShield = true;
        }
    }
    if (verdict.miss == Miss::Shielded) {
        event.kind = EventKind::ShieldUsed;
        event.newShield = verdict.newShield;
    } else {
        event.kind = EventKind::Missed;
    }
    Announce(event);
    return verdict;
}

// ---- a tap on the wrong lane ----

int Referee::WrongLaneOf(int tappedLane, const std::array<LaneFront, 3>& fronts) {
    const bool tappedInRange = tappedLane >= 0 && tappedLane < static_cast<int>(fronts.size());
    // The tapped lane's own note sets the time to beat; with no note there, or a lane out of
    // range, any note in reach can win.
    float best = tappedInRange && fronts[static_cast<size_t>(tappedLane)].present
                     ? fronts[static_cast<size_t>(tappedLane)].perfectTime
                     : std::numeric_limits<float>::max();
    int winner = -1;
    for (int lane = 0; lane < static_cast<int>(fronts.size()); ++lane) {
        const LaneFront& front = fronts[static_cast<size_t>(lane)];
        if (lane == tappedLane || !front.present || !InReach(front.depth)) continue;
        // Strictly earlier, so a note due together with the tapped one is no wrong lane. Tapping
        // lane 1, due at 12.0, with lanes 0 and 2 due at 11.8 and 11.5 picks lane 2.
        if (front.perfectTime < best) {
            best = front.perfectTime;
            winner = lane;
        }
    }
    // Just the earliest note is graded: if it is off its window the answer is -1, even when
    // another lane's note is on its own.
    if (winner < 0 || !IsPerfectOrBetter(Grade(fronts[static_cast<size_t>(winner)].depth))) return -1;
    return winner;
}

int Referee::JudgeWrongLane(int tappedLane, const std::array<LaneFront, 3>& fronts) {
    const bool tutorial = InTutorial();
    const float now = Now();
    if (_session && !tutorial && _session->IsShieldingAt(now)) return -1;
    const int lane = WrongLaneOf(tappedLane, fronts);
    if (lane < 0 || tutorial) return lane;
    if (_session && _session->DecreaseShieldAt(now)) {
        Event event;
        event.kind = EventKind::ShieldUsed;
        event.noteId = fronts[static_cast<size_t>(lane)].noteId;
        event.reason = MissingReason::end_wrong_lane;
        event.newShield = true;
        Announce(event);
        return -1;
    }
    // With no shield to spend, the lane is returned unannounced; the Missed event comes from
    // JudgeMiss.
    return lane;
}

TapResult Referee::JudgeHoldSwipe(int32_t noteId) {
    Event event;
    event.kind = EventKind::Judged;
    event.noteId = noteId;
    event.grade = TapResult::PerfectPlus;
    Announce(event);
    return event.grade;
}

// ---- held notes ----

void Referee::StartHold(int32_t noteId) {
    Event event;
    event.kind = EventKind::HoldStarted;
    event.noteId = noteId;
    Announce(event);
}

// No record of running holds is kept, so a second call for the same note announces its end again.
void Referee::EndHold(int32_t noteId) {
    Event event;
    event.kind = EventKind::HoldEnded;
    event.noteId = noteId;
    Announce(event);
}

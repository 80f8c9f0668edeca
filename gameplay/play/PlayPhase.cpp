#include "gameplay/play/PlayPhase.h"

#include <algorithm>
#include <initializer_list>

namespace PlayPhases {

NBLiteStatus StatusOf(PlayPhase phase) {
    switch (phase) {
        case PlayPhase::Ready:
        case PlayPhase::Starting:
            return NBLiteStatus::None;
        case PlayPhase::Running:
            return NBLiteStatus::Running;
        case PlayPhase::Paused:
        case PlayPhase::ReturningNotes:
            return NBLiteStatus::Pause;
        case PlayPhase::Missed:
        case PlayPhase::MovingBack:
        case PlayPhase::Lost:
            return NBLiteStatus::Asking_For_Continue;
        case PlayPhase::WaitingForTap:
            return NBLiteStatus::Waiting_For_Continue;
        case PlayPhase::PreparingContinue:
            return NBLiteStatus::Preparing_For_Continue;
        case PlayPhase::SongFinished:
        case PlayPhase::Won:
        case PlayPhase::Left:
        case PlayPhase::Closed:
            return NBLiteStatus::Done;
    }
    return NBLiteStatus::None;
}

PhaseMove MoveOf(PlayPhase from, PlayPhase to) {
    using P = PlayPhase;
    const bool over = from == P::Won || from == P::Lost || from == P::Left || from == P::Closed;
    const auto oneOf = [from](std::initializer_list<P> phases) {
        return std::find(phases.begin(), phases.end(), from) != phases.end();
    };
    switch (to) {
        case P::Ready:
            break;
        case P::Starting:
            if (from == P::Ready) return PhaseMove::Take;
            break;
        case P::Running:
            // The run loop's start, a continue, a resume with no note on screen; a continue
            // repeated or still on its way when the song or the game ended is dropped.
            if (oneOf({P::Starting, P::Running, P::Paused, P::ReturningNotes, P::WaitingForTap, P::PreparingContinue}))
                return PhaseMove::Take;
            if (over || from == P::SongFinished) return PhaseMove::Drop;
            break;
        case P::Paused:
            // The back key pauses a note waiting for its resuming tap too.
            if (from == P::Running || from == P::Paused || from == P::WaitingForTap) return PhaseMove::Take;
            return PhaseMove::Drop;  // the pause button or the app pausing at any other moment
        case P::ReturningNotes:
            if (from == P::Paused || from == P::ReturningNotes) return PhaseMove::Take;
            if (over) return PhaseMove::Drop;
            break;
        case P::Missed:
            // A second miss while the first is decided, or one after the song ended, is dropped.
            if (over || oneOf({P::Missed, P::MovingBack, P::SongFinished})) return PhaseMove::Drop;
            return PhaseMove::Take;
        case P::MovingBack:
            if (from == P::Missed) return PhaseMove::Take;
            if (over) return PhaseMove::Drop;
            break;
        case P::WaitingForTap:
            // A note moved back after a miss, or a pause taken while it waited is resumed.
            if (from == P::MovingBack || from == P::Paused) return PhaseMove::Take;
            if (over) return PhaseMove::Drop;
            break;
        case P::PreparingContinue:
            if (from == P::WaitingForTap) return PhaseMove::Take;
            if (from == P::PreparingContinue || over) return PhaseMove::Drop;
            break;
        case P::SongFinished:
            if (over || from == P::SongFinished) return PhaseMove::Drop;
            return PhaseMove::Take;
        case P::Won:
            if (from == P::SongFinished) return PhaseMove::Take;
            if (over) return PhaseMove::Drop;
            break;
        case P::Lost:
            if (from == P::Missed) return PhaseMove::Take;
            if (over) return PhaseMove::Drop;
            break;
        case P::Left:
            if (from == P::Left || from == P::Closed) return PhaseMove::Drop;
            return PhaseMove::Take;
        case P::Closed:
            if (over) return PhaseMove::Drop;
            return PhaseMove::Take;
    }
    return PhaseMove::Illegal;
}

PhaseMove TutorialMoveOf(PlayPhase from, PlayPhase to) {
    if (from == PlayPhase::Running && to == PlayPhase::WaitingForTap) return PhaseMove::Take;
    if (from == PlayPhase::Running && to == PlayPhase::PreparingContinue) return PhaseMove::Drop;
    return MoveOf(from, to);
}

}  // namespace PlayPhases

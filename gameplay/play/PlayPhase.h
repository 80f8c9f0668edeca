#pragma once
// The play's phase machine: the controller's one internal state, its outward view, and the
// tables that say which move from one phase to another is taken, dropped or illegal. The
// controller (NBLiteManager) changes its phase only through these tables.
#include <cstdint>

#include "common/GameEnums.h"
#include "engine/core/EnumTable.h"

// The controller's one internal state. NBLiteStatus is its outward view: several phases show
// as one status (the notes returning after a pause still show Pause).
enum class PlayPhase : int32_t {
    Ready = 0,              // set up, waiting for the start prompt (None)
    Starting = 1,           // the start was taken; the run loop begins next frame (None)
    Running = 2,            // Running
    Paused = 3,             // pause button, app in the background, content tool (Pause)
    ReturningNotes = 4,     // resuming from a pause: the notes move back, a continue follows (Pause)
    Missed = 5,             // a real miss: the decision timer runs (Asking_For_Continue)
    MovingBack = 6,         // the missed note moves back to the perfect line (Asking_For_Continue)
    WaitingForTap = 7,      // the resume prompt waits for a tap (Waiting_For_Continue)
    PreparingContinue = 8,  // the resuming tap was taken; the continue follows (Preparing_For_Continue)
    SongFinished = 9,       // the song ended; its result follows after END_GAME_DELAY (Done)
    Won = 10,               // the song's result is in (Done)
    Lost = 11,              // ended by a miss, its result is in (Asking_For_Continue)
    Left = 12,              // the player quit to the home screen (Done)
    Closed = 13,            // the app was closed during the play (Done)
};
template <>
struct engine::EnumTable<PlayPhase> {
    static constexpr engine::EnumEntry<PlayPhase> entries[] = {
        TOLVA_ENUM_ENTRY(PlayPhase, Ready),
        TOLVA_ENUM_ENTRY(PlayPhase, Starting),
        TOLVA_ENUM_ENTRY(PlayPhase, Running),
        TOLVA_ENUM_ENTRY(PlayPhase, Paused),
        TOLVA_ENUM_ENTRY(PlayPhase, ReturningNotes),
        TOLVA_ENUM_ENTRY(PlayPhase, Missed),
        TOLVA_ENUM_ENTRY(PlayPhase, MovingBack),
        TOLVA_ENUM_ENTRY(PlayPhase, WaitingForTap),
        TOLVA_ENUM_ENTRY(PlayPhase, PreparingContinue),
        TOLVA_ENUM_ENTRY(PlayPhase, SongFinished),
        TOLVA_ENUM_ENTRY(PlayPhase, Won),
        TOLVA_ENUM_ENTRY(PlayPhase, Lost),
        TOLVA_ENUM_ENTRY(PlayPhase, Left),
        TOLVA_ENUM_ENTRY(PlayPhase, Closed),
    };
};

// What a move from one phase to another is: taken, dropped without a word (a late or
// repeated event, such as a second miss while the first is decided), or illegal.
enum class PhaseMove { Take, Drop, Illegal };

namespace PlayPhases {
NBLiteStatus StatusOf(PlayPhase phase);
PhaseMove MoveOf(PlayPhase from, PlayPhase to);
// The same while a tutorial runs: a tutorial note halted on the line waits for its tap
// straight from a running play, and a tap on a note keeps the play running (the touch
// input treats every tutorial tap as a resuming tap).
PhaseMove TutorialMoveOf(PlayPhase from, PlayPhase to);
}  // namespace PlayPhases

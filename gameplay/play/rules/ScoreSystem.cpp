/*
 * Grades a touch, prices it through ScoreFormulaV2 and books the points, counters and streak into
 * the play session. ScoreTap and ScoreHoldSwipe return what happened to the streak as a
 * StreakChange, which the header's templates turn into a manager callback. Both read the streak
 * level before they move it.
 */
#include "gameplay/play/rules/ScoreSystem.h"

#include "content/ConfigNote.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {

bool IsStageNoteType(NoteType type) {
    return type == NoteType::Stage || type == NoteType::StageHold;
}

// IncStreak has to run first: HasJustOverHit looks at the streak it has just advanced.
// BeginOverHit is therefore reported once, for the touch that fills the top level.
ScoreSystem::StreakChange RaiseStreak(StreakFormula& streak) {
    if (streak.IncStreak()) return ScoreSystem::StreakChange::LevelUp;
    if (streak.HasJustOverHit()) return ScoreSystem::StreakChange::BeginOverHit;
    return ScoreSystem::StreakChange::None;
}

}  // namespace

ScoreSystem::TouchScore ScoreSystem::ScoreTap(ConfigNote& note, float depth, PlaySession& session,
                                              TapResult forceTapResult) {
    TouchScore touch;
    // None as the forced result means that nothing is forced, and the depth decides.
    touch.result = forceTapResult != TapResult::None ? forceTapResult : Referee::Grade(depth);
    // The level before this touch scores it.
    touch.points = ScoreFormulaV2::CalTouchDownScore(note.Type, touch.result, session.streakFormula.level,
                                                     IsStageNoteType(note.Type));
    session.lastNote = note.ID;
    // A None or Miss stops here: score, counters, streak and note.Scored stay as they were, and
    // only lastNote has moved.
    if (touch.result == TapResult::None || touch.result == TapResult::Miss) return touch;

    note.Scored = touch.points;
    session.IncScore(touch.points, true, false, IsStageNoteType(note.Type), false);
    switch (touch.result) {
        // Great has a counter of its own but still costs the streak as Early and Late do, hence
        // the fallthrough.
        case TapResult::Great:
            ++session.great;
            [[fallthrough]];
        case TapResult::Early:
        case TapResult::Late:
            if (session.streakFormula.LoseStreak()) touch.streakChange = StreakChange::LevelDown;
            break;
        case TapResult::Perfect:
            ++session.perfect;
            touch.streakChange = RaiseStreak(session.streakFormula);
            break;
        case TapResult::PerfectPlus:
            ++session.perfectPlus;
            touch.streakChange = RaiseStreak(session.streakFormula);
            break;
        default:
            break;
    }
    return touch;
}

ScoreSystem::TouchScore ScoreSystem::ScoreHoldSwipe(const ConfigNote& note, float depth, PlaySession& session,
                                                    TapResult forceTapResult) {
    TouchScore touch;
    touch.result = forceTapResult != TapResult::None ? forceTapResult : Referee::Grade(depth);
    touch.points = ScoreFormulaV2::CalHoldSwipeScore(note.Type, touch.result, session.streakFormula.level);
    session.IncScore(touch.points, false, false, false, true);
    // Initialize counts two touches for a long swipe, so the swipe advances the streak as well as
    // the touch-down.
    touch.streakChange = RaiseStreak(session.streakFormula);
    return touch;
}

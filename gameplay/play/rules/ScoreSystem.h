#pragma once
// Adds a touch's points, counters and streak change to the play session. The grade is the
// referee's (given, or from the note's depth at that moment); the note view layer passes its
// note, its depth and its result field; the manager gets the streak callbacks.
#include <cstdint>

#include "common/GameEnums.h"

class ConfigNote;
class PlaySession;

class ScoreSystem {
public:
    // What a touch did to the streak, which decides the manager's callback.
    enum class StreakChange { None, LevelUp, LevelDown, BeginOverHit };

    struct TouchScore {
        TapResult result = TapResult::None;
        float points = 0.0f;
        StreakChange streakChange = StreakChange::None;
    };

    // Scores (with the referee's grade at `depth` unless one is forced) a touch-down on `note`.
    static TouchScore ScoreTap(ConfigNote& note, float depth, PlaySession& session, TapResult forceTapResult);
    // Scores the swipe that ends a long swipe note.
    static TouchScore ScoreHoldSwipe(const ConfigNote& note, float depth, PlaySession& session,
                                     TapResult forceTapResult);

    template <typename TManager>
    static TapResult CalculateTapScore(ConfigNote& note, float depth, TapResult& viewResult, PlaySession& session,
                                       TManager& manager, TapResult forceTapResult) {
        const TouchScore touch = ScoreTap(note, depth, session, forceTapResult);
        viewResult = touch.result;
        Notify(manager, touch.streakChange);
        return touch.result;
    }

    template <typename TManager>
    static void CalculateHoldSwipeScore(const ConfigNote& note, float depth, PlaySession& session, TManager& manager,
                                        TapResult forceTapResult) {
        Notify(manager, ScoreHoldSwipe(note, depth, session, forceTapResult).streakChange);
    }

    template <typename TManager>
    static void Notify(TManager& manager, StreakChange change) {
        switch (change) {
            case StreakChange::LevelUp:
                manager.OnStreakLevelUp();
                break;
            case StreakChange::LevelDown:
                manager.OnStreakLevelDown();
                break;
            case StreakChange::BeginOverHit:
                manager.OnBeginStreakOverHit();
                break;
            case StreakChange::None:
                break;
        }
    }
};

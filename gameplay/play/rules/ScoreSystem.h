#pragma once
// Judges a touch by the note's depth at that moment and adds its points, counters and
// streak change to the play session. The note view layer passes its note, its depth and
// its result field; the manager gets the streak callbacks.
#include <cstdint>

#include "common/GameEnums.h"

class ConfigNote;
class PlaySession;

class ScoreSystem {
public:
    // Judgement thresholds on the absolute depth of the note (world units).
    static constexpr float PERFECT_PLUS_DEPTH = 0.35f;
    static constexpr float PERFECT_DEPTH = 0.7f;
    static constexpr float GREAT_DEPTH = 1.5f;

    // What a touch did to the streak, which decides the manager's callback.
    enum class StreakChange { None, LevelUp, LevelDown, BeginOverHit };

    struct TouchScore {
        TapResult result = TapResult::None;
        float points = 0.0f;
        StreakChange streakChange = StreakChange::None;
    };

    // Never Miss: misses come from the note views and the lane input. A positive depth has
    // not yet reached the perfect line.
    static TapResult FindTapResult(float depth);

    // Judges (unless forced) and scores a touch-down on `note`.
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

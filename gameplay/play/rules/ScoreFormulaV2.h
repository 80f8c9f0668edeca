#pragma once
// The score tables, and the base score worked out once per song so that a flawless play
// reaches exactly the difficulty's maximum.
#include <array>
#include <cstdint>
#include <span>

#include "common/GameEnums.h"

class ConfigNote;

class ScoreFormulaV2 {
public:
    static constexpr bool DEBUG = false;

    // Indexed by Difficulty: None, Normal, Hard, Extreme, Tutorial. A tutorial song is scored
    // on the Normal scale, so that it has a maximum and a stage bonus of its own.
    static constexpr std::array<int32_t, 5> MAX_SCORES = {0, 50000, 75000, 100000, 50000};
    static constexpr std::array<int32_t, 5> MAX_SCORES_WITHOUT_END_STAGE = {0, 40000, 67500, 95000, 40000};
    static constexpr std::array<int32_t, 5> END_STAGE_SCORES = {0, 2000, 1500, 1000, 2000};
    // Indexed by TapResult.
    static constexpr std::array<int32_t, 7> BONUS_ZONES = {0, 0, 1, 1, 2, 4, 5};
    // Indexed by streak level.
    static constexpr std::array<int32_t, 6> STREAK_BONUS = {0, 1, 2, 3, 4, 5};

    // Below this many units a chart scores nothing.
    static constexpr int64_t MIN_UNITS = 100;
    // Tick spacing of a chart that scores nothing: long enough that holds never tick.
    static constexpr float NO_TICK_DURATION = 1000.0f;

    // Works out the base score and the hold tick spacing of a song. Notes marked skipped are
    // left out.
    static void Initialize(std::span<ConfigNote* const> notes, float bpm, Difficulty difficulty);

    static float CalTouchDownScore(NoteType noteType, TapResult tapResult, int32_t streakLevel, bool isStageNote);
    static float CalHoldSwipeScore(NoteType noteType, TapResult tapResult, int32_t streakLevel);
    static int32_t GetMaxScore(Difficulty difficulty);

    // The table's entry, or 0 when the index lies outside it.
    static int32_t ValueOf(std::span<const int32_t> values, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= values.size()) return 0;
        return values[static_cast<size_t>(index)];
    }

    // The base score from the counts of a chart: c = the maximum without stage bonuses / units
    // in single precision, rounded to 5 decimals (ties to even) and never left below c.
    static float BaseScoreForUnits(int32_t maxWithoutEndStage, int64_t units);
    // The points of `touches` flawless touches in a row, with the streak level capped at `maxLevel`.
    static int64_t FlawlessTouchPoints(int64_t touches, int32_t maxLevel);

    static float baseScore() { return _baseScore; }
    static Difficulty difficulty() { return _difficulty; }
    static inline float TickDuration = NO_TICK_DURATION;
    static void ResetStatics();

private:
    static inline float _baseScore = 0.0f;
    static inline Difficulty _difficulty = Difficulty::None;
};

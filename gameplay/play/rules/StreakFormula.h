#pragma once
// Consecutive good touches counted in levels. A level's number multiplies every touch's
// points, and the progress within it drives the visual phase of the play.
#include <array>
#include <cstdint>

#include "common/GameEnums.h"

class StreakFormula {
public:
    // Highest streak level by difficulty: None, Normal, Hard, Extreme, Tutorial. A tutorial
    // song plays on the Normal scale.
    static constexpr std::array<int32_t, 5> MAX_STREAK_BONUS = {0, 3, 4, 5, 3};
    // Streak count at which level L begins.
    static constexpr std::array<int32_t, 8> STREAK_EXP_ACCUMULATE = {0, 0, 10, 25, 50, 100, 200, 400};
    // Length of each level.
    static constexpr std::array<int32_t, 8> STREAK_EXP = {0, 0, 10, 15, 25, 50, 100, 200};

    int32_t streak = 0;
    int32_t maxExpOfCurLevel = 0;
    int32_t level = 1;
    int32_t maxLevel = 0;
    bool isOverHit = false;
    Difficulty difficulty = Difficulty::None;

    explicit StreakFormula(Difficulty difficulty);

    // After a Perfect or PerfectPlus touch: true when the level rose.
    bool IncStreak();
    // After an Early, Late or Great touch: true when the level dropped.
    bool LoseStreak();
    // True only for the touch that filled the top level.
    bool HasJustOverHit() const;
    // Progress within the current level, 0 at its start.
    float GetOnProcessRate() const;

    static int32_t GetMaxStreakBonus(Difficulty difficulty);

private:
    // The streak count at which `lvl` begins; 0 outside the table.
    static int32_t LevelStart(int32_t lvl);
    float RateIn(int32_t lvl) const;
};

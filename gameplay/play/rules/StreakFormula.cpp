/*
 * Counts good touches and moves the level at the thresholds of STREAK_EXP_ACCUMULATE. IncStreak
 * and LoseStreak keep streak, level and isOverHit in step and pass level changes to PhaseTrigger,
 * as well as progress while a level fills.
 */
#include "gameplay/play/rules/StreakFormula.h"

#include "gameplay/play/rules/PhaseTrigger.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

StreakFormula::StreakFormula(Difficulty difficulty_)
    : maxLevel(GetMaxStreakBonus(difficulty_)), difficulty(difficulty_) {}

int32_t StreakFormula::GetMaxStreakBonus(Difficulty difficulty) {
    return ScoreFormulaV2::ValueOf(MAX_STREAK_BONUS, static_cast<int32_t>(difficulty));
}

int32_t StreakFormula::LevelStart(int32_t lvl) {
    return ScoreFormulaV2::ValueOf(STREAK_EXP_ACCUMULATE, lvl);
}

float StreakFormula::RateIn(int32_t lvl) const {
    const int32_t start = LevelStart(lvl);
    const int32_t span = LevelStart(lvl + 1) - start;
    // Level 0 has no length, and the last table entry has no successor, so its span comes out
    // negative.
    if (span <= 0) return 0.0f;
    // Streak 15 on level 2 gives (15 - 10) / (25 - 10), about 0.33.
    return static_cast<float>(streak - start) / static_cast<float>(span);
}

float StreakFormula::GetOnProcessRate() const {
    return RateIn(level);
}

bool StreakFormula::IncStreak() {
    ++streak;
    // Once the top level is full the streak still counts, but level and phase stay put.
    if (isOverHit) return false;
    const int32_t next = LevelStart(level + 1);
    maxExpOfCurLevel = next;
    if (streak < next) {
        PhaseTrigger::CheckingForChangingPhase(difficulty, level, RateIn(level));
        return false;
    }
    if (level < maxLevel) {
        ++level;
        PhaseTrigger::CheckingForChangingPhase(difficulty, level, RateIn(level));
        return true;
    }
    isOverHit = true;
    return false;
}

bool StreakFormula::HasJustOverHit() const {
    // On Normal, level 3 fills at 50, so this holds at streak 50 and no longer at 51.
    return isOverHit && streak == maxExpOfCurLevel;
}

bool StreakFormula::LoseStreak() {
    bool dropped = false;
    if (level < 2) {
        level = 1;
        streak = 0;
    } else if (level >= maxLevel && isOverHit) {
        // Back to the start of the top level; the level is kept.
        streak = LevelStart(level);
    } else {
        // Falls to the start of the level below: streak 30 on level 3 becomes streak 10 on level
        // 2.
        --level;
        streak = LevelStart(level);
        PhaseTrigger::CheckingForChangingPhase(difficulty, level, 0.0f);
        dropped = true;
    }
    isOverHit = false;
    return dropped;
}

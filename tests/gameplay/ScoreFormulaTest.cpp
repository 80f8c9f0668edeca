#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {

TEST(ScoreFormulaTest, ValueOfGivesZeroOutsideTheTable) {
    EXPECT_EQ(ScoreFormulaV2::ValueOf(ScoreFormulaV2::MAX_SCORES, 3), 100000);
    EXPECT_EQ(ScoreFormulaV2::ValueOf(ScoreFormulaV2::MAX_SCORES, -1), 0);
    EXPECT_EQ(ScoreFormulaV2::ValueOf(ScoreFormulaV2::MAX_SCORES, 5), 0);
    EXPECT_EQ(ScoreFormulaV2::ValueOf(ScoreFormulaV2::STREAK_BONUS, 6), 0);
}

TEST(ScoreFormulaTest, MaximumsByDifficultyIncludingTutorialAndOutOfRange) {
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(Difficulty::None), 0);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(Difficulty::Normal), 50000);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(Difficulty::Hard), 75000);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(Difficulty::Extreme), 100000);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(Difficulty::Tutorial), 50000);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(static_cast<Difficulty>(7)), 0);
    EXPECT_EQ(ScoreFormulaV2::GetMaxScore(static_cast<Difficulty>(-2)), 0);
    // Each maximum is the maximum without stage bonuses plus five stage bonuses.
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(ScoreFormulaV2::MAX_SCORES[d],
                  ScoreFormulaV2::MAX_SCORES_WITHOUT_END_STAGE[d] + 5 * ScoreFormulaV2::END_STAGE_SCORES[d]);
}

struct UnitsCase {
    int32_t maxWithoutEndStage;
    int64_t units;
    float expected;
};

TEST(ScoreFormulaTest, BaseScoreRoundsToFiveDecimalsAndNeverFallsBelowTheQuotient) {
    const UnitsCase cases[] = {
        {40000, 350, 114.28571f},                      // the quotient equals its own rounding: nothing added
        {40000, 400, 100.0f},     {40000, 100, 0.0f},  // 100 units or fewer score nothing
        {40000, 101, 396.03961f}, {67500, 7, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreFormulaV2::BaseScoreForUnits(c.maxWithoutEndStage, c.units), c.expected) << c.units;
    }
    // Every result is at least the single-precision quotient.
    for (int64_t units = 101; units < 20000; units += 7) {
        const float c = 95000.0f / static_cast<float>(units);
        const float base = ScoreFormulaV2::BaseScoreForUnits(95000, units);
        ASSERT_GE(base, c) << units;
        ASSERT_LE(base - c, 0.000011f + c * 1e-6f) << units;
    }
}

TEST(ScoreFormulaTest, BaseScoreAddsTheStepWhenRoundingWentDown) {
    // 95000 / 20001 = 4.7497625 in single precision; five decimals give 4.74976, below it.
    EXPECT_EQ(ScoreFormulaV2::BaseScoreForUnits(95000, 20001), 4.74976f + 0.00001f);
    // 95000 / 20002 = 4.749525 in single precision: rounding goes up to 4.74953, kept as it is.
    EXPECT_EQ(ScoreFormulaV2::BaseScoreForUnits(95000, 20002), 4.74953f);
}

struct FlawlessCase {
    int64_t touches;
    int32_t maxLevel;
    int64_t points;
};

TEST(ScoreFormulaTest, FlawlessTouchPointsFollowTheStreakLevelsWithTheirCap) {
    const FlawlessCase cases[] = {
        {0, 3, 0},
        {10, 3, 50},
        {11, 3, 60},  // the 11th touch is the first at level 2
        {35, 3, 350},
        {60, 3, 10 * 5 + 15 * 10 + 35 * 15},
        {60, 4, 10 * 5 + 15 * 10 + 25 * 15 + 10 * 20},
        {250, 5, 10 * 5 + 15 * 10 + 25 * 15 + 50 * 20 + 150 * 25},
        {250, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreFormulaV2::FlawlessTouchPoints(c.touches, c.maxLevel), c.points)
            << c.touches << " touches, cap " << c.maxLevel;
}

}  // namespace

#pragma once
// The result of a finished play and its prize.
#include <array>
#include <cstdint>

#include "common/GameEnums.h"
#include "common/SongStatModel.h"

class PlaySession;

class EndGameFormula {
public:
    using ScoreTable = std::array<int32_t, 9>;
    // Score thresholds of the prizes, ascending from 0; entry i is the lowest score of prize i + 1.
    static constexpr ScoreTable NORMAL_EXP = {0, 10000, 17500, 35000, 47500, 48500, 49000, 49500, 50000};
    static constexpr ScoreTable HARD_EXP = {0, 15000, 37500, 60000, 71250, 72750, 73500, 74250, 75000};
    static constexpr ScoreTable EXTREME_EXP = {0, 20000, 50000, 80000, 95000, 97000, 98000, 99000, 100000};

    // The song result of a play: the score rounded up, the counters and the prize.
    static SongStatModel Calculate(const PlaySession& session);
    // At least Star_1; Star_0 is kept for a song without a result.
    static Prize CalculatePrize(Difficulty difficulty, int32_t score);
    static const ScoreTable& ExpTree(Difficulty difficulty);
    static const ScoreTable& GetArrayScore(Difficulty difficulty) { return ExpTree(difficulty); }
};

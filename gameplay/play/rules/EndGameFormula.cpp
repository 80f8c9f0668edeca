/*
 * Turns a finished play session into a song result. Calculate first rounds the float score to
 * whole points and then takes the prize from that rounded number, so the two agree. The prize is a
 * count of the thresholds reached in the difficulty's table.
 */
#include "gameplay/play/rules/EndGameFormula.h"

#include <cmath>
#include <limits>

#include "base/time/UtcTime.h"
#include "content/CfgSong.h"
#include "gameplay/play/PlaySession.h"

const EndGameFormula::ScoreTable& EndGameFormula::ExpTree(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Extreme:
            return EXTREME_EXP;
        case Difficulty::Hard:
            return HARD_EXP;
        // None and Tutorial land here too and are graded on the Normal thresholds.
        default:
            return NORMAL_EXP;
    }
}

Prize EndGameFormula::CalculatePrize(Difficulty difficulty, int32_t score) {
    const ScoreTable& table = ExpTree(difficulty);
    int32_t prize = 1;
    // Entry 0 is skipped because prize 1 is granted outright. On Normal, 36000 reaches 10000,
    // 17500 and 35000, so the prize is 4.
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] <= score) ++prize;
    return static_cast<Prize>(prize);
}

namespace {

// Rounded up to a whole number, clamped to the int range (a broken score must not overflow).
int32_t WholeScore(float score) {
    if (!std::isfinite(score) || score <= 0.0f) return 0;
    // Worked in double because the largest int32_t has no exact float form for the comparison
    // below.
    const double up = std::ceil(static_cast<double>(score));
    if (up >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(up);
}

}  // namespace

SongStatModel EndGameFormula::Calculate(const PlaySession& session) {
    SongStatModel stat;
    stat.songId = session.cfgSong ? session.cfgSong->ID : 0;
    stat.score = WholeScore(session.score);
    stat.stage = session.stage;
    stat.perfectPlus = session.perfectPlus;
    stat.perfect = session.perfect;
    stat.great = session.great;
    stat.prize = CalculatePrize(session.difficulty(), stat.score);
    stat.lastPlayedAt = UtcTime::CurrentShiftSeconds();
    return stat;
}

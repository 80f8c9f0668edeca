/*
 * Sums a player's stored song results into star and medal totals, a best score and an average for
 * one difficulty. Each function makes a single pass over model.songStats, skips null entries and
 * keeps nothing between calls.
 */
#include "gameplay/play/rules/AchievementFormula.h"

#include <limits>
#include <string>

#include "base/core/MyDebug.h"
#include "common/PlayerModel.h"
#include "content/ConfigSongList.h"

PlayerAchievement AchievementFormula::CalculateAchievement(const PlayerModel& model) {
    PlayerAchievement result;
    for (const auto& stat : model.songStats) {
        if (!stat) continue;
        switch (stat->prize) {
            // A medal is worth five stars on top of its own counter, and both diamond prizes share
            // one counter: a Gold and a Diamond_Perfect together give star 10, gold 1, diamond 1.
            case Prize::Diamond:
            case Prize::Diamond_Perfect:
                result.star += 5;
                ++result.diamond;
                break;
            case Prize::Platinum:
                result.star += 5;
                ++result.platinum;
                break;
            case Prize::Gold:
                result.star += 5;
                ++result.gold;
                break;
            default: {
                // Stored records are not trusted: a prize outside the enumeration counts nothing.
                const int32_t stars = static_cast<int32_t>(stat->prize);
                // Below the medals the enumeration value doubles as the star count, so a stored 1
                // adds one star.
                if (stars >= 0 && stars <= static_cast<int32_t>(Prize::Star_5))
                    result.star += stars;
                else
                    MyDebug::LogWarning("AchievementFormula: song " + std::to_string(stat->songId) +
                                        " has an unknown prize " + std::to_string(stars));
                break;
            }
        }
    }
    return result;
}

int32_t AchievementFormula::GetBestScore(const PlayerModel& model) {
    int32_t best = 0;
    bool any = false;
    for (const auto& stat : model.songStats) {
        if (!stat) continue;
        // The first result is taken whatever its value, so negative scores alone still give the
        // highest of them; an empty list gives 0.
        if (!any || stat->score > best) best = stat->score;
        any = true;
    }
    return best;
}

int32_t AchievementFormula::GetSongAverageScore(const PlayerModel& model, const ConfigSongList& availableSongList,
                                                Difficulty difficulty) {
    // 64 bits wide, so that adding many 32-bit scores does not overflow. The division drops the
    // fraction: 100 and 201 give 301 / 2 = 150.
    int64_t sum = 0;
    int64_t count = 0;
    for (const auto& stat : model.songStats) {
        if (!stat) continue;
        const auto song = availableSongList.FindByID(stat->songId);
        if (!song || song->Difficulty != difficulty) continue;
        sum += stat->score;
        ++count;
    }
    // Fewer than two results: their sum (0 or the single score).
    const int64_t result = count < 2 ? sum : sum / count;
    if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(result);
}

#pragma once
// Medal totals, best and average scores over the player's stored results.
#include <cstdint>

#include "common/GameEnums.h"
#include "common/PlayerAchievement.h"

struct PlayerModel;
class ConfigSongList;

class AchievementFormula {
public:
    static PlayerAchievement CalculateAchievement(const PlayerModel& model);
    static int32_t GetBestScore(const PlayerModel& model);
    // Over the results whose song is in the list with the given difficulty: their sum when
    // fewer than two, else their integer mean.
    static int32_t GetSongAverageScore(const PlayerModel& model, const ConfigSongList& availableSongList,
                                       Difficulty difficulty);
};

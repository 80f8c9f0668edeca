#pragma once
// The player's medal totals, recomputed from the stored song results.
#include <cstdint>

struct PlayerAchievement {
    int32_t star = 0;
    int32_t gold = 0;
    int32_t platinum = 0;
    int32_t diamond = 0;
};

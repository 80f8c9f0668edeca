#pragma once
// One song's best result, as the end of a game computes it and the player record keeps it.
#include <cstdint>

#include "common/GameEnums.h"

struct SongStatModel {
    int32_t songId = 0;
    Prize prize = Prize::Star_0;
    int32_t score = 0;
    // The stage index at the end of the game: 0 is the intro, 5 the completed song.
    int32_t stage = 0;
    int32_t perfectPlus = 0;
    int32_t perfect = 0;
    int32_t great = 0;
    // Seconds since 2020-01-01 00:00 UTC.
    int64_t lastPlayedAt = 0;
    int32_t playedCount = 0;
    int32_t streakPlayedCount = 0;
};

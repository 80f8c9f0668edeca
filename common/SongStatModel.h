#pragma once
// One song's best result, as the end of a game computes it and the player record keeps it.
// Stored as a compact array of ten numbers (shell/records/SongStatModelConverter.h).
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

    // Takes the best fields of a result of the same song (not the two counters); false and
    // nothing changed for another song.
    bool UpdateBestScore(const SongStatModel& other) {
        if (other.songId != songId) return false;
        prize = other.prize;
        score = other.score;
        stage = other.stage;
        perfectPlus = other.perfectPlus;
        perfect = other.perfect;
        great = other.great;
        lastPlayedAt = other.lastPlayedAt;
        return true;
    }
    void IncPlayedCount() { ++playedCount; }
    void IncStreakPlayedCount() { ++streakPlayedCount; }
};

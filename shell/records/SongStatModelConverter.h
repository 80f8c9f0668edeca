#pragma once
// The compact stored form of a song's best result: a JSON array of exactly ten numbers,
// [songId, prize, score, stage, perfectPlus, perfect, great, lastPlayedAt, playedCount,
// streakPlayedCount]; a missing stat is null.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/SongStatModel.h"

class SongStatModelConverter {
public:
    static constexpr int SongIdIndex = 0;
    static constexpr int PrizeIndex = 1;
    static constexpr int ScoreIndex = 2;
    static constexpr int StageIndex = 3;
    static constexpr int PerfectPlusIndex = 4;
    static constexpr int PerfectIndex = 5;
    static constexpr int GreatIndex = 6;
    static constexpr int LastPlayedAtIndex = 7;
    static constexpr int PlayedCountIndex = 8;
    static constexpr int StreakPlayedCountIndex = 9;
    static constexpr int COUNT = 10;

    static nlohmann::ordered_json WriteJson(const std::optional<SongStatModel>& value);
    // A JSON null gives an empty stat. An entry that is not an array of at least ten whole
    // numbers in range (a torn or hand-edited record) is refused: false, with the reason.
    // Values past the tenth are ignored.
    static bool ReadJson(const nlohmann::ordered_json& json, std::optional<SongStatModel>& out, std::string& error);
    // The same check on values already taken from an array: the first `count` whole numbers
    // of it (at most COUNT are looked at).
    static bool FromValues(const int64_t* values, int count, SongStatModel& out, std::string& error);
    // Appends the array form to `text`.
    static void WriteText(const SongStatModel& value, std::string& text);
};

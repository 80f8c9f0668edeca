#include "shell/records/SongStatModelConverter.h"

#include <limits>

#include "shell/records/JsonRead.h"

nlohmann::ordered_json SongStatModelConverter::WriteJson(const std::optional<SongStatModel>& value) {
    if (!value) return nullptr;
    const SongStatModel& s = *value;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    a.get_ref<nlohmann::ordered_json::array_t&>().reserve(COUNT);
    a.push_back(s.songId);
    a.push_back(static_cast<int32_t>(s.prize));
    a.push_back(s.score);
    a.push_back(s.stage);
    a.push_back(s.perfectPlus);
    a.push_back(s.perfect);
    a.push_back(s.great);
    a.push_back(s.lastPlayedAt);
    a.push_back(s.playedCount);
    a.push_back(s.streakPlayedCount);
    return a;
}

bool SongStatModelConverter::ReadJson(const nlohmann::ordered_json& json, std::optional<SongStatModel>& out,
                                      std::string& error) {
    out.reset();
    if (json.is_null()) return true;
    if (!json.is_array()) {
        error = "a song stat is not an array";
        return false;
    }
    if (json.size() < COUNT) {
        error = "a song stat has " + std::to_string(json.size()) + " values, not " + std::to_string(COUNT);
        return false;
    }
    constexpr int64_t I32MIN = std::numeric_limits<int32_t>::min();
    constexpr int64_t I32MAX = std::numeric_limits<int32_t>::max();
    int64_t v[COUNT];
    for (int i = 0; i < COUNT; ++i) {
        const bool wide = i == LastPlayedAtIndex;
        auto n =
            jsonread::WholeNumber(json[static_cast<size_t>(i)], wide ? std::numeric_limits<int64_t>::min() : I32MIN,
                                  wide ? std::numeric_limits<int64_t>::max() : I32MAX);
        if (!n) {
            error = "a song stat has an unreadable value at position " + std::to_string(i);
            return false;
        }
        v[i] = *n;
    }
    if (v[PrizeIndex] < static_cast<int64_t>(Prize::Star_0) ||
        v[PrizeIndex] > static_cast<int64_t>(Prize::Diamond_Perfect)) {
        error = "a song stat has an unknown prize " + std::to_string(v[PrizeIndex]);
        return false;
    }
    SongStatModel s;
    s.songId = static_cast<int32_t>(v[SongIdIndex]);
    s.prize = static_cast<Prize>(v[PrizeIndex]);
    s.score = static_cast<int32_t>(v[ScoreIndex]);
    s.stage = static_cast<int32_t>(v[StageIndex]);
    s.perfectPlus = static_cast<int32_t>(v[PerfectPlusIndex]);
    s.perfect = static_cast<int32_t>(v[PerfectIndex]);
    s.great = static_cast<int32_t>(v[GreatIndex]);
    s.lastPlayedAt = v[LastPlayedAtIndex];
    s.playedCount = static_cast<int32_t>(v[PlayedCountIndex]);
    s.streakPlayedCount = static_cast<int32_t>(v[StreakPlayedCountIndex]);
    out = s;
    return true;
}

/*
 * Turns a song's stat into a ten-number array and back, either as a JSON tree or as text appended
 * directly to a string. Both writers put the fields down by hand in the order of the index
 * constants, and the reader picks them out by those constants, so a change of order has to be made
 * in all three places. Reading runs from ReadJson, which extracts whole numbers, to FromValues,
 * which checks length, ranges and prize before it fills the model.
 */
#include "shell/records/SongStatModelConverter.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "shell/records/JsonRead.h"

nlohmann::ordered_json SongStatModelConverter::WriteJson(const std::optional<SongStatModel>& value) {
    if (!value) return nullptr;
    const SongStatModel& s = *value;
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    // Capacity only: the array is still empty here, and the ten push_back calls fill it without
    // growing it again.
    a.get_ref<nlohmann::ordered_json::array_t&>().reserve(COUNT);
    a.push_back(s.songId);
    // The prize is stored as its enum number, so renumbering Prize would change the meaning of
    // records already saved.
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
    // Emptied first, so a refusal leaves no old stat behind. A null also ends with an empty stat,
    // and only the return value tells the two apart.
    out.reset();
    if (json.is_null()) return true;
    if (!json.is_array()) {
        error = "a song stat is not an array";
        return false;
    }
    int64_t v[COUNT];
    // Limits the loop to the buffer: of twelve entries ten are read, and the last two may hold
    // anything. With seven entries, v[7] to v[9] stay unset.
    const int count = static_cast<int>(std::min<size_t>(json.size(), COUNT));
    for (int i = 0; i < count; ++i) {
        auto n = jsonread::WholeNumber(json[static_cast<size_t>(i)], std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max());
        if (!n) {
            error = "a song stat has an unreadable value at position " + std::to_string(i);
            return false;
        }
        v[i] = *n;
    }
    SongStatModel s;
    // The full array size is passed, not the capped one. FromValues refuses a short array before
    // it reads any value, so the unset end of v is never touched.
    if (!FromValues(v, static_cast<int>(json.size()), s, error)) return false;
    out = s;
    return true;
}

bool SongStatModelConverter::FromValues(const int64_t* v, int count, SongStatModel& s, std::string& error) {
    if (count < COUNT) {
        error = "a song stat has " + std::to_string(count) + " values, not " + std::to_string(COUNT);
        return false;
    }
    for (int i = 0; i < COUNT; ++i) {
        // This is the one value assigned below without a cast to 32 bits, so the 32-bit limit does
        // not apply to it.
        if (i == LastPlayedAtIndex) continue;
        // Checked before the casts below: a score of 2147483648 is refused here instead of turning
        // into another number.
        if (v[i] < std::numeric_limits<int32_t>::min() || v[i] > std::numeric_limits<int32_t>::max()) {
            error = "a song stat has an unreadable value at position " + std::to_string(i);
            return false;
        }
    }
    if (v[PrizeIndex] < static_cast<int64_t>(Prize::Star_0) ||
        v[PrizeIndex] > static_cast<int64_t>(Prize::Diamond_Perfect)) {
        error = "a song stat has an unknown prize " + std::to_string(v[PrizeIndex]);
        return false;
    }
    // Assignment starts only after every check has passed, so a refused record leaves s as the
    // caller gave it.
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
    return true;
}

using jsonread::AppendNumber;

// Builds the text piece by piece without a JSON tree. The order and the enum-as-number form must
// match WriteJson, or ReadJson would take one field for another.
void SongStatModelConverter::WriteText(const SongStatModel& s, std::string& text) {
    text += '[';
    AppendNumber(text, s.songId);
    text += ',';
    AppendNumber(text, static_cast<int32_t>(s.prize));
    text += ',';
    AppendNumber(text, s.score);
    text += ',';
    AppendNumber(text, s.stage);
    text += ',';
    AppendNumber(text, s.perfectPlus);
    text += ',';
    AppendNumber(text, s.perfect);
    text += ',';
    AppendNumber(text, s.great);
    text += ',';
    AppendNumber(text, s.lastPlayedAt);
    text += ',';
    AppendNumber(text, s.playedCount);
    text += ',';
    AppendNumber(text, s.streakPlayedCount);
    text += ']';
}

#pragma once
// Lenient reads of stored JSON members: a member that is absent keeps the value the record
// was built with; a member of the wrong type or out of range also keeps it, and is named in
// `problems` so that the caller can keep the text it could not fully read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace jsonread {

using Json = nlohmann::ordered_json;
using Problems = std::vector<std::string>;

// What a stored record may hold. A real record is a few kilobytes: tens of members, song-id
// lists and song stats of a few hundred entries, three levels deep. Anything past these is no
// record this game wrote, and is refused whole before it can cost time or memory.
inline constexpr size_t MAX_RECORD_BYTES = 16u * 1024u * 1024u;
inline constexpr size_t MAX_LIST_ENTRIES = 200000;
inline constexpr size_t MAX_MEMBERS = 64;
inline constexpr size_t MAX_DEPTH = 8;

// The member, or null when absent (a null member reads as absent too).
inline const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// A whole number within [lo, hi].
inline std::optional<int64_t> WholeNumber(const Json& v, int64_t lo, int64_t hi) {
    // Unsigned first: the serialiser counts unsigned numbers as integers too.
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) && static_cast<int64_t>(n) >= lo &&
            static_cast<int64_t>(n) <= hi)
            return static_cast<int64_t>(n);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n >= lo && n <= hi) return n;
        return std::nullopt;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written with a fraction part (12.0) reads as that number. The range
        // is checked before the cast: a double past int64 has no defined conversion.
        if (std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d) &&
            d >= static_cast<double>(lo) && d <= static_cast<double>(hi))
            return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

template <typename Int>
void ReadInt(const Json& object, const char* key, Int& out, Problems& problems) {
    const Json* v = Member(object, key);
    if (!v) return;
    if (auto n = WholeNumber(*v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()))
        out = static_cast<Int>(*n);
    else
        problems.push_back(std::string("\"") + key + "\" is not a whole number in range");
}

inline void ReadBool(const Json& object, const char* key, bool& out, Problems& problems) {
    const Json* v = Member(object, key);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else
        problems.push_back(std::string("\"") + key + "\" is not true or false");
}

inline void ReadDouble(const Json& object, const char* key, double& out, Problems& problems) {
    const Json* v = Member(object, key);
    if (!v) return;
    if (v->is_number())
        out = v->get<double>();
    else
        problems.push_back(std::string("\"") + key + "\" is not a number");
}

// A string member; null reads as no string.
inline void ReadOptString(const Json& object, const char* key, std::optional<std::string>& out, Problems& problems) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_null())
        out.reset();
    else if (it->is_string())
        out = it->get<std::string>();
    else
        problems.push_back(std::string("\"") + key + "\" is not a string");
}

// An array of whole numbers; elements that are not are dropped (and named). With `unique`
// a repeated id is dropped too: the lists of owned and favourite songs hold each id once.
// A list longer than MAX_LIST_ENTRIES is not read (and named). Linear in the list's length.
template <typename Int>
void ReadIntList(const Json& object, const char* key, std::vector<Int>& out, Problems& problems, bool unique) {
    const Json* v = Member(object, key);
    if (!v) return;
    if (!v->is_array()) {
        problems.push_back(std::string("\"") + key + "\" is not a list");
        return;
    }
    if (v->size() > MAX_LIST_ENTRIES) {
        problems.push_back(std::string("\"") + key + "\" holds more than " + std::to_string(MAX_LIST_ENTRIES) +
                           " entries");
        return;
    }
    std::vector<Int> list;
    list.reserve(v->size());
    std::unordered_set<Int> seen;
    if (unique) seen.reserve(v->size());
    size_t dropped = 0;
    for (const Json& e : *v) {
        auto n = WholeNumber(e, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
        if (!n) {
            ++dropped;
            continue;
        }
        if (unique && !seen.insert(static_cast<Int>(*n)).second) continue;
        list.push_back(static_cast<Int>(*n));
    }
    if (dropped) problems.push_back(std::string("\"") + key + "\": " + std::to_string(dropped) + " entries unreadable");
    out = std::move(list);
}

// The record writers' fast path: a whole number appended as JSON text.
template <typename Int>
void AppendNumber(std::string& text, Int value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, result.ptr);
}

}  // namespace jsonread

/*
 * Turns a player record into its numbered JSON members and back, by two routes in each direction.
 * ToJson builds a tree and ToText appends the same members by hand, so a change to one has to be
 * made in the other and in FromJson. FromText runs a RecordReader over the parser's events: the
 * reader builds a tree of the members other than "9" and collects the song stats in a flat list.
 * FromJson then reads that tree into the model, and FromText adds the stats afterwards. Trouble is
 * reported as lines in a problem list, and reading goes on where it can.
 */
#include "shell/records/PlayerModelJson.h"

#include <charconv>
#include <limits>

#include "engine/core/JsonEvents.h"
#include "shell/records/JsonRead.h"
#include "shell/records/SongStatModelConverter.h"

using Json = nlohmann::ordered_json;

namespace {

Json OptString(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

// Absent permissions become null rather than an object of zeros, which FromJson would read back as
// permissions that are present. ToText dumps this same value, so both writers share one form of
// member "20".
Json PermissionsJson(const std::optional<PlatformPermissions>& p) {
    if (!p) return nullptr;
    Json j = Json::object();
    j["iosAtt"] = static_cast<int32_t>(p->iosAtt);
    j["iosNoti"] = static_cast<int32_t>(p->iosNoti);
    j["and13Noti"] = static_cast<int32_t>(p->and13Noti);
    return j;
}

// Shared by FromJson and FromText so both word it alike. The index is the zero-based position in
// the stored list, skipped entries included.
std::string StatSkipped(size_t index, const std::string& error) {
    return "song stat " + std::to_string(index) + " skipped: " + error;
}

}  // namespace

Json PlayerModelJson::ToJson(const PlayerModel& m) {
    // An ordered_json object keeps its members in the order they are first assigned, so the order
    // of these lines is the order in the output, and ToText has to follow it.
    Json j = Json::object();
    j["1"] = OptString(m.uid);
    j["2"] = OptString(m.nickName);
    j["3"] = m.mySongs;
    j["4"] = m.musicVolume;
    j["5"] = m.sfxVolume;
    j["6"] = m.playedTutorial;
    j["7"] = m.isNewUser;
    j["8"] = m.vibration;
    Json stats = Json::array();
    // The JSON type has no reserve of its own, so the array inside it is reached directly.
    stats.get_ref<Json::array_t&>().reserve(m.songStats.size());
    for (const auto& stat : m.songStats) stats.push_back(SongStatModelConverter::WriteJson(stat));
    j["9"] = std::move(stats);
    j["10"] = m.lastPlayedSong;
    j["11"] = m.lastReviewMp3Song;
    j["12"] = m.sequenceTutorialStep;
    j["13"] = m.isShowedSwipeANoteTutorial;
    j["14"] = m.selectedTutorialSong;
    j["15"] = m.startedCount;
    j["16"] = m.endedCount;
    j["17"] = m.finishedCount;
    j["18"] = m.createdAt;
    Json achievement = Json::object();
    achievement["star"] = m.achievement.star;
    achievement["gold"] = m.achievement.gold;
    achievement["platinum"] = m.achievement.platinum;
    achievement["diamond"] = m.achievement.diamond;
    j["19"] = std::move(achievement);
    j["20"] = PermissionsJson(m.pfPermissions);
    j["21"] = m.opaque21;
    j["22"] = m.opaque22;
    j["23"] = m.requestedNotify;
    j["24"] = m.opaque24;
    j["25"] = m.lastSaveTime;
    j["26"] = m.nonce;
    j["27"] = m.linkedAccounts;
    j["28"] = m.syncAudioMs;
    j["29"] = m.favoriteSongs;
    j["30"] = m.rated;
    j["31"] = m.win;
    j["32"] = m.lastSongIds;
    j["33"] = m.newSongNotifyType;
    j["34"] = m.opaque34;
    j["35"] = m.opaque35;
    j["36"] = m.opaque36;
    return j;
}

namespace {

template <typename Int>
void Number(std::string& text, Int value) {
    jsonread::AppendNumber(text, value);
}

void Bool(std::string& text, bool value) {
    text += value ? "true" : "false";
}

void Text(std::string& text, const std::optional<std::string>& value) {
    if (!value)
        text += "null";
    else
        text += Json(*value).dump();  // the serialiser's own escaping
}

template <typename Int>
void List(std::string& text, const std::vector<Int>& list) {
    text += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        Number(text, list[i]);
    }
    text += ']';
}

// Opens member `key`: `"key":`, with the comma before every member but the first.
void Key(std::string& text, int key) {
    // Relies on ToText opening member 1 first: key 1 gives "1": and key 2 gives ,"2":. Starting at
    // another number would put a comma right after the opening brace.
    if (key > 1) text += ',';
    text += '"';
    Number(text, key);
    text += "\":";
}

}  // namespace

std::string PlayerModelJson::ToText(const PlayerModel& m) {
    std::string t;
    // An estimate to save reallocations, not a limit: 100 stats and 50 ids in the three lists
    // reserve 256 + 4800 + 400 = 5456 bytes, and a longer text simply grows.
    t.reserve(256 + m.songStats.size() * 48 + (m.mySongs.size() + m.favoriteSongs.size() + m.lastSongIds.size()) * 8);
    t += '{';
    Key(t, 1), Text(t, m.uid);
    Key(t, 2), Text(t, m.nickName);
    Key(t, 3), List(t, m.mySongs);
    Key(t, 4), Number(t, m.musicVolume);
    Key(t, 5), Number(t, m.sfxVolume);
    Key(t, 6), Bool(t, m.playedTutorial);
    Key(t, 7), Bool(t, m.isNewUser);
    Key(t, 8), Bool(t, m.vibration);
    Key(t, 9);
    t += '[';
    for (size_t i = 0; i < m.songStats.size(); ++i) {
        if (i) t += ',';
        // An empty slot keeps its place as null, which FromText turns back into an empty slot.
        if (m.songStats[i])
            SongStatModelConverter::WriteText(*m.songStats[i], t);
        else
            t += "null";
    }
    t += ']';
    Key(t, 10), Number(t, m.lastPlayedSong);
    Key(t, 11), Number(t, m.lastReviewMp3Song);
    Key(t, 12), Number(t, m.sequenceTutorialStep);
    Key(t, 13), Bool(t, m.isShowedSwipeANoteTutorial);
    Key(t, 14), Number(t, m.selectedTutorialSong);
    Key(t, 15), Number(t, m.startedCount);
    Key(t, 16), Number(t, m.endedCount);
    Key(t, 17), Number(t, m.finishedCount);
    Key(t, 18), Number(t, m.createdAt);
    Key(t, 19);
    // Names and order must match the achievement object that ToJson builds.
    t += "{\"star\":";
    Number(t, m.achievement.star);
    t += ",\"gold\":";
    Number(t, m.achievement.gold);
    t += ",\"platinum\":";
    Number(t, m.achievement.platinum);
    t += ",\"diamond\":";
    Number(t, m.achievement.diamond);
    t += '}';
    Key(t, 20), t += PermissionsJson(m.pfPermissions).dump();
    Key(t, 21), Number(t, m.opaque21);
    Key(t, 22), Bool(t, m.opaque22);
    Key(t, 23), Bool(t, m.requestedNotify);
    // Goes through the library so that the number gets the same digits as in the dump of ToJson.
    Key(t, 24), t += Json(m.opaque24).dump();
    Key(t, 25), Number(t, m.lastSaveTime);
    Key(t, 26), Number(t, m.nonce);
    Key(t, 27), Number(t, m.linkedAccounts);
    Key(t, 28), Number(t, m.syncAudioMs);
    Key(t, 29), List(t, m.favoriteSongs);
    Key(t, 30), Number(t, m.rated);
    Key(t, 31), Number(t, m.win);
    Key(t, 32), List(t, m.lastSongIds);
    Key(t, 33), Number(t, m.newSongNotifyType);
    Key(t, 34), Number(t, m.opaque34);
    Key(t, 35), List(t, m.opaque35);
    Key(t, 36), List(t, m.opaque36);
    t += '}';
    return t;
}

bool PlayerModelJson::FromJson(const Json& j, PlayerModel& m, std::vector<std::string>& problems) {
    using namespace jsonread;
    if (!j.is_object()) {
        problems.push_back("the record is not a JSON object");
        return false;
    }
    ReadOptString(j, "1", m.uid, problems);
    ReadOptString(j, "2", m.nickName, problems);
    ReadIntList(j, "3", m.mySongs, problems, true);
    ReadInt(j, "4", m.musicVolume, problems);
    ReadInt(j, "5", m.sfxVolume, problems);
    ReadBool(j, "6", m.playedTutorial, problems);
    ReadBool(j, "7", m.isNewUser, problems);
    ReadBool(j, "8", m.vibration, problems);
    if (const Json* stats = Member(j, "9")) {
        if (!stats->is_array()) {
            problems.push_back("\"9\" is not a list");
        } else if (stats->size() > MAX_LIST_ENTRIES) {
            problems.push_back("\"9\" holds more than " + std::to_string(MAX_LIST_ENTRIES) + " entries");
        } else {
            // Cleared once the list has passed both checks: a "9" of the wrong type or size leaves
            // the stats the model already had.
            m.songStats.clear();
            m.songStats.reserve(stats->size());
            size_t index = 0;
            for (const Json& e : *stats) {
                std::optional<SongStatModel> stat;
                std::string error;
                if (SongStatModelConverter::ReadJson(e, stat, error))
                    m.songStats.push_back(stat);
                else
                    problems.push_back(StatSkipped(index, error));
                // Advances for skipped entries too. With the second of three entries unreadable,
                // the message names song stat 1 and the model gets two stats.
                ++index;
            }
        }
    }
    ReadInt(j, "10", m.lastPlayedSong, problems);
    ReadInt(j, "11", m.lastReviewMp3Song, problems);
    ReadInt(j, "12", m.sequenceTutorialStep, problems);
    ReadBool(j, "13", m.isShowedSwipeANoteTutorial, problems);
    ReadInt(j, "14", m.selectedTutorialSong, problems);
    ReadInt(j, "15", m.startedCount, problems);
    ReadInt(j, "16", m.endedCount, problems);
    ReadInt(j, "17", m.finishedCount, problems);
    ReadInt(j, "18", m.createdAt, problems);
    if (const Json* a = Member(j, "19")) {
        if (!a->is_object()) {
            problems.push_back("\"19\" is not an object");
        } else {
            ReadInt(*a, "star", m.achievement.star, problems);
            ReadInt(*a, "gold", m.achievement.gold, problems);
            ReadInt(*a, "platinum", m.achievement.platinum, problems);
            ReadInt(*a, "diamond", m.achievement.diamond, problems);
        }
    }
    // Looked up directly because null has a meaning of its own here: it clears the permissions,
    // while an absent member leaves them as they were.
    if (auto it = j.find("20"); it != j.end()) {
        if (it->is_null()) {
            m.pfPermissions.reset();
        } else if (!it->is_object()) {
            problems.push_back("\"20\" is not an object");
        } else {
            PlatformPermissions p;
            // The fields are enumerations, so the integers are read into locals and cast. Each
            // starts at 0, so {"iosAtt":2} gives 2, 0 and 0: the object replaces earlier
            // permissions as a whole and does not merge with them.
            int32_t att = 0, noti = 0, and13 = 0;
            ReadInt(*it, "iosAtt", att, problems);
            ReadInt(*it, "iosNoti", noti, problems);
            ReadInt(*it, "and13Noti", and13, problems);
            p.iosAtt = static_cast<MyPermissionStatus>(att);
            p.iosNoti = static_cast<MyPermissionStatus>(noti);
            p.and13Noti = static_cast<MyPermissionStatus>(and13);
            m.pfPermissions = p;
        }
    }
    ReadInt(j, "21", m.opaque21, problems);
    ReadBool(j, "22", m.opaque22, problems);
    ReadBool(j, "23", m.requestedNotify, problems);
    ReadDouble(j, "24", m.opaque24, problems);
    ReadInt(j, "25", m.lastSaveTime, problems);
    ReadInt(j, "26", m.nonce, problems);
    ReadInt(j, "27", m.linkedAccounts, problems);
    ReadInt(j, "28", m.syncAudioMs, problems);
    ReadIntList(j, "29", m.favoriteSongs, problems, true);
    ReadInt(j, "30", m.rated, problems);
    ReadInt(j, "31", m.win, problems);
    ReadIntList(j, "32", m.lastSongIds, problems, false);
    ReadInt(j, "33", m.newSongNotifyType, problems);
    ReadInt(j, "34", m.opaque34, problems);
    ReadIntList(j, "35", m.opaque35, problems, false);
    ReadIntList(j, "36", m.opaque36, problems, false);
    return true;
}

namespace {

// One song stat as the reader sees it go by.
struct RawStat {
    bool isNull = false;
    std::string error;  // empty while the entry is readable
    // For a readable entry, the number of values met. It goes on past COUNT although the array
    // holds just the first COUNT, so FromValues is told the real length of a longer entry.
    int count = 0;
    int64_t values[SongStatModelConverter::COUNT] = {};
};

// Builds the JSON tree of the record, except for the member "9": its song stats are taken
// value by value into RawStats, so that hundreds of small arrays never become tree nodes.
// It holds the record to the bounds of jsonread (depth, members, list entries): past one of
// them it stops the parse and says why in `refused`. A member named twice in one object is
// read from its last occurrence and named in `repeated`.
class RecordReader {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;

    // The public fields are the results FromText picks up after a successful parse; after a
    // refusal they may be half filled.
    Json root;
    bool statsSeen = false;
    bool statsNotList = false;
    std::vector<RawStat> stats;
    std::string refused;
    std::vector<std::string> repeated;

    // Each value first passes Entry, which counts it against the enclosing list, and then goes to
    // the stats or to the tree. A handler that returns false stops the parser.
    bool null() { return Entry() && (InStats() ? StatValue(std::nullopt, true) : Value(Json(nullptr))); }
    bool boolean(bool v) { return Entry() && (InStats() ? StatValue(std::nullopt, false) : Value(Json(v))); }
    bool number_integer(number_integer_t v) { return Entry() && (InStats() ? StatValue(v, false) : Value(Json(v))); }
    bool number_unsigned(number_unsigned_t v) {
        if (!Entry()) return false;
        if (!InStats()) return Value(Json(v));
        // Stat values are signed 64-bit, so 9223372036854775808 and above do not fit and are
        // reported as unreadable.
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return StatValue(std::nullopt, false);
        return StatValue(static_cast<int64_t>(v), false);
    }
    bool number_float(number_float_t v, const string_t&) {
        if (!Entry()) return false;
        if (!InStats()) return Value(Json(v));
        // A whole number written with a fraction part reads as that number.
        if (v >= -9.2e18 && v <= 9.2e18 && v == static_cast<double>(static_cast<int64_t>(v)))
            return StatValue(static_cast<int64_t>(v), false);
        // Reached by 2.5, whose cast to 2 does not compare equal, and by 1e19, which the range
        // test turns away before a cast that would be undefined.
        return StatValue(std::nullopt, false);
    }
    bool string(string_t& v) {
        return Entry() && (InStats() ? StatValue(std::nullopt, false) : Value(Json(std::move(v))));
    }

    bool start_object(std::size_t) {
        // Entry comes before Enter because the new container is itself an element of the list
        // around it; after Enter the innermost open container would be the new one.
        if (!Entry() || !Enter('{')) return false;
        if (InStats()) return StatOpen('{');
        return Open(Json::object());
    }
    bool key(string_t& k) {
        // The bound also limits the duplicate search below, since contains on an ordered_json
        // object goes through the members one by one.
        if (++_open.back().second > jsonread::MAX_MEMBERS)
            return Refuse("an object has more than " + std::to_string(jsonread::MAX_MEMBERS) + " members");
        if (InStats()) return true;
        // One open tree container means the key belongs to the record itself. A "9" in a nested
        // object, as in {"19":{"9":1}}, goes into the tree like other members.
        if (_stack.size() == 1 && k == "9") {
            if (statsSeen || root.contains("9")) repeated.push_back(k);
            _pendingStats = true;
            return true;
        }
        if (_stack.back()->contains(k)) repeated.push_back(k);
        _key = std::move(k);
        return true;
    }
    bool end_object() {
        _open.pop_back();
        if (InStats()) return StatClose();
        _stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (!Entry() || !Enter('[')) return false;
        // Starts afresh, so a later "9" replaces what an earlier one gave. The pending mark gives
        // way to the bracket in _statsStack, which keeps InStats true until the list closes.
        if (_pendingStats) {
            _pendingStats = false;
            statsSeen = true;
            statsNotList = false;
            stats.clear();
            _statsStack.push_back('[');
            return true;
        }
        if (InStats()) return StatOpen('[');
        return Open(Json::array());
    }
    bool end_array() {
        _open.pop_back();
        // InStats is asked before the pop: the bracket that closes "9" itself still finds its own
        // entry in _statsStack and must not touch _stack.
        if (InStats()) return StatClose();
        _stack.pop_back();
        return true;
    }

private:
    // True from the key "9" until its value is complete: first through the pending mark, then
    // through the brackets still open inside it.
    bool InStats() const { return _pendingStats || !_statsStack.empty(); }

    bool Refuse(std::string why) {
        refused = std::move(why);
        return false;
    }
    // Counts one more entry of the enclosing list (object members are counted at their key).
    bool Entry() {
        if (_open.empty() || _open.back().first != '[') return true;
        if (++_open.back().second > jsonread::MAX_LIST_ENTRIES)
            return Refuse("a list holds more than " + std::to_string(jsonread::MAX_LIST_ENTRIES) + " entries");
        return true;
    }
    bool Enter(char kind) {
        // Exactly MAX_DEPTH containers may be open at once, those of the tree and those of the
        // stats counted together.
        if (_open.size() >= jsonread::MAX_DEPTH)
            return Refuse("lists and objects are nested more than " + std::to_string(jsonread::MAX_DEPTH) + " deep");
        _open.emplace_back(kind, 0);
        return true;
    }

    // A value of the tree: the root, an element of an array or the member of the last key.
    Json* Place(Json value) {
        if (_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *_stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // Creates the member or finds the earlier one of that name; the assignment replaces its
        // whole value, so the last occurrence wins. `_key` still fits, because a value follows its
        // key directly and nested keys come later.
        Json& slot = parent[_key];
        slot = std::move(value);
        return &slot;
    }
    bool Value(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json container) {
        // The pointer stays valid while the container is open: new elements go into the innermost
        // container, and its parents, whose storage could move, do not grow until it has closed.
        _stack.push_back(Place(std::move(container)));
        return true;
    }

    bool StatValue(std::optional<int64_t> number, bool isNull) {
        if (_pendingStats) {  // "9" holds no list
            _pendingStats = false;
            statsSeen = !isNull;  // a null "9" reads as absent
            statsNotList = !isNull;
            stats.clear();
            return true;
        }
        if (_statsStack.size() == 1) {  // an entry that is not an array
            RawStat& entry = stats.emplace_back();
            if (isNull)
                entry.isNull = true;
            else
                entry.error = "a song stat is not an array";
            return true;
        }
        // Counts values directly inside an entry's own list. Deeper ones, and those of an entry
        // that is an object, are passed over, since StatOpen has already dealt with their
        // container.
        if (_statsStack.size() == 2 && _statsStack.back() == '[') {
            RawStat& entry = stats.back();
            if (!entry.error.empty()) return true;
            // Values from position COUNT on are counted but not looked at here, so a string there
            // sets no error at this step.
            if (entry.count < SongStatModelConverter::COUNT) {
                if (!number) {
                    entry.error = "a song stat has an unreadable value at position " + std::to_string(entry.count);
                    return true;
                }
                entry.values[entry.count] = *number;
            }
            ++entry.count;
        }
        return true;
    }
    bool StatOpen(char kind) {
        if (_pendingStats) {  // "9" holds an object
            _pendingStats = false;
            statsSeen = true;
            // The object's contents may still add to `stats`; FromText ignores them while this
            // flag is set.
            statsNotList = true;
            stats.clear();
        } else if (_statsStack.size() == 1) {
            RawStat& entry = stats.emplace_back();
            if (kind != '[') entry.error = "a song stat is not an array";
        } else if (_statsStack.size() == 2 && _statsStack.back() == '[') {
            // A list or object inside an entry: unreadable when it stands among the ten.
            RawStat& entry = stats.back();
            if (entry.error.empty() && entry.count < SongStatModelConverter::COUNT)
                entry.error = "a song stat has an unreadable value at position " + std::to_string(entry.count);
            ++entry.count;
        }
        _statsStack.push_back(kind);
        return true;
    }
    bool StatClose() {
        _statsStack.pop_back();
        return true;
    }

    std::vector<Json*> _stack;
    std::string _key;
    bool _pendingStats = false;
    // The brackets open inside "9", its own first: size 1 is the list of stats, size 2 an entry,
    // and more is something nested in an entry.
    std::vector<char> _statsStack;
    // Every list and object open around the parser's place, with its entries so far.
    std::vector<std::pair<char, size_t>> _open;
};

}  // namespace

PlayerModelJson::ReadResult PlayerModelJson::FromText(const std::string& text, PlayerModel& m,
                                                      std::vector<std::string>& problems) {
    if (text.size() > jsonread::MAX_RECORD_BYTES) {
        problems.push_back("the record is longer than " + std::to_string(jsonread::MAX_RECORD_BYTES) + " bytes");
        return ReadResult::TooLarge;
    }
    RecordReader reader;
    if (!engine::ReadJsonEvents(text, reader)) {
        // A refusal and a syntax error both end the parse with false; the text in `refused` tells
        // them apart. Nothing has reached the model yet.
        if (!reader.refused.empty()) {
            problems.push_back(reader.refused);
            return ReadResult::TooLarge;
        }
        problems.push_back("not JSON");
        return ReadResult::NotJson;
    }
    for (const std::string& key : reader.repeated)
        problems.push_back("member \"" + key + "\" is given more than once; the last one is read");
    // The tree has no member "9", so FromJson leaves the song stats alone and they are set below
    // from the reader.
    if (!FromJson(reader.root, m, problems)) return ReadResult::NotObject;
    if (!reader.statsSeen) return ReadResult::Read;
    if (reader.statsNotList) {
        problems.push_back("\"9\" is not a list");
        return ReadResult::Read;
    }
    m.songStats.clear();
    m.songStats.reserve(reader.stats.size());
    for (size_t i = 0; i < reader.stats.size(); ++i) {
        const RawStat& raw = reader.stats[i];
        if (raw.isNull) {
            m.songStats.emplace_back();
            continue;
        }
        // A reason found during the parse is reported as it is; FromValues judges just the entries
        // that have none.
        std::string error = raw.error;
        SongStatModel stat;
        if (error.empty() && SongStatModelConverter::FromValues(raw.values, raw.count, stat, error))
            m.songStats.push_back(stat);
        else
            problems.push_back(StatSkipped(i, error));
    }
    return ReadResult::Read;
}

#include "content/CsvCfgSongListMapping.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "base/core/NumberParse.h"
#include "base/core/RandomHelper.h"
#include "base/core/TextCase.h"
#include "common/RunFlag.h"
#include "content/CsvText.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumTable.h"
#include "engine/core/ResetRegistrar.h"

// survives Engine::Reset: the constant schemas, listed on first use
std::vector<const CsvCfgSongListMapping::Schema*> CsvCfgSongListMapping::randomSchemas;

namespace {

constexpr std::string_view TUTORIAL_MARK = "(tutorial)";
// Columns the reader knows; a row's further cells are ignored.
constexpr size_t COLUMNS = 30;

// Most cells need no cleaning (no white space around them, no line break inside): those are
// read straight from the line, the others through the cell conversion's full rules. Lines
// never hold a line feed; `mayBreak` tells whether this one holds a carriage return.
bool IsPlainCell(std::string_view cell, bool mayBreak) {
    if (cell.empty() || IsAsciiSpace(cell.front()) || IsAsciiSpace(cell.back())) return false;
    return !mayBreak || cell.find('\r') == std::string_view::npos;
}

void ReadString(std::string& out, std::string_view cell, bool mayBreak) {
    if (cell.empty())
        out.clear();
    else if (IsPlainCell(cell, mayBreak))
        out.assign(cell);
    else
        out = ConfigParserHelper::ParseString(cell);
}

// The song name without its tutorial mark: every "(tutorial)" goes when the name ends with
// one.
void ReadSongName(CfgSong& s, std::string_view cell, bool mayBreak) {
    std::string cleaned;
    const std::string_view name =
        IsPlainCell(cell, mayBreak) ? cell : std::string_view(cleaned = ConfigParserHelper::ParseString(cell));
    if (!name.ends_with(TUTORIAL_MARK)) {
        s.SongName.assign(name);
        return;
    }
    s.IsTutorial = true;
    s.SongName.clear();
    for (size_t from = 0;;) {
        const size_t at = name.find(TUTORIAL_MARK, from);
        s.SongName.append(name.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + TUTORIAL_MARK.size();
    }
    // Marks that the removal joined together go too.
    for (size_t at; (at = s.SongName.find(TUTORIAL_MARK)) != std::string::npos;)
        s.SongName.erase(at, TUTORIAL_MARK.size());
}

// A plain cell that names a value is looked up at once; numbers, cells to clean and unknown
// names go through the full reader (which logs what it cannot read).
template <engine::NamedEnum T>
T ReadEnum(std::string_view cell, T defaultValue, bool mayBreak) {
    if (IsPlainCell(cell, mayBreak))
        if (const std::optional<T> named = engine::EnumParse<T>(cell)) return *named;
    return ConfigParserHelper::ParseEnum<T>(cell, defaultValue);
}

// A ";"-separated list of short runs of digits is read at once; anything else through the
// full reader (which logs what it cannot read).
std::vector<int32_t> ReadIntList(std::string_view cell) {
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(std::count(cell.begin(), cell.end(), ';')) + 1);
    int32_t value = 0;
    size_t digits = 0;
    for (char c : cell) {
        if (c == ';' && digits > 0) {
            values.push_back(value);
            value = 0;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 9) {
            value = value * 10 + (c - '0');
            ++digits;
        } else {
            return ConfigParserHelper::ParseListInt(cell);
        }
    }
    if (digits == 0) return ConfigParserHelper::ParseListInt(cell);
    values.push_back(value);
    return values;
}

// A short run of digits is read at once; anything else (signs, spaces, long or bad numbers,
// which get their log line) goes through the full reader.
int32_t ReadInt(std::string_view cell) {
    if (cell.empty()) return 0;
    if (cell.size() <= 9) {
        int32_t value = 0;
        size_t i = 0;
        for (; i < cell.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(cell[i]) - static_cast<unsigned>('0');
            if (digit > 9) break;
            value = value * 10 + static_cast<int32_t>(digit);
        }
        if (i == cell.size()) return value;
    }
    return ConfigParserHelper::ParseInt(cell);
}

// Digits with an optional decimal point, fifteen digits at most: the digits as a whole number
// over a power of ten. Both are exact doubles, so their quotient is the double nearest the
// decimal, as the full reader's conversion gives; anything else goes through that reader.
float ReadFloat(std::string_view cell) {
    static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (cell.empty()) return 0.0f;
    int64_t digits = 0;
    int count = 0, decimals = -1;
    for (char c : cell) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && count < 15) {
            digits = digits * 10 + (c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else {
            return ConfigParserHelper::ParseFloat(cell);
        }
    }
    if (count == 0) return ConfigParserHelper::ParseFloat(cell);
    return static_cast<float>(static_cast<double>(digits) / POWERS[decimals < 0 ? 0 : decimals]);
}

// The pieces are short: one pass over the characters beats a library search per piece.
template <typename F>
void Split(std::string_view text, char sep, F&& onPiece) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* start = p;
    for (; p != end; ++p) {
        if (*p != sep) continue;
        onPiece(std::string_view(start, static_cast<size_t>(p - start)));
        start = p + 1;
    }
    onPiece(std::string_view(start, static_cast<size_t>(end - start)));
}

void FillCell(CfgSong& s, int column, std::string_view cell, bool mayBreak) {
    using P = ConfigParserHelper;
    switch (column) {
        case 0:
            s.ID = P::ParseInt(cell);
            break;
        case 1:
            s.DeluxeVersionID = ReadInt(cell);
            break;
        case 2:
            ReadSongName(s, cell, mayBreak);
            break;
        case 3:
            ReadString(s.Singer, cell, mayBreak);
            break;
        case 4:
            s.Version = ReadInt(cell);
            break;
        case 5:
            ReadString(s.linkMP3, cell, mayBreak);
            break;
        case 6:
            ReadString(s.linkCSV, cell, mayBreak);
            break;
        case 7: {
            s.Genres.clear();
            if (!RunFlag::CONTENT_TOOL) {
                std::string cleaned;
                const std::string_view genres = IsPlainCell(cell, mayBreak) ? cell : (cleaned = P::ParseString(cell));
                s.Genres.reserve(static_cast<size_t>(std::count(genres.begin(), genres.end(), ' ')) + 1);
                Split(genres, ' ',
                      [&](std::string_view piece) { s.Genres.push_back(ReadEnum<Genre>(piece, Genre::None, false)); });
            }
            s.IsDeluxe = s.HasGenre(Genre::Deluxe);
            break;
        }
        case 8:
            s.Difficulty = ReadEnum<Difficulty>(cell, Difficulty::Normal, mayBreak);
            break;
        case 9:
            s.UnlockType = ReadInt(cell);
            break;
        case 10:
            s.AmountToUnlock = ReadInt(cell);
            break;
        case 11:
            s.Theme = ReadInt(cell);
            break;
        case 12:
            s.Speed = ReadInt(cell);
            break;
        case 13:
            s.Level = ReadInt(cell);
            break;
        case 14:
            s.BaseScore = ReadFloat(cell);
            break;
        case 15:
            ReadString(s.linkSongCover, cell, mayBreak);
            break;
        case 16:
            ReadString(s.linkShortMP3, cell, mayBreak);
            break;
        case 17:
            s.Speed1 = ReadInt(cell);
            break;
        case 18:
            s.Speed2 = ReadInt(cell);
            break;
        case 19:
            s.Speed3 = ReadInt(cell);
            break;
        case 20:
            s.Speed4 = ReadInt(cell);
            break;
        case 21:
            s.Speed5 = ReadInt(cell);
            break;
        case 22:
            s.Label = ReadEnum<Promotion>(cell, Promotion::None, mayBreak);
            break;
        case 23:
            s.BgTheme = ReadInt(cell);
            break;
        case 24:
            ReadString(s.fullCover, cell, mayBreak);
            break;
        case 25:
            s.IsExtra = ReadInt(cell) == 1;
            break;
        case 26:
            ReadString(s._ColorSchema, cell, mayBreak);
            break;
        case 27:
            s.Bpm = ReadInt(cell);
            break;
        case 28:
            s.BalanceValue = ReadFloat(cell);
            break;
        case 29:
            s.ABalanceValue = ReadFloat(cell);
            break;
        default:
            break;
    }
}

}  // namespace

std::vector<std::shared_ptr<CfgSong>> CsvCfgSongListMapping::Parse(std::string_view data) {
    std::vector<std::shared_ptr<CfgSong>> records;
    // One record a line at most: room for them all up front.
    size_t lines = 1;
    if (!data.empty()) {
        const char* p = data.data();
        const char* const end = p + data.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    records.reserve(lines);
    // The songs live side by side in one block that every record shares (one allocation for
    // the list, not one a song); the room reserved keeps them in place.
    auto block = std::make_shared<std::vector<CfgSong>>();
    block->reserve(lines);
    int32_t nextIndex = 0;
    // A text without a carriage return (the usual case) needs no look for one line by line.
    const bool anyBreak = data.find('\r') != std::string_view::npos;
    // The known cells of a row, and one more that holds the rest of a longer row.
    std::array<std::string_view, COLUMNS + 1> cells;
    ForEachCsvLine(data, 2, [&](std::string_view line) {
        const size_t count = SplitCsvCells(line, cells);
        const int32_t id = ReadInt(cells[0]);
        if (id == 0) return;
        CfgSong* song = &block->emplace_back();
        song->ID = id;
        const size_t known = std::min(count, COLUMNS);
        const bool mayBreak = anyBreak && line.find('\r') != std::string_view::npos;
        for (size_t column = 1; column < known; ++column)
            FillCell(*song, static_cast<int>(column), cells[column], mayBreak);
        if (!song->_ColorSchema.empty() && song->_ColorSchema != "0")
            song->ColorSchema = ReadIntList(song->_ColorSchema);
        song->Index = nextIndex++;
        song->Priority = song->Index + 1;
        song->SongNameLowerCase = TextCase::ToLower(song->SongName);
        song->SingerLowerCase = TextCase::ToLower(song->Singer);
        song->BalanceValue = song->ABalanceValue;
        if (count > 27 && song->Bpm <= 0)
            MyDebug::LogWarning("Song " + std::to_string(song->ID) + " has no positive tempo (" +
                                std::to_string(song->Bpm) + ")");
        records.push_back(std::shared_ptr<CfgSong>(block, song));
    });
    return records;
}

namespace {

// The embedded list as read last: its file, that file's size and change time, and its songs.
// The list ships with the game, yet a process may read it more than once (the autoplay picks its
// song from it, then the shell loads it): a read of the same unchanged file gets copies of these
// songs instead of reading and parsing it again.
struct LastEmbeddedList {
    std::mutex mutex;
    std::string file;
    struct stat stamp {};
    std::vector<CfgSong> songs;
};

LastEmbeddedList& LastRead() {
    static LastEmbeddedList* last = new LastEmbeddedList();  // read by late static destructors too
    return *last;
}

void ForgetLastRead() {
    LastEmbeddedList& last = LastRead();
    std::lock_guard lock(last.mutex);
    last.file.clear();
    last.songs.clear();
}

const engine::ResetRegistrar kResetLastRead([] { ForgetLastRead(); });

bool SameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Records of their own for `songs`, in one block as Parse makes them.
std::vector<std::shared_ptr<CfgSong>> CopiesOf(const std::vector<CfgSong>& songs) {
    auto block = std::make_shared<std::vector<CfgSong>>(songs);
    std::vector<std::shared_ptr<CfgSong>> records;
    records.reserve(block->size());
    for (CfgSong& song : *block) records.push_back(std::shared_ptr<CfgSong>(block, &song));
    return records;
}

}  // namespace

std::vector<std::shared_ptr<CfgSong>> CsvCfgSongListMapping::ReadFromResources() {
    // A text resource of the resources folder: Configs/EmbedSongs.csv (or .txt).
    const std::optional<std::filesystem::path> file = engine::Resources::Resolve(RESOURCE_PATH, "text");
    struct stat stamp {};
    const bool stamped = file && ::stat(file->c_str(), &stamp) == 0;
    LastEmbeddedList& last = LastRead();
    if (stamped) {
        std::lock_guard lock(last.mutex);
        if (!last.file.empty() && last.file == file->string() && SameStamp(last.stamp, stamp))
            return CopiesOf(last.songs);
    }
    const std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_PATH);
    const std::string content = text ? *text : std::string();
    if (content.empty()) {
        MyDebug::LogError(std::string(RESOURCE_PATH) + " IS NOT EXIST");
        return {};
    }
    std::vector<std::shared_ptr<CfgSong>> records = Parse(content);
    if (stamped) {
        std::lock_guard lock(last.mutex);
        last.file = file->string();
        last.stamp = stamp;
        last.songs.clear();
        last.songs.reserve(records.size());
        for (const auto& song : records) last.songs.push_back(*song);
    }
    return records;
}

const CsvCfgSongListMapping::Schema& CsvCfgSongListMapping::RandomSchema() {
    if (randomSchemas.empty()) {
        randomSchemas = {&schema_1,  &schema_2,  &schema_3,  &schema_4,  &schema_5,  &schema_6,  &schema_7,
                         &schema_8,  &schema_9,  &schema_10, &schema_11, &schema_12, &schema_13, &schema_14,
                         &schema_15, &schema_16, &schema_17, &schema_18, &schema_19, &schema_20, &schema_21,
                         &schema_22, &schema_23, &schema_24, &schema_25, &schema_26, &schema_27};
    }
    const int32_t i = RandomHelper::RandomRange(0, static_cast<int32_t>(randomSchemas.size()));
    // RandomRange excludes its upper bound; the clamp only guards a changed generator.
    const size_t at = static_cast<size_t>(std::clamp<int32_t>(i, 0, static_cast<int32_t>(randomSchemas.size()) - 1));
    return *randomSchemas[at];
}

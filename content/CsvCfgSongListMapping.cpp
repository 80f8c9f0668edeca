#include "content/CsvCfgSongListMapping.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "base/core/TextCase.h"
#include "common/RunFlag.h"
#include "content/CsvText.h"
#include "engine/assets/Resources.h"

std::vector<const CsvCfgSongListMapping::Schema*> CsvCfgSongListMapping::randomSchemas;

namespace {

constexpr std::string_view TUTORIAL_MARK = "(tutorial)";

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

void FillCell(CfgSong& s, int column, std::string_view cell) {
    using P = ConfigParserHelper;
    switch (column) {
        case 0:
            s.ID = P::ParseInt(cell);
            break;
        case 1:
            s.DeluxeVersionID = P::ParseInt(cell);
            break;
        case 2: {
            std::string name = P::ParseString(cell);
            if (name.ends_with(TUTORIAL_MARK)) {
                s.IsTutorial = true;
                for (size_t at; (at = name.find(TUTORIAL_MARK)) != std::string::npos;)
                    name.erase(at, TUTORIAL_MARK.size());
            }
            s.SongName = std::move(name);
            break;
        }
        case 3:
            s.Singer = P::ParseString(cell);
            break;
        case 4:
            s.Version = P::ParseInt(cell);
            break;
        case 5:
            s.linkMP3 = P::ParseString(cell);
            break;
        case 6:
            s.linkCSV = P::ParseString(cell);
            break;
        case 7: {
            s.Genres.clear();
            if (!RunFlag::CONTENT_TOOL) {
                const std::string genres = P::ParseString(cell);
                s.Genres.reserve(static_cast<size_t>(std::count(genres.begin(), genres.end(), ' ')) + 1);
                Split(genres, ' ',
                      [&](std::string_view piece) { s.Genres.push_back(P::ParseEnum<Genre>(piece, Genre::None)); });
            }
            s.IsDeluxe = s.HasGenre(Genre::Deluxe);
            break;
        }
        case 8:
            s.Difficulty = P::ParseEnum<Difficulty>(cell, Difficulty::Normal);
            break;
        case 9:
            s.UnlockType = P::ParseInt(cell);
            break;
        case 10:
            s.AmountToUnlock = P::ParseInt(cell);
            break;
        case 11:
            s.Theme = P::ParseInt(cell);
            break;
        case 12:
            s.Speed = P::ParseInt(cell);
            break;
        case 13:
            s.Level = P::ParseInt(cell);
            break;
        case 14:
            s.BaseScore = P::ParseFloat(cell);
            break;
        case 15:
            s.linkSongCover = P::ParseString(cell);
            break;
        case 16:
            s.linkShortMP3 = P::ParseString(cell);
            break;
        case 17:
            s.Speed1 = P::ParseInt(cell);
            break;
        case 18:
            s.Speed2 = P::ParseInt(cell);
            break;
        case 19:
            s.Speed3 = P::ParseInt(cell);
            break;
        case 20:
            s.Speed4 = P::ParseInt(cell);
            break;
        case 21:
            s.Speed5 = P::ParseInt(cell);
            break;
        case 22:
            s.Label = P::ParseEnum<Promotion>(cell, Promotion::None);
            break;
        case 23:
            s.BgTheme = P::ParseInt(cell);
            break;
        case 24:
            s.fullCover = P::ParseString(cell);
            break;
        case 25:
            s.IsExtra = P::ParseInt(cell) == 1;
            break;
        case 26:
            s._ColorSchema = P::ParseString(cell);
            break;
        case 27:
            s.Bpm = P::ParseInt(cell);
            break;
        case 28:
            s.BalanceValue = P::ParseFloat(cell);
            break;
        case 29:
            s.ABalanceValue = P::ParseFloat(cell);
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
    int32_t nextIndex = 0;
    ForEachCsvLine(data, 2, [&](std::string_view line) {
        const size_t firstComma = line.find(',');
        const std::string_view first = line.substr(0, firstComma);
        const int32_t id = ConfigParserHelper::ParseInt(first);
        if (id == 0) return;
        auto song = std::make_shared<CfgSong>();
        song->ID = id;
        int column = 0;
        Split(line, ',', [&](std::string_view cell) {
            if (column > 0 && column < 30) FillCell(*song, column, cell);
            ++column;
        });
        if (!song->_ColorSchema.empty() && song->_ColorSchema != "0")
            song->ColorSchema = ConfigParserHelper::ParseListInt(song->_ColorSchema);
        song->Index = nextIndex++;
        song->Priority = song->Index + 1;
        song->SongNameLowerCase = TextCase::ToLower(song->SongName);
        song->SingerLowerCase = TextCase::ToLower(song->Singer);
        song->BalanceValue = song->ABalanceValue;
        if (column > 27 && song->Bpm <= 0)
            MyDebug::LogWarning("Song " + std::to_string(song->ID) + " has no positive tempo (" +
                                std::to_string(song->Bpm) + ")");
        records.push_back(std::move(song));
    });
    return records;
}

std::vector<std::shared_ptr<CfgSong>> CsvCfgSongListMapping::ReadFromResources() {
    // A text resource of the resources folder: Configs/EmbedSongs.csv (or .txt).
    const std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_PATH);
    const std::string content = text ? *text : std::string();
    if (content.empty()) {
        MyDebug::LogError(std::string(RESOURCE_PATH) + " IS NOT EXIST");
        return {};
    }
    return Parse(content);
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

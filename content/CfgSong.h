#pragma once
// One song of the catalogue: a row of the song-list table plus the fields derived from it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/GameEnums.h"

class CfgSong {
public:
    int32_t ID = 0;
    int32_t DeluxeVersionID = 0;
    std::string SongName;
    std::string Singer;
    int32_t Version = 0;
    std::string linkMP3;
    std::string linkCSV;
    std::vector<Genre> Genres;
    ::Difficulty Difficulty = ::Difficulty::None;
    int32_t UnlockType = 0;
    int32_t AmountToUnlock = 0;
    int32_t Theme = 0;
    int32_t Speed = 0;
    int32_t Level = 0;
    float BaseScore = 0.0f;
    std::string linkSongCover;
    std::string linkShortMP3;
    int32_t Speed1 = 0;
    int32_t Speed2 = 0;
    int32_t Speed3 = 0;
    int32_t Speed4 = 0;
    int32_t Speed5 = 0;
    Promotion Label = Promotion::None;
    int32_t BgTheme = 0;
    std::string fullCover;
    bool IsExtra = false;
    std::string _ColorSchema;
    int32_t Bpm = 120;
    float BalanceValue = 0.0f;
    float ABalanceValue = 0.0f;
    int32_t Priority = 0;
    int32_t Index = 0;
    bool IsEmbedSong = false;
    bool IsTutorial = false;
    int64_t LastPlayedAt = 0;
    // Colour-theme ids, one per stage; none when the row gives no schema.
    std::optional<std::vector<int32_t>> ColorSchema;
    bool IsDeluxe = false;
    std::string SongNameLowerCase;
    std::string SingerLowerCase;

    // The number of stage speeds.
    int32_t SpeedLength() const { return 5; }
    // Speed1..Speed4 for stages 0..3, Speed5 for any other stage.
    int32_t GetSpeed(int32_t stage) const;
    // The five stage speeds as multipliers (percent / 100).
    std::vector<float> GetSpeedRates() const;
    bool HasFullCover() const { return !fullCover.empty(); }
    // The cover address with its last segment replaced by `fullCover`.
    std::string GetFullCoverUrl() const;
    bool HasGenre(Genre genre) const;
    bool HasDeluxeVersion() const { return DeluxeVersionID > 0; }
};

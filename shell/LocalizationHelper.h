#pragma once
// The display texts of stages, genres and difficulties. All texts are English; a text id is
// its own text.
#include <cstdint>
#include <string>

#include "common/GameEnums.h"

class LocalizationHelper {
public:
    static std::string Text(const std::string& id) { return id; }
    // The id with every "{0}" replaced by param1.
    static std::string Text(const std::string& id, const std::string& param1);

    // "Intro", "Stage 2" .. "Stage 4", "Final Stage", "Song Complete"; any other stage
    // "Stage {0}" with the value.
    static std::string GetStageName(int32_t stage);
    static std::string GenreName(Genre genre);
    static std::string GenreNameShort(Genre genre);
    static std::string SongDifficult(Difficulty difficulty);
};

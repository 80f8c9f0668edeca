#pragma once
// The colour themes of the play: one record per theme, and the table of the five records of
// the playing song's stages.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "gameplay/theme/ThemeHues.h"

struct ConfigThemeRecord {
    engine::Color homeColor, songBoxColor;
    engine::Color inGame_Ground_Color, inGame_Fog_Color;
    engine::Color inGame_UI_Circle_Color, inGame_UI_ProgressBar_Color, inGame_UI_Spectrum_Color, inGame_UI_Bottom;
    // The note colour of the old colour system, by phase: Begin, Phase_1, Phase_2, Phase_3.
    engine::Color inGame_note, inGame_note_1, inGame_note_2, inGame_note_3;
    engine::Color inGame_perfecZone, inGame_perfecZone_Line;
    bool isUseNewColorSystem = false;
    engine::Color glow;
    // Glow strength by phase - 1 (entry 0 for Begin .. 3 for Phase_3).
    std::vector<float> glowBoost;
};

class ConfigThemes : public engine::Component {
public:
    static constexpr size_t RECORD_COUNT = ThemeHues::RECORD_COUNT;
    std::vector<ConfigThemeRecord> records;

    // The game's own theme records (14: index 13 is used).
    static std::vector<ConfigThemeRecord> BuiltInRecords();
};

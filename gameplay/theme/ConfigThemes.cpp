#include "gameplay/theme/ConfigThemes.h"

#include "gameplay/theme/ThemeHues.h"

using ThemeHues::Hsv;

std::vector<ConfigThemeRecord> ConfigThemes::BuiltInRecords() {
    // Fourteen hues around the colour wheel, each theme warming its notes phase by phase.
    std::vector<ConfigThemeRecord> records(RECORD_COUNT);
    for (size_t i = 0; i < records.size(); ++i) {
        const float hue = ThemeHues::RecordHue(i);
        ConfigThemeRecord& r = records[i];
        r.homeColor = Hsv(hue, 0.55f, 0.9f);
        r.songBoxColor = Hsv(hue, 0.45f, 0.7f);
        r.inGame_Ground_Color = Hsv(hue, 0.6f, 0.14f);
        // Read by the spectrum bars and lane particles: bright enough to stand out on the sky.
        r.inGame_Fog_Color = Hsv(hue, 0.55f, 0.95f, 0.85f);
        r.inGame_UI_Circle_Color = Hsv(hue, 0.5f, 1.0f);
        r.inGame_UI_ProgressBar_Color = Hsv(hue + 0.04f, 0.65f, 1.0f);
        r.inGame_UI_Spectrum_Color = Hsv(hue, 0.6f, 0.9f, 0.8f);
        r.inGame_UI_Bottom = Hsv(hue, 0.5f, 0.3f);
        r.inGame_note = Hsv(hue, 0.75f, 1.0f);
        r.inGame_note_1 = Hsv(hue + 0.05f, 0.8f, 1.0f);
        r.inGame_note_2 = Hsv(hue + 0.1f, 0.85f, 1.0f);
        r.inGame_note_3 = Hsv(hue + 0.15f, 0.9f, 1.0f);
        r.inGame_perfecZone = Hsv(hue, 0.5f, 0.8f, 0.35f);
        r.inGame_perfecZone_Line = Hsv(hue, 0.3f, 1.0f);
        r.isUseNewColorSystem = false;
        r.glow = Hsv(hue, 0.8f, 1.0f);
        r.glowBoost = {1.0f, 1.2f, 1.4f, 1.6f};
    }
    return records;
}

#pragma once
// The colour wheel of the built-in themes: which record a song's schema id selects, each
// record's hue, and the HSV conversion the colours are made with. Header-only, so the
// background art generator (tools/bgthemegen) draws each theme in the hue of the record the
// game picks for the same id, and the two can never drift apart.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace ThemeHues {

// The built-in theme records, one per step round the colour wheel.
inline constexpr size_t RECORD_COUNT = 14;

// The theme record a schema id selects; ids outside 1..13 take record 12.
inline int RecordIndex(int32_t schemaId) {
    static constexpr int INDEX[] = {13, 8, 10, 12, 5, 1, 6, 4, 12, 8, 12, 12, 11};
    if (schemaId < 1 || schemaId > 13) return 12;
    return INDEX[schemaId - 1];
}

// The hue (0..1) of a built-in record.
inline float RecordHue(size_t record) {
    return static_cast<float>(record) / static_cast<float>(RECORD_COUNT);
}

// Hue (wrapped into 0..1), saturation and value to a colour.
inline engine::Color Hsv(float h, float s, float v, float a = 1.0f) {
    h = h - std::floor(h);
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h * 6.0f) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, a};
}

}  // namespace ThemeHues

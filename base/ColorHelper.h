#pragma once
#include "engine/core/Math.h"

class ColorHelper {
public:
    static constexpr float _max = 10.7f;

    // Red, green and blue capped at _max (no lower bound); alpha unchanged.
    static engine::Color Clamp(engine::Color color) {
        return {color.r > _max ? _max : color.r, color.g > _max ? _max : color.g, color.b > _max ? _max : color.b,
                color.a};
    }
};

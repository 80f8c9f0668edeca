#pragma once
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

class ColorHelper {
public:
    static constexpr float _max = 10.7f;

    // Red, green and blue capped at _max (no lower bound); alpha unchanged.
    static engine::Color Clamp(engine::Color color) {
        return {color.r > _max ? _max : color.r, color.g > _max ? _max : color.g, color.b > _max ? _max : color.b,
                color.a};
    }

    // Keeps the renderer's colour and replaces its alpha; nothing for a missing renderer.
    static void SetAlpha(engine::SpriteRenderer* spriteRenderer, float alpha) {
        if (spriteRenderer) spriteRenderer->SetAlpha(alpha);
    }
};

/*
 * Both entry points skip mini notes and end in Write, which remembers the colour and passes it to
 * the renderers still alive.
 */
#include "gameplay/notes/NoteColorTint.h"

#include <algorithm>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

void NoteColorTint::Apply(engine::Color color, bool isMiniNote) {
    if (isMiniNote) return;
    Write(color);
}

void NoteColorTint::Apply2(engine::Color color, float colorBoost, bool isMiniNote) {
    if (isMiniNote) return;
    // A negative boost counts as 0, so the gain never darkens; red 0.5 with boost 0.6 gives 0.8.
    const float gain = 1.0f + std::max(0.0f, colorBoost);
    Write({engine::Mathf::Clamp01(color.r * gain), engine::Mathf::Clamp01(color.g * gain),
           engine::Mathf::Clamp01(color.b * gain), color.a});
}

void NoteColorTint::Write(engine::Color color) {
    _color = color;
    // A kept block: after the first use its lists have room, so recolouring allocates nothing.
    engine::MaterialPropertyBlock& block = block_;
    for (const auto& weak : _renderers) {
        engine::Renderer* renderer = weak.get();
        if (!renderer) continue;
        // The renderer's block is read before the colour is set, so its other properties go back
        // with it.
        renderer->GetPropertyBlock(block);
        block.SetColor(engine::Shader::ColorId(), color);
        renderer->SetPropertyBlock(block);
    }
}

/*
 * Walks the renderer list at start and writes _glowBoost to each shared material, skipping
 * renderers that are gone or have no material.
 */
#include "gameplay/theme/NoteMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

void NoteMaterials::Start() {
    const int boostId = engine::Shader::PropertyToID("_GlowBoost");
    for (const auto& weak : _noteRenderers) {
        engine::Renderer* renderer = weak.get();
        if (renderer && renderer->sharedMaterial()) renderer->sharedMaterial()->SetFloat(boostId, _glowBoost);
    }
}

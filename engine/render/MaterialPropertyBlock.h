#pragma once
// Per-object shader values: set on a renderer, they override its material's values for that
// renderer alone, so note bodies and effects never copy or change the shared material.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value);
    void SetColor(int id, Color value);
    void SetTexture(int id, TexturePtr texture);
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }

    float GetFloat(int id) const;  // 0 when unset
    Color GetColor(int id) const;  // clear when unset
    bool HasFloat(int id) const;
    bool HasColor(int id) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetColor(int id, Color& out) const;
    TexturePtr GetTexture(int id) const;

    bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
        textures_.clear();
    }

private:
    // Blocks hold a handful of values; a flat list beats a map here.
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, Color>> colors_;
    std::vector<std::pair<int, TexturePtr>> textures_;
};

}  // namespace engine

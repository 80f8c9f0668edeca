#pragma once
// Sprites kept together under names: looked up by name, counted and listed. An atlas can
// also cut its sprites from one texture by pixel rects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas;
using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
    static SpriteAtlasPtr Create(std::string name = {}) { return std::make_shared<SpriteAtlas>(std::move(name)); }

    const std::string& name() const { return name_; }
    // Adds (or replaces, by name) a sprite.
    void Add(SpritePtr sprite);
    // Cuts a named sprite out of `texture`.
    SpritePtr AddRegion(const TexturePtr& texture, std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = 100.0f);
    // The sprite of `name` (with or without a "(Clone)" suffix); null when missing.
    SpritePtr GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<SpritePtr>& GetSprites() const { return sprites_; }
    bool CanBindTo(const Sprite* sprite) const;

private:
    std::string name_;
    std::vector<SpritePtr> sprites_;
};

}  // namespace engine

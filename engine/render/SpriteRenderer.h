#pragma once
// Draws a sprite on its object's transform: the sprite's size in world units around its
// pivot, or (sliced and tiled) the set `size` in world units.
#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    Color color = Color::white();
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool flipX = false;
    bool flipY = false;

    // Simple: the sprite's own size. Sliced (9-slice borders kept) and Tiled: `size()`.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn width and height in world units; set to the sprite's size when a sprite is first set.
    Vector2 size() const;
    void SetSize(Vector2 size) {
        size_ = size;
        sizeSet_ = true;
    }

    void Render(RenderSink& sink) override;

private:
    SpritePtr sprite_;
    Vector2 size_{};
    bool sizeSet_ = false;
};

}  // namespace engine

#pragma once
// A sprite: a region of a texture with a pivot and a size in world units.
//
// `rect` is in texture pixels (origin top-left, y down, as Texture). `pivot` is a fraction of
// the rect with (0, 0) at its bottom-left and (1, 1) at its top-right, as drawn (y up).
// `border` gives the 9-slice margins in pixels (left, bottom, right, top) for sliced drawing.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    // A sprite of `rect` of `texture`; an empty rect means the whole texture.
    static SpritePtr Create(TexturePtr texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100.0f, Vector4 border = {}, std::string name = {});

    const TexturePtr& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Size in world units (rect size / pixels per unit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rect as texture coordinates (0..1, v down like the pixels).
    Rect uvRect() const;

private:
    Sprite() = default;
    TexturePtr texture_;
    Rect rect_{};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_{};
    std::string name_;
};

}  // namespace engine

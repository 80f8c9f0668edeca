#pragma once
// A texture (or its uv part) over the rectangle, without a sprite.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};  // v down, as Texture

    void Draw(Canvas2D& canvas, const UIDrawArgs& args) override;
};

}  // namespace engine

/*
 * Passes its texture and uv part to the canvas with the given rectangle and colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Canvas2D.h"

namespace engine {

void RawImage::Draw(Canvas2D& canvas, const UIDrawArgs& args) {
    canvas.DrawTexture(texture.get(), args.rect, args.color, uvRect);
}

}  // namespace engine

/*
 * Settles a sprite's defaults once, when it is made, and turns its pixel rect into fractions of
 * the texture for drawing.
 */
#include "engine/render/Sprite.h"

namespace engine {

SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border,
                         std::string name) {
    SpritePtr s(new Sprite());
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    // Read from `texture_`, since the `texture` argument was moved from above.
    s->name_ = name.empty() && s->texture_ ? s->texture_->name() : std::move(name);
    return s;
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // A rect at x 32, width 16, in a texture 64 pixels wide gives x 0.5, width 0.25.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine

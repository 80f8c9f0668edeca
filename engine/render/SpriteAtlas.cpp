/*
 * Keeps sprites in one list, searched from the front by name. Regions cut from a texture go in
 * through the same Add as finished sprites, so either kind can replace the other.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

namespace engine {

void SpriteAtlas::Add(SpritePtr sprite) {
    if (!sprite) return;
    for (auto& s : sprites_)
        if (s->name() == sprite->name()) {
            // Replaced in its slot, so the list's order and count stay.
            s = std::move(sprite);
            return;
        }
    sprites_.push_back(std::move(sprite));
}

SpritePtr SpriteAtlas::AddRegion(const TexturePtr& texture, std::string name, Rect rect, Vector2 pivot, float ppu) {
    if (!texture) return nullptr;
    // Keep the rect inside the texture; a bad rect from data must not read outside it.
    float x0 = std::clamp(rect.x, 0.0f, static_cast<float>(texture->width()));
    float y0 = std::clamp(rect.y, 0.0f, static_cast<float>(texture->height()));
    // A rect from x -8 to 12 becomes 0 to 12: the part outside is cut off, not shifted in.
    float x1 = std::clamp(rect.xMax(), x0, static_cast<float>(texture->width()));
    float y1 = std::clamp(rect.yMax(), y0, static_cast<float>(texture->height()));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    SpritePtr s = Sprite::Create(texture, {x0, y0, x1 - x0, y1 - y0}, pivot, ppu, {}, std::move(name));
    Add(s);
    return s;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    constexpr std::string_view kClone = "(Clone)";
    // Strictly longer, so a name that is only the suffix is not cut to an empty one.
    if (name.size() > kClone.size() && name.substr(name.size() - kClone.size()) == kClone)
        name = name.substr(0, name.size() - kClone.size());
    for (auto& s : sprites_)
        if (s->name() == name) return s;
    return nullptr;
}

bool SpriteAtlas::CanBindTo(const Sprite* sprite) const {
    // Compares the object itself: another sprite of the same name does not match.
    return std::any_of(sprites_.begin(), sprites_.end(), [&](const SpritePtr& s) { return s.get() == sprite; });
}

}  // namespace engine

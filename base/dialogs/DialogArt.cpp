#include "base/dialogs/DialogArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace {

// Coverage of a pixel whose centre lies `distance` pixels inside (positive) or outside a
// shape's edge: a one-pixel ramp keeps the edge smooth at any size.
uint8_t Coverage(float distance) {
    return static_cast<uint8_t>(std::clamp(distance + 0.5f, 0.0f, 1.0f) * 255.0f);
}

// The pixels are made when the texture is first drawn or read: a run that shows no dialog
// never makes them.
engine::TexturePtr MakeRoundedRect(int size, int radius) {
    return engine::Texture::Generate(
        size, size,
        [size, radius](std::vector<engine::Color32>& pixels) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Distance to the nearest corner centre when in a corner square, else to the side.
                    const float cx = std::clamp(px, float(radius), float(size - radius));
                    const float cy = std::clamp(py, float(radius), float(size - radius));
                    const float inside = radius - std::hypot(px - cx, py - cy);
                    pixels[static_cast<size_t>(y) * size + x] = {255, 255, 255, Coverage(inside)};
                }
            }
        },
        "dialog-rounded-panel");
}

engine::TexturePtr MakeDisc(int size) {
    return engine::Texture::Generate(
        size, size,
        [size](std::vector<engine::Color32>& pixels) {
            const float centre = size * 0.5f, radius = size * 0.5f - 1.0f;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const float inside = radius - std::hypot(x + 0.5f - centre, y + 0.5f - centre);
                    pixels[static_cast<size_t>(y) * size + x] = {255, 255, 255, Coverage(inside)};
                }
        },
        "dialog-disc");
}

}  // namespace

engine::SpritePtr DialogArt::RoundedPanel() {
    static engine::SpritePtr sprite = [] {
        const float r = static_cast<float>(CORNER_RADIUS);
        return engine::Sprite::Create(MakeRoundedRect(PANEL_SIZE, CORNER_RADIUS), {}, {0.5f, 0.5f}, 100.0f,
                                      {r, r, r, r}, "dialog-rounded-panel");
    }();
    return sprite;
}

engine::SpritePtr DialogArt::Disc() {
    // survives Engine::Reset: art made the same way in every run
    static engine::SpritePtr sprite =
        engine::Sprite::Create(MakeDisc(DISC_SIZE), {}, {0.5f, 0.5f}, 100.0f, {}, "dialog-disc");
    return sprite;
}

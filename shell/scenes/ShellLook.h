#pragma once
// The drawn look of the shell's own screens (the splash and the loading overlay): a canvas
// scaled from the game's 720x1280 layout, anchored rectangles, flat images and labels.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Label;
class RectTransform;
class Slider;
class Transform;
}  // namespace engine

namespace shelllook {

// The game's colours for the shell screens.
inline constexpr engine::Color BACKDROP{0.055f, 0.047f, 0.102f, 1.0f};
inline constexpr engine::Color ACCENT{0.98f, 0.42f, 0.31f, 1.0f};
inline constexpr engine::Color LANE_COLORS[3] = {
    {0.31f, 0.78f, 0.98f, 1.0f}, {0.98f, 0.82f, 0.31f, 1.0f}, {0.85f, 0.40f, 0.95f, 1.0f}};
inline constexpr engine::Color TEXT{0.93f, 0.92f, 0.97f, 1.0f};
inline constexpr engine::Color TRACK{0.16f, 0.15f, 0.25f, 1.0f};

// A root canvas on a new interface object under `parent` (none: the active scene), scaled from
// 720x1280 and drawn in `sortingOrder`.
engine::Canvas* MakeCanvas(const std::string& name, engine::Transform* parent, int sortingOrder);
// A rectangle between the anchors (fractions of the parent), grown by `size` around the
// anchors' centre moved by `position`.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 position = {}, engine::Vector2 size = {});
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, engine::Color color, engine::Vector2 position = {},
                         engine::Vector2 size = {});
// A centred label filling its rectangle.
engine::Label* MakeLabel(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                         engine::Vector2 anchorMax, const std::string& text, int fontSize,
                         engine::Vector2 position = {}, engine::Vector2 size = {});
// A horizontal bar that only shows a value (it takes no touches): a track and a fill.
engine::Slider* MakeBar(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                        engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size);

// The game's mark: three lane stripes over a perfect line and the name, in a rectangle of
// `size` centred in `parent`; the returned image is the perfect line, the mark's root.
engine::Image* MakeLogo(engine::Transform* parent, engine::Vector2 position, float scale);
// Sets the alpha of every graphic of the subtree (a logo fading in and out).
void SetAlpha(engine::Transform* root, float alpha);

}  // namespace shelllook

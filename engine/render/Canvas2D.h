#pragma once
// Drawing in screen pixels: the one interface through which the world pass and the interface
// widgets put shapes, textures and text on the current frame target (the window, or the
// off-screen surface of a saved frame).
//
// Coordinates are screen pixels with (0, 0) at the bottom-left corner and y up, the same
// space as Camera::WorldToScreenPoint, Screen::safeArea and touch positions. Colours multiply
// the texture (straight alpha, blended over what is there).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

class Font;
struct TextSettings;

struct Vertex2D {
    Vector2 position;  // screen pixels, y up
    Color color = Color::white();
    Vector2 uv;  // texture coordinates, v down (0 top row, 1 bottom row)
};

// How a sprite fills a rectangle.
enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class Canvas2D {
public:
    // A canvas over an SDL renderer whose output is width x height pixels.
    Canvas2D(SDL_Renderer* renderer, int width, int height);
    // A canvas over a software renderer and the RGBA32 surface it draws into: while the
    // renderer draws into that surface (no texture target set), triangles are drawn straight
    // into its pixels (SoftwareRaster.h); fills and texture copies still go through SDL.
    Canvas2D(SDL_Renderer* renderer, SDL_Surface* frame);

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The surface drawn straight into (see the constructor); null when SDL draws everything.
    SDL_Surface* frame() const { return frame_; }
    // From now on, marks in `tiles` what is drawn into the frame (null: stops).
    void TrackTouched(SoftwareRaster::TouchedTiles* tiles) { touched_ = tiles; }
    SoftwareRaster::TouchedTiles* trackedTiles() const { return touched_; }
    // Whether anything was drawn or cleared on this canvas yet.
    bool drewAnything() const { return drewAnything_; }

    void Clear(Color color);
    void FillRect(Rect rect, Color color);
    // Replaces the pixels of `rect` (widened to whole pixels) with `color`, alpha included, by
    // the renderer's plain fill: no blending, no geometry.
    void FillRectOpaque(Rect rect, Color color);
    // Outline of `thickness` pixels inside `rect`.
    void DrawRect(Rect rect, Color color, float thickness = 1.0f);
    // A texture (or its `uv` part; v down) stretched over `rect`. A null texture draws white.
    void DrawTexture(Texture* texture, Rect rect, Color color = Color::white(), Rect uv = {0, 0, 1, 1});
    // A sprite over `rect`; sliced uses the sprite's border (kept at `borderScale` pixels per
    // sprite pixel), tiled repeats the sprite at its pixel size times `borderScale`.
    void DrawSprite(const Sprite& sprite, Rect rect, Color color = Color::white(),
                    SpriteDrawMode mode = SpriteDrawMode::Simple, float borderScale = 1.0f);
    // Triangles: `indices` in threes (empty: vertices in threes). A null texture draws white.
    void DrawGeometry(Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount);
    void DrawGeometry(Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) {
        DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
    }
    // Rich text laid out in `rect` (see TextSettings and Text.h).
    void DrawText(std::string_view text, Rect rect, const TextSettings& settings);

    // Clipping: later draws are cut to the intersection of every pushed rectangle.
    void PushClipRect(Rect rect);
    void PopClipRect();
    bool HasClip() const { return !clips_.empty(); }
    // Sets the canvas's blend mode and clip on the renderer again (after its target changed).
    void Restore();
    // `rect` (y up) as the renderer's rectangle (y down), widened to whole pixels, as clips are.
    SDL_Rect PixelRect(Rect rect) const;
    Rect CurrentClip() const { return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back(); }

    // Draw calls issued since construction (for benchmarks and tests).
    int drawCalls() const { return drawCalls_; }

private:
    void ApplyClip();
    SDL_Renderer* renderer_;
    SDL_Surface* frame_ = nullptr;
    SoftwareRaster::TouchedTiles* touched_ = nullptr;
    bool drewAnything_ = false;
    int width_;
    int height_;
    std::vector<Rect> clips_;
    int drawCalls_ = 0;
    // Scratch buffers reused between calls, so that drawing allocates nothing after warm-up.
    std::vector<float> xy_;
    std::vector<int> scratchIndices_;
    std::vector<uint8_t> rgba_;
    std::vector<float> uv_;
};

}  // namespace engine

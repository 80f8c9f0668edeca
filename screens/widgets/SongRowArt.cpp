/*
 * Draws the sprites of a song row pixel by pixel. A drawing method supplies a shader that works
 * out colour and alpha at a pixel centre, mostly from its depth inside a shape, and Make runs it
 * over a whole texture. Shapes that take a colour go through Cached under a key of shape and
 * colours, while the fixed white ones sit in function statics. The table methods only combine
 * Panel, Pill, Glow and Medal.
 */
#include "screens/widgets/SongRowArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/Texture.h"

using engine::Color32;
using engine::SpritePtr;

namespace {

// Coverage of a pixel whose centre lies `d` pixels inside (positive) a shape's edge.
float Coverage(float d) {
    // The edge is blended over one pixel: d = 0 gives 0.5, half a pixel inwards gives 1 and half a
    // pixel outwards gives 0.
    return std::clamp(d + 0.5f, 0.0f, 1.0f);
}

uint8_t Byte(float v) {
    // Clamped first because converting a float outside the byte range is undefined. The fraction
    // is cut off, so 127.5 becomes 127.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

Color32 Mix(Color32 a, Color32 b, float t) {
    return {Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t),
            Byte(a.a + (b.a - a.a) * t)};
}

// Signed distance inside a rounded rectangle of `w` x `h` pixels with corner radius `r`.
float InsideRounded(float px, float py, float w, float h, float r) {
    // Measures from the nearest point of the inner rectangle, which is `r` smaller on each side;
    // anywhere within it the result is `r`. `w` and `h` must be at least 2 x `r`, or std::clamp
    // gets crossed bounds. For the 64 pixel panel with radius 18, pixel centre (0.5, 0.5) gives
    // about 18 - 24.7 = -6.7, which is fully clear.
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    return r - std::hypot(px - cx, py - cy);
}

// Pixel (x, y) from the top-left, as the texture stores them.
using Shader = std::function<Color32(float x, float y)>;

SpritePtr Make(int w, int h, const Shader& shade, engine::Vector4 border, const std::string& name) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Rows run from the top and x varies fastest; the added 0.5 samples at pixel centres, which
    // Coverage expects.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    return engine::Sprite::Create(engine::Texture::FromPixels(w, h, pixels, name), {}, {0.5f, 0.5f}, 100.0f, border,
                                  name);
}

Color32 WithAlpha(Color32 c, float coverage) {
    // Scales the alpha the colour already has, so alpha 200 at coverage 0.5 ends at 100.
    c.a = Byte(c.a * coverage);
    return c;
}

std::string Key(const char* kind, Color32 a, Color32 b = {}) {
    // The separators keep apart colours whose digits would run together, such as 1, 23 and 12, 3;
    // the kind keeps a pill and a medal of one colour apart.
    return std::string(kind) + "-" + std::to_string(a.r) + "." + std::to_string(a.g) + "." + std::to_string(a.b) + "." +
           std::to_string(a.a) + "-" + std::to_string(b.r) + "." + std::to_string(b.g) + "." + std::to_string(b.b) +
           "." + std::to_string(b.a);
}

SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& make) {
    // survives Engine::Reset: art made the same way in every run
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // `make` runs only on a miss; callers with the same key share one sprite, so a change made to
    // it would show for all of them.
    return cache[key] = make();
}

constexpr int PANEL = 64, PANEL_RADIUS = 18;
constexpr int PILL_SIZE = 40, PILL_RADIUS = 18;

}  // namespace

SpritePtr SongRowArt::Panel(Color32 top, Color32 bottom) {
    return Cached(Key("row-panel", top, bottom), [&] {
        const float r = PANEL_RADIUS, s = PANEL;
        return Make(
            PANEL, PANEL,
            [=](float x, float y) {
                // The colour depends on height alone. In a taller rectangle the 18 pixel end bands
                // keep their part of the gradient and the middle stretches.
                return WithAlpha(Mix(top, bottom, y / s), Coverage(InsideRounded(x, y, s, s, r)));
            },
            {r, r, r, r}, Key("row-panel", top, bottom));
    });
}

SpritePtr SongRowArt::Pill(Color32 color) {
    return Cached(Key("row-pill", color), [&] {
        // Round ends on any rectangle up to PILL_RADIUS x 2 high; the sliced centre keeps a few
        // solid pixels each way, so taller rectangles stretch solid colour, never nothing.
        const float s = PILL_SIZE, r = PILL_RADIUS;
        return Make(
            PILL_SIZE, PILL_SIZE,
            [=](float x, float y) { return WithAlpha(color, Coverage(InsideRounded(x, y, s, s, r))); }, {r, r, r, r},
            Key("row-pill", color));
    });
}

SpritePtr SongRowArt::Glow(Color32 color) {
    return Cached(Key("row-glow", color), [&] {
        constexpr int S = 64;
        return Make(
            S, S,
            [=](float x, float y) {
                const float d = std::hypot(x - S * 0.5f, y - S * 0.5f) / (S * 0.5f);
                // The texture's corners lie beyond distance 1 and clamp to clear. Squaring softens
                // the falloff: halfway out, a is 0.5 and the alpha a quarter of the colour's.
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                return WithAlpha(color, a * a);
            },
            {}, Key("row-glow", color));
    });
}

SpritePtr SongRowArt::Medal(Color32 color) {
    return Cached(Key("row-medal", color), [&] {
        constexpr int S = 48;
        const Color32 ring = Mix(color, {255, 255, 255, 255}, 0.55f);
        return Make(
            S, S,
            [=](float x, float y) {
                const float d = std::hypot(x - S * 0.5f, y - S * 0.5f);
                // With S = 48 the disc ends at radius 23, leaving a pixel for the soft edge, and
                // the ring covers 18 to 23. Inside it the colour moves towards the ring's, by a
                // fifth at the very centre.
                const float outer = S * 0.5f - 1.0f, inner = outer - 5.0f;
                const Color32 c =
                    d > inner ? ring : Mix(color, ring, std::clamp((inner - d) / inner, 0.0f, 1.0f) * 0.2f);
                return WithAlpha(c, Coverage(outer - d));
            },
            {}, Key("row-medal", color));
    });
}

SpritePtr SongRowArt::PlayIcon() {
    // survives Engine::Reset: art made the same way in every run
    static SpritePtr sprite = Make(
        40, 40,
        [](float x, float y) {
            // A right-pointing triangle: inside all three edges.
            const float ax = 10, top = 6, bottom = 34, tip = 34;
            const float left = x - ax;
            const float half = (bottom - top) * 0.5f, mid = (top + bottom) * 0.5f;
            const float slope = half / (tip - ax);
            // std::abs folds the two slanted sides into one, and the division makes the value a
            // perpendicular distance in pixels. The slope is 14 / 24, so the half height falls
            // from 14 at x = 10 to 0 at the tip, x = 34.
            const float edge = (half - std::abs(y - mid) - (x - ax) * slope) / std::sqrt(1 + slope * slope);
            return WithAlpha({255, 255, 255, 255}, Coverage(std::min(left, edge)));
        },
        {}, "row-play-icon");
    return sprite;
}

SpritePtr SongRowArt::StopIcon() {
    // survives Engine::Reset: art made the same way in every run
    static SpritePtr sprite = Make(
        40, 40,
        [](float x, float y) {
            return WithAlpha({255, 255, 255, 255}, Coverage(InsideRounded(x - 8, y - 8, 24, 24, 4)));
        },
        {}, "row-stop-icon");
    return sprite;
}

SpritePtr SongRowArt::SpinnerRing() {
    // survives Engine::Reset: art made the same way in every run
    static SpritePtr sprite = Make(
        48, 48,
        [](float x, float y) {
            const float dx = x - 24, dy = y - 24;
            const float d = std::hypot(dx, dy);
            const float ring = std::min(d - 15.0f, 21.0f - d);
            // The gap of a quarter turn, with a tail that fades in.
            float turn = (std::atan2(dy, dx) + 3.14159265f) / (2 * 3.14159265f);
            // The turn starts at the left and grows clockwise, as y points down: 0.25 is the top,
            // where the tail begins at a quarter of full alpha, and it reaches full strength back
            // at the left. At turn 0.625, fade is 0.5 and the factor 0.625.
            const float fade = std::clamp((turn - 0.25f) / 0.75f, 0.0f, 1.0f);
            return WithAlpha({255, 255, 255, 255}, Coverage(ring) * (turn < 0.25f ? 0.0f : 0.25f + 0.75f * fade));
        },
        {}, "row-spinner");
    return sprite;
}

SpritePtr SongRowArt::Bar() {
    // survives Engine::Reset: art made the same way in every run
    static SpritePtr sprite = Make(
        12, 32,
        [](float x, float y) {
            return WithAlpha({255, 255, 255, 255}, Coverage(InsideRounded(x, y, 12, 32, 4)));
        },
        {4, 4, 4, 4}, "row-bar");
    return sprite;
}

SpritePtr SongRowArt::Heart() {
    // survives Engine::Reset: art made the same way in every run
    static SpritePtr sprite = Make(
        40, 40,
        [](float x, float y) {
            // The heart curve (u^2 + v^2 - 1)^3 <= u^2 v^3, sampled 4 x 4 per pixel.
            int in = 0;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    // Taking off 0.5 returns to the pixel's left edge, then (i + 0.5) / 4 picks
                    // the sample. One unit of the curve is 15 pixels, and v is negated because y
                    // grows downwards.
                    const float u = (x - 0.5f + (i + 0.5f) / 4 - 20) / 15.0f;
                    const float v = -(y - 0.5f + (j + 0.5f) / 4 - 21) / 15.0f;
                    const float a = u * u + v * v - 1;
                    if (a * a * a - u * u * v * v * v <= 0) ++in;
                }
            return WithAlpha({255, 255, 255, 255}, in / 16.0f);
        },
        {}, "row-heart");
    return sprite;
}

const std::vector<SpritePtr>& SongRowArt::DifficultySprites() {
    // The first and last entries have the same colour, so Cached hands out one sprite for both.
    static const std::vector<SpritePtr> sprites{
        Pill({48, 176, 98, 255}), Pill({15, 146, 232, 255}), Pill({166, 91, 11, 255}),
        Pill({209, 48, 35, 255}), Pill({48, 176, 98, 255}),
    };
    return sprites;
}

const std::vector<SpritePtr>& SongRowArt::PromotionSprites() {
    static const std::vector<SpritePtr> sprites{
        Pill({90, 90, 110, 255}),
        Pill({236, 64, 122, 255}),
        Pill({255, 132, 28, 255}),
    };
    return sprites;
}

const std::vector<SpritePtr>& SongRowArt::EditionTabs(bool deluxe) {
    // Both tables are built on the first call, whichever is asked for. The entry is the prize
    // minus Gold, as SongEditionView::Setup computes it.
    static const std::vector<SpritePtr> standard{
        Panel({252, 222, 138, 255}, {226, 170, 62, 255}),
        Panel({178, 112, 236, 255}, {118, 62, 184, 255}),
        Panel({218, 236, 255, 255}, {152, 190, 240, 255}),
        Panel({232, 244, 255, 255}, {168, 206, 250, 255}),
    };
    static const std::vector<SpritePtr> luxe{
        Panel({255, 208, 100, 255}, {202, 132, 34, 255}),
        Panel({196, 106, 252, 255}, {100, 42, 164, 255}),
        Panel({196, 222, 255, 255}, {112, 152, 230, 255}),
        Panel({214, 234, 255, 255}, {132, 172, 240, 255}),
    };
    return deluxe ? luxe : standard;
}

const std::vector<SpritePtr>& SongRowArt::EditionSplashes() {
    // The alpha given here is the peak of the glow; the last two entries differ in nothing else.
    static const std::vector<SpritePtr> sprites{
        Glow({255, 244, 200, 200}),
        Glow({250, 220, 255, 170}),
        Glow({255, 255, 255, 220}),
        Glow({255, 255, 255, 240}),
    };
    return sprites;
}

const std::vector<SpritePtr>& SongRowArt::EditionIcons() {
    static const std::vector<SpritePtr> sprites{
        Medal({236, 172, 36, 255}),
        Medal({214, 196, 240, 255}),
        Medal({96, 178, 250, 255}),
        Medal({64, 214, 250, 255}),
    };
    return sprites;
}

SpritePtr SongRowArt::DefaultTab() {
    // Needs no static of its own, since Panel already caches by colour.
    return Panel({255, 255, 255, 255}, {226, 226, 236, 255});
}

const std::vector<SpritePtr>& SongRowArt::PlayButtons() {
    static const std::vector<SpritePtr> sprites{
        Panel({64, 200, 120, 255}, {32, 150, 84, 255}),
        Panel({180, 92, 240, 255}, {120, 52, 190, 255}),
        Panel({250, 204, 84, 255}, {40, 156, 88, 255}),
        Panel({250, 204, 84, 255}, {126, 56, 194, 255}),
    };
    return sprites;
}

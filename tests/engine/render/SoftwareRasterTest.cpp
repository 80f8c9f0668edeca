// Drawing straight into a frame in memory: it shows what SDL's software renderer shows, covers
// each pixel of a quad cut in two exactly once at any scale, makes scaled art again when the
// texture or the size changes, and stays inside its clip whatever the vertices say.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Canvas2D.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

// An RGBA32 surface and a software renderer over it, filled with a gradient so that blending
// shows.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int w, int h, bool gradient = true) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                p[0] = gradient ? static_cast<uint8_t>(x * 255 / w) : 0;
                p[1] = gradient ? static_cast<uint8_t>(y * 255 / h) : 0;
                p[2] = gradient ? 90 : 0;
                p[3] = 255;
            }
    }
    ~Target() {
        Texture::ReleaseNativeFor(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A texture with a picture: colour changing across, alpha changing down.
TexturePtr Picture(int w, int h, FilterMode filter = FilterMode::Bilinear) {
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = {static_cast<uint8_t>(255 * x / std::max(1, w - 1)),
                                                      static_cast<uint8_t>(255 - 255 * x / std::max(1, w - 1)), 180,
                                                      static_cast<uint8_t>(80 + 175 * y / std::max(1, h - 1))};
    auto texture = Texture::FromPixels(w, h, pixels, "picture");
    texture->filterMode = filter;
    return texture;
}

// Four corners (y up), one colour, texture coordinates on a square: a quad of two triangles.
void Quad(Canvas2D& canvas, Texture* texture, const Vector2 (&corners)[4], Color color) {
    const Vertex2D v[4] = {{corners[0], color, {0, 1}},
                           {corners[1], color, {1, 1}},
                           {corners[2], color, {1, 0}},
                           {corners[3], color, {0, 0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    canvas.DrawGeometry(texture, v, 4, idx, 6);
}

struct Difference {
    int worst = 0;
    double mean = 0;
    double share = 0;  // of pixels more than 8 levels apart
};
Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long apart = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Color32 p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            const int e =
                std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            d.worst = std::max(d.worst, e);
            sum += e;
            apart += e > 8;
        }
    const double n = static_cast<double>(a->w) * a->h;
    d.mean = sum / n;
    d.share = static_cast<double>(apart) / n;
    return d;
}

TEST(SoftwareRasterTest, DrawsWhatSdlsSoftwareRendererDraws) {
    auto picture = Picture(16, 12);
    auto sharp = Picture(16, 12, FilterMode::Point);
    // Triangles take the nearest texel, SDL's a texel off now and then: a picture of gentle
    // steps, so that one texel is a few levels.
    auto large = Picture(64, 48);
    const Color tint{1.0f, 0.8f, 0.5f, 0.7f};
    struct Case {
        const char* name;
        std::function<void(Canvas2D&)> draw;
        // How far apart the two may be: the largest difference where both draw the same
        // pixels (upright copies), or only on the whole (triangles, whose edges and texel
        // choices differ by a pixel).
        int worst;
    };
    const Case cases[] = {
        {"a copy at the texture's own size, tinted",
         [&](Canvas2D& c) {
             c.DrawTexture(picture.get(), {20, 30, 16, 12}, tint);
         },
         2},
        {"a copy at its own size, untinted",
         [&](Canvas2D& c) {
             c.DrawTexture(picture.get(), {41, 7, 16, 12});
         },
         2},
        {"an untextured rectangle",
         [&](Canvas2D& c) {
             c.FillRect({5, 50, 60, 25}, {0.2f, 0.9f, 0.4f, 0.5f});
         },
         2},
        {"a point-filtered texture scaled up 4x",
         [&](Canvas2D& c) {
             c.DrawTexture(sharp.get(), {10, 10, 64, 48}, tint);
         },
         2},
        {"a bilinear texture scaled up",
         [&](Canvas2D& c) {
             c.DrawTexture(picture.get(), {3, 4, 70, 53}, tint);
         },
         3},
        {"a bilinear texture scaled down",
         [&](Canvas2D& c) {
             c.DrawTexture(picture.get(), {30, 40, 9, 7});
         },
         3},
        {"a turned textured quad",
         [&](Canvas2D& c) {
             Quad(c, large.get(), {{40, 5}, {75, 30}, {50, 65}, {15, 40}}, tint);
         },
         -1},
        {"a trapezoid (a lane in perspective)",
         [&](Canvas2D& c) {
             Quad(c, large.get(), {{5, 5}, {75, 5}, {50, 70}, {30, 70}}, tint);
         },
         -1},
        {"a triangle shaded from corner to corner",
         [&](Canvas2D& c) {
             const Vertex2D v[3] = {
                 {{8, 8}, {1, 0, 0, 1}, {}}, {{72, 20}, {0, 1, 0, 0.5f}, {}}, {{30, 70}, {0, 0, 1, 0.8f}, {}}};
             c.DrawGeometry(nullptr, v, 3, nullptr, 0);
         },
         -1},
        {"a clipped copy",
         [&](Canvas2D& c) {
             c.PushClipRect({10, 10, 30, 20});
             c.DrawTexture(picture.get(), {0, 0, 64, 48}, tint);
             c.PopClipRect();
         },
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Target sdl(80, 80), memory(80, 80);
        {
            Canvas2D canvas(sdl.renderer, 80, 80);
            k.draw(canvas);
            SDL_RenderFlush(sdl.renderer);
        }
        {
            Canvas2D canvas(memory.renderer, memory.surface);
            ASSERT_EQ(canvas.frame(), memory.surface);
            k.draw(canvas);
        }
        const Difference d = Compare(sdl.surface, memory.surface);
        if (k.worst >= 0) {
            EXPECT_LE(d.worst, k.worst);
        } else {
            EXPECT_LT(d.mean, 1.5);
            EXPECT_LT(d.share, 0.05);
        }
    }
}

TEST(SoftwareRasterTest, BlendsEachPixelOfRowsOfAnyLengthExactly) {
    // Rows of 1 to 19 pixels (whole groups of pixels and the few left over): each pixel is its
    // texel times the colour blended over what was there in the blend's integer arithmetic
    // (x / 255 rounded down), and nothing beside the rectangle changes.
    auto picture = Picture(19, 3);
    const Color tint{0.8f, 0.6f, 1.0f, 0.9f};
    const int m[4] = {204, 153, 255, 230};
    for (int w = 1; w <= 19; ++w) {
        SCOPED_TRACE(w);
        Target target(32, 8);
        std::vector<Color32> before;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x) before.push_back(PixelAt(target.surface, x, y));
        Canvas2D canvas(target.renderer, target.surface);
        canvas.DrawTexture(picture.get(), {5, 2, static_cast<float>(w), 3}, tint, {0, 0, w / 19.0f, 1});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 32; ++x) {
                const Color32 d = before[static_cast<size_t>(y) * 32 + x];
                Color32 want = d;
                if (x >= 5 && x < 5 + w && y >= 3 && y < 6) {
                    const Color32 s = picture->GetPixel(x - 5, y - 3);
                    const int a = s.a * m[3] / 255, rest = 255 - a;
                    want = {static_cast<uint8_t>(s.r * m[0] / 255 * a / 255 + rest * d.r / 255),
                            static_cast<uint8_t>(s.g * m[1] / 255 * a / 255 + rest * d.g / 255),
                            static_cast<uint8_t>(s.b * m[2] / 255 * a / 255 + rest * d.b / 255),
                            static_cast<uint8_t>(a + rest * d.a / 255)};
                }
                ASSERT_EQ(PixelAt(target.surface, x, y), want) << x << "," << y;
            }
    }
}

TEST(SoftwareRasterTest, QuadsCutInTwoCoverEachPixelOnceAtAnyScale) {
    // White at half alpha over black: a pixel covered once reads 128, twice 192.
    const Color half{1, 1, 1, 0.5f};
    struct Case {
        const char* name;
        std::vector<std::array<Vector2, 4>> quads;
    };
    const Case cases[] = {
        {"an upright rectangle on fractions", {{{{3.3f, 4.6f}, {40.7f, 4.6f}, {40.7f, 33.2f}, {3.3f, 33.2f}}}}},
        {"a turned square", {{{{30.25f, 2.5f}, {57.5f, 30.25f}, {29.75f, 57.5f}, {2.5f, 29.75f}}}}},
        {"a trapezoid", {{{{2.2f, 3.7f}, {61.9f, 3.7f}, {40.1f, 50.3f}, {20.6f, 50.3f}}}}},
        {"cells side by side at an uneven scale (a sliced sprite)",
         {{{{1.0f, 1.0f}, {7.35f, 1.0f}, {7.35f, 9.7f}, {1.0f, 9.7f}}},
          {{{7.35f, 1.0f}, {30.65f, 1.0f}, {30.65f, 9.7f}, {7.35f, 9.7f}}},
          {{{30.65f, 1.0f}, {37.0f, 1.0f}, {37.0f, 9.7f}, {30.65f, 9.7f}}},
          {{{1.0f, 9.7f}, {7.35f, 9.7f}, {7.35f, 40.2f}, {1.0f, 40.2f}}},
          {{{7.35f, 9.7f}, {30.65f, 9.7f}, {30.65f, 40.2f}, {7.35f, 40.2f}}},
          {{{30.65f, 9.7f}, {37.0f, 9.7f}, {37.0f, 40.2f}, {30.65f, 40.2f}}}}},
        {"lane strips meeting on slanted edges",
         {{{{0.5f, 0.5f}, {20.3f, 0.5f}, {26.1f, 60.2f}, {24.0f, 60.2f}}},
          {{{20.3f, 0.5f}, {41.7f, 0.5f}, {28.4f, 60.2f}, {26.1f, 60.2f}}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Target target(64, 64, false);
        Canvas2D canvas(target.renderer, target.surface);
        for (const auto& q : k.quads) Quad(canvas, nullptr, {q[0], q[1], q[2], q[3]}, half);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int v = PixelAt(target.surface, x, y).r;
                ASSERT_TRUE(v == 0 || v == 128) << "pixel " << x << "," << y << " reads " << v;
                covered += v == 128;
            }
        // Covered pixels add up to the area (each pixel by its centre).
        double area = 0;
        for (const auto& q : k.quads)
            for (int i = 0; i < 4; ++i) area += 0.5 * (q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y);
        EXPECT_NEAR(covered, std::fabs(area), 0.1 * std::fabs(area) + 8);
    }
}

TEST(SoftwareRasterTest, ScaledArtIsMadeAgainWhenTheTextureOrTheDrawnSizeChanges) {
    Engine::Get().Reset();
    // Red, and blue later, each with one grey corner (a picture of one colour is a fill).
    auto cornered = [](Color32 c) {
        std::vector<Color32> pixels(64, c);
        pixels[0] = {128, 128, 128, 255};
        return pixels;
    };
    auto texture = Texture::FromPixels(8, 8, cornered({255, 0, 0, 255}), "cornered");
    Target target(64, 64, false);
    Canvas2D canvas(target.renderer, target.surface);
    canvas.DrawTexture(texture.get(), {0, 0, 40, 40});
    EXPECT_EQ(ScreenPixel(target.surface, 20, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(SoftwareRaster::KeptArtCount(), 1u);
    // The same picture at the same size is drawn from the kept art.
    canvas.DrawTexture(texture.get(), {0, 0, 40, 40});
    EXPECT_EQ(SoftwareRaster::KeptArtCount(), 1u);
    // New pixels: drawn anew.
    texture->SetPixels(cornered({0, 0, 255, 255}));
    canvas.DrawTexture(texture.get(), {0, 0, 40, 40});
    EXPECT_EQ(ScreenPixel(target.surface, 20, 20), (Color32{0, 0, 255, 255}));
    // Another size (a resized screen): made at that size, covering exactly it.
    canvas.FillRectOpaque({0, 0, 64, 64}, Color::black());
    canvas.DrawTexture(texture.get(), {0, 0, 50, 30});
    EXPECT_EQ(ScreenPixel(target.surface, 49, 15), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(target.surface, 50, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(ScreenPixel(target.surface, 10, 30), (Color32{0, 0, 0, 255}));
    // Sizes without end keep the kept art within its bounds.
    for (int w = 17; w < 1000; w += 7) canvas.DrawTexture(texture.get(), {0, 0, static_cast<float>(w), 300});
    EXPECT_LE(SoftwareRaster::KeptArtBytes(), size_t{32} << 20);
    // A picture of one colour is that colour at any size, and no art is made for it.
    const size_t kept = SoftwareRaster::KeptArtCount();
    auto plain = Texture::Create(4, 4, {0, 255, 0, 255}, "plain");
    canvas.DrawTexture(plain.get(), {3, 3, 37, 21}, Color{1, 1, 1, 0.5f});
    EXPECT_EQ(SoftwareRaster::KeptArtCount(), kept);
    EXPECT_EQ(ScreenPixel(target.surface, 10, 10), (Color32{0, 128, 127, 255}));
    EXPECT_EQ(ScreenPixel(target.surface, 40, 10), (Color32{0, 0, 255, 255}));
    // It goes with the scene.
    Engine::Get().Reset();
    EXPECT_EQ(SoftwareRaster::KeptArtCount(), 0u);
    EXPECT_EQ(SoftwareRaster::KeptArtBytes(), 0u);
}

TEST(SoftwareRasterTest, DrawsStayInsideTheClipWhateverTheVerticesSay) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    auto picture = Picture(4, 4);
    const std::vector<std::vector<Vector2>> shapes = {
        {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}},  // far past every edge
        {{nan, 3}, {20, 20}, {3, 40}},
        {{inf, 3}, {20, 20}, {3, -inf}},
        {{5, 5}, {5, 5}, {5, 5}},              // a point
        {{-20, 10}, {100, 10}, {100, 10.2f}},  // a sliver
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        Target target(48, 48, false);
        Canvas2D canvas(target.renderer, target.surface);
        std::vector<Vertex2D> v;
        for (Vector2 p : shapes[i]) v.push_back({p, Color::white(), {nan, 2e9f}});
        canvas.PushClipRect({8, 8, 16, 16});
        canvas.DrawGeometry(picture.get(), v.data(), static_cast<int>(v.size()), nullptr, 0);
        // Indices naming vertices that are not there are skipped.
        const int wrong[6] = {0, 1, 7, -1, 0, 1};
        canvas.DrawGeometry(picture.get(), v.data(), static_cast<int>(v.size()), wrong, 6);
        canvas.PopClipRect();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                if (x < 8 || x >= 24 || y < 24 || y >= 40) {
                    ASSERT_EQ(PixelAt(target.surface, x, y), (Color32{0, 0, 0, 255})) << x << "," << y;
                }
            }
    }
}

}  // namespace

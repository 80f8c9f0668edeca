#include "gameplay/notes/NoteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "gameplay/notes/NoteViewStandardHold.h"

namespace {

using engine::Color32;

// Pixels of a w x h picture, made when the picture is first drawn; `shade` gives each pixel's
// colour from its centre's position in 0..1 (x right, y up), transparent where it returns alpha 0.
engine::TexturePtr Paint(int w, int h, const char* name, std::function<Color32(float, float)> shade) {
    return engine::Texture::Generate(
        w, h,
        [w, h, shade = std::move(shade)](std::vector<Color32>& px) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float u = (x + 0.5f) / w;
                    const float v = 1.0f - (y + 0.5f) / h;  // rows run from the top
                    px[static_cast<size_t>(y * w + x)] = shade(u, v);
                }
        },
        name);
}

Color32 Grey(float level, float alpha = 1.0f) {
    const auto g = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    return {g, g, g, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))};
}

// Distance outside a rounded rectangle of half sizes (hx, hy) and corner radius r, in the
// same units; negative inside.
float RoundedRectDistance(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A flat tile: a bright rim, a softer face, a light band across the middle.
engine::TexturePtr TileTexture(int w, int h, const char* name) {
    return Paint(w, h, name, [w, h](float u, float v) {
        const float px = (u - 0.5f) * w, py = (v - 0.5f) * h;
        const float d = RoundedRectDistance(px, py, w * 0.5f - 1.0f, h * 0.5f - 1.0f, h * 0.32f);
        if (d > 0.0f) return Color32{0, 0, 0, 0};
        const float edge = std::clamp(-d, 0.0f, 1.0f);  // anti-aliased outline
        if (d > -h * 0.12f) return Grey(1.0f, edge);
        const float band = 1.0f - std::fabs(v - 0.5f) * 1.6f;
        return Grey(0.62f + 0.25f * band);
    });
}

}  // namespace

engine::SpritePtr NoteArt::Tile() {
    static const engine::SpritePtr sprite = engine::Sprite::Create(TileTexture(128, 54, "note-tile"), {}, {0.5f, 0.5f},
                                                                   128.0f / NOTE_WIDTH, {}, "note-tile");
    return sprite;
}

engine::SpritePtr NoteArt::MiniTile() {
    static const engine::SpritePtr sprite =
        engine::Sprite::Create(TileTexture(80, 44, "note-mini"), {}, {0.5f, 0.5f}, 80.0f / MINI_WIDTH, {}, "note-mini");
    return sprite;
}

engine::SpritePtr NoteArt::StageMark() {
    static const engine::SpritePtr sprite = [] {
        auto tex = Paint(48, 48, "note-stage-mark", [](float u, float v) {
            const float d = std::fabs(u - 0.5f) + std::fabs(v - 0.5f);
            if (d > 0.46f) return Color32{0, 0, 0, 0};
            return d > 0.34f ? Grey(1.0f) : Grey(0.85f, 0.9f);
        });
        return engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 48.0f / 0.34f, {}, "note-stage-mark");
    }();
    return sprite;
}

engine::SpritePtr NoteArt::Arrow() {
    static const engine::SpritePtr sprite = [] {
        // A thick chevron: the band between two V shapes, tip at the top.
        auto tex = Paint(64, 64, "note-arrow", [](float u, float v) {
            const float x = std::fabs(u - 0.5f);
            const float outer = 0.92f - x * 1.25f;  // upper edge of the band
            const float inner = outer - 0.3f;
            if (v > outer || v < inner || x > 0.46f || v < 0.08f) return Color32{0, 0, 0, 0};
            return Grey(1.0f);
        });
        return engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 64.0f / 0.5f, {}, "note-arrow");
    }();
    return sprite;
}

engine::SpritePtr NoteArt::HoldBar() {
    static const engine::SpritePtr sprite = [] {
        // Bright edges along its length, a translucent middle; 8 px borders stay crisp when sliced.
        auto tex = Paint(32, 32, "note-hold-bar", [](float u, float) {
            const float x = std::fabs(u - 0.5f) * 2.0f;
            if (x > 0.95f) return Color32{0, 0, 0, 0};
            return x > 0.75f ? Grey(1.0f, 0.95f) : Grey(0.8f, 0.55f);
        });
        return engine::Sprite::Create(tex, {}, {0.5f, 0.0f}, 32.0f / (NOTE_WIDTH * 0.8f), {8, 8, 8, 8},
                                      "note-hold-bar");
    }();
    return sprite;
}

engine::MeshPtr NoteArt::HoldBodyMesh() {
    static const engine::MeshPtr mesh = [] {
        constexpr int PIECES = 24;
        constexpr float HALF = NoteViewStandardHold::STANDARD_NOTE_SIZE_HALF;
        const float hx = NOTE_WIDTH * 0.38f;
        std::vector<engine::Vector3> v;
        std::vector<engine::Color> c;
        std::vector<engine::Vector2> uv;
        std::vector<int> t;
        for (int i = 0; i <= PIECES; ++i) {
            const float k = static_cast<float>(i) / PIECES;
            const float z = -HALF + 2.0f * HALF * k;
            // Fades a little towards the tail.
            const engine::Color shade{0.85f, 0.85f, 0.85f, 0.75f - 0.35f * k};
            v.insert(v.end(), {{-hx, 0, z}, {hx, 0, z}});
            c.insert(c.end(), {shade, shade});
            uv.insert(uv.end(), {{0, 1 - k}, {1, 1 - k}});
            if (i == 0) continue;
            const int b = (i - 1) * 2;
            t.insert(t.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
        auto m = engine::Mesh::Create("note-hold-body");
        m->SetVertices(std::move(v));
        m->SetColors(std::move(c));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

engine::MaterialPtr NoteArt::HoldBodyMaterial() {
    static const engine::MaterialPtr material = [] {
        // The body keeps its near end on the head and stretches its length to
        // (1 + _LengthExtend) heads, spreading the cuts evenly.
        engine::Shader::Register(HOLD_BODY_SHADER,
                                 [](const engine::PropertySource& props, engine::ShaderVertices& vertices) {
                                     static const int lengthExtend = NoteViewStandardHold::LengthExtend();
                                     const float stretch = 1.0f + std::max(0.0f, props.GetFloat(lengthExtend, 0.0f));
                                     constexpr float HALF = NoteViewStandardHold::STANDARD_NOTE_SIZE_HALF;
                                     for (auto& p : vertices.positions) p.z = -HALF + (p.z + HALF) * stretch;
                                 });
        return engine::Material::Create(HOLD_BODY_SHADER, "note-hold-body");
    }();
    return material;
}

engine::MaterialPtr NoteArt::AlternativeHoldBarMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = engine::Material::Create("Default", "note-hold-bar-alternative");
        m->SetColor(engine::Color{0.75f, 0.9f, 1.0f, 1.0f});
        return m;
    }();
    return material;
}

/*
 * Builds the shared meshes, materials and sprite of the switch notes, and the vertex program that
 * shapes the body. Each asset is created on first request and the same object is returned
 * afterwards, so changing one affects all its users. The program stretches and clips the body mesh
 * along z, asks Bend how far sideways each vertex belongs, then tints it. Property values arrive
 * under the ids from Ids(), which SwitchHoldCut also uses to send its cut.
 */
#include "gameplay/notes/switch/SwitchNoteArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "gameplay/notes/switch/NoteDefines.h"

namespace {

constexpr float HALF = NoteDefines::STANDARD_NOTE_SIZE_HALF;

// The integral of the join ramp: u^2 / 2 past its start, 0 before.
float Ramp(float u) {
    return u > 0.0f ? 0.5f * u * u : 0.0f;
}

void SwitchProgram(const engine::PropertySource& props, engine::ShaderVertices& vertices) {
    const SwitchNoteArt::PropertyIds& id = SwitchNoteArt::Ids();
    const float stretch = std::max(0.0f, 1.0f + props.GetFloat(id.lengthExtend, 0.0f));
    const float dx = props.GetFloat(id.x, 0.0f);
    const float straight = props.GetFloat(id.changeLaneNote, 0.0f);
    // Without an explicit bend length, the presence of the smooth-scale property selects the
    // fallback: whatever the stretched length leaves after the straight part, never below zero.
    float height = 0.0f;
    // The first generation sends no bend length: its bend runs on to the far end.
    if (!props.TryGetFloat(id.changeLaneNote2, height) && props.TryGetFloat(id.smoothScale, height))
        height = std::max(0.0f, 2.0f * HALF * stretch - straight);
    const float join = props.GetFloat(id.joinOffset, 0.0f);
    const float lo = props.GetFloat(id.hideBottomZ, -SwitchNoteArt::NO_CLIP);
    // Keeps the range ordered, as std::clamp requires; when the cuts cross, the whole strip
    // collapses onto the lower one.
    const float hi = std::max(lo, props.GetFloat(id.hideTopZ, SwitchNoteArt::NO_CLIP));
    for (auto& p : vertices.positions) {
        // Stretch from the near end, then clip along the track: a vertex past a cut moves
        // onto it, so the strip ends exactly there.
        const float z = std::clamp(-HALF + (p.z + HALF) * stretch, lo, hi);
        // The bend is measured at the clipped depth, so a vertex moved onto a cut also gets the
        // sideways position the path has there.
        if (dx != 0.0f) p.x -= dx * SwitchNoteArt::Bend(z + HALF, straight, height, join);
        p.z = z;
    }
    engine::Color tint = engine::Color::white();
    engine::Color c;
    if (props.TryGetColor(id.glowColor, c)) {
        // A boost of 2 gives a gain of 1.5, so a channel of 0.8 would reach 1.2 and is capped at
        // 1. Alpha is not boosted, and without a glow colour the boost has no effect.
        const float gain = 1.0f + std::max(0.0f, props.GetFloat(id.glowBoost, 0.0f)) * 0.25f;
        tint = {std::min(1.0f, c.r * gain), std::min(1.0f, c.g * gain), std::min(1.0f, c.b * gain), c.a};
    }
    if (props.TryGetColor(id.mainColor, c)) tint = {tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a};
    if (tint.r != 1.0f || tint.g != 1.0f || tint.b != 1.0f || tint.a != 1.0f)
        for (auto& col : vertices.colors) col = {col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a};
}

engine::MaterialPtr MakeSwitchMaterial(const char* name, engine::Color color) {
    // Registered ahead of Create, which refers to the shader by name.
    engine::Shader::Register(SwitchNoteArt::SWITCH_SHADER, SwitchProgram);
    auto m = engine::Material::Create(SwitchNoteArt::SWITCH_SHADER, name);
    m->SetColor(color);
    return m;
}

}  // namespace

float SwitchNoteArt::Bend(float s, float straight, float height, float join) {
    // A bend without length is a sudden step at the end of the straight part.
    if (!(height > 0.0f)) return s >= straight ? 1.0f : 0.0f;
    // The sideways slope ramps up over the first join and down over the second; its integral
    // over the bend is `height`, so the share ends at exactly 1.
    const float j = std::clamp(join, 1e-3f, height);
    const float a = straight - 0.5f * j, b = straight + 0.5f * j;
    const float c = straight + height - 0.5f * j, d = straight + height + 0.5f * j;
    // With straight 1, height 2 and join 1, the corners are 0.5, 1.5, 2.5 and 3.5. At s = 2 the
    // area is 1.125 - 0.125 = 1, a share of 0.5; at s = 4 it is 6.125 - 3.125 - 1.125 + 0.125 = 2,
    // a share of 1.
    const float area = (Ramp(s - a) - Ramp(s - b) - Ramp(s - c) + Ramp(s - d)) / j;
    return std::clamp(area / height, 0.0f, 1.0f);
}

const SwitchNoteArt::PropertyIds& SwitchNoteArt::Ids() {
    // The values fill the struct by position and are all ints, so a changed order would compile
    // and silently mix up properties.
    static const PropertyIds ids{
        engine::Shader::PropertyToID("_LengthExtend"),    engine::Shader::PropertyToID("_X"),
        engine::Shader::PropertyToID("_ChangeLaneNote1"), engine::Shader::PropertyToID("_ChangeLaneNote2"),
        engine::Shader::PropertyToID("_JoinOffset"),      engine::Shader::PropertyToID("_SmoothScale"),
        engine::Shader::PropertyToID("_MainColor"),       engine::Shader::PropertyToID("_GlowColor"),
        engine::Shader::PropertyToID("_GlowBoost"),       engine::Shader::PropertyToID("_Hide"),
        engine::Shader::PropertyToID("_HideBottom"),      engine::Shader::PropertyToID("_HideTop"),
        engine::Shader::PropertyToID("_HideBottomZ"),     engine::Shader::PropertyToID("_HideTopZ"),
    };
    return ids;
}

engine::MeshPtr SwitchNoteArt::BodyMesh() {
    static const engine::MeshPtr mesh = [] {
        // Only these rows can follow a bend, so fewer pieces would show corners. The 48 pieces
        // make 49 rows of four vertices.
        constexpr int PIECES = 48;
        const float hx = BODY_WIDTH * 0.5f;
        std::vector<engine::Vector3> v;
        std::vector<engine::Color> c;
        std::vector<engine::Vector2> uv;
        std::vector<int> t;
        for (int i = 0; i <= PIECES; ++i) {
            const float k = static_cast<float>(i) / PIECES;
            const float z = -HALF + 2.0f * HALF * k;
            // Bright rims along the length, a softer translucent middle.
            const engine::Color rim{1.0f, 1.0f, 1.0f, 0.95f};
            const engine::Color mid{0.8f, 0.8f, 0.8f, 0.6f};
            v.insert(v.end(), {{-hx, 0, z}, {-hx * 0.7f, 0, z}, {hx * 0.7f, 0, z}, {hx, 0, z}});
            c.insert(c.end(), {rim, mid, mid, rim});
            uv.insert(uv.end(), {{0, 1 - k}, {0.15f, 1 - k}, {0.85f, 1 - k}, {1, 1 - k}});
            // The first row has no row behind it to join to.
            if (i == 0) continue;
            const int b = (i - 1) * 4;
            // Three strips link the rows, two triangles each; the first strip of row 1 uses 0, 4,
            // 5 and 0, 5, 1.
            for (int s = 0; s < 3; ++s) t.insert(t.end(), {b + s, b + s + 4, b + s + 5, b + s, b + s + 5, b + s + 1});
        }
        auto m = engine::Mesh::Create("switch-note-body");
        m->SetVertices(std::move(v));
        m->SetColors(std::move(c));
        m->SetUVs(std::move(uv));
        m->SetTriangles(std::move(t));
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

engine::MaterialPtr SwitchNoteArt::BodyMaterial() {
    static const engine::MaterialPtr material = MakeSwitchMaterial("switch-note-body", engine::Color::white());
    return material;
}

engine::MaterialPtr SwitchNoteArt::HoldingMaterial() {
    static const engine::MaterialPtr material =
        MakeSwitchMaterial("switch-note-holding", engine::Color{1.0f, 0.97f, 0.85f, 1.0f});
    return material;
}

engine::MeshPtr SwitchNoteArt::LineMesh() {
    static const engine::MeshPtr mesh = [] {
        auto m = engine::Mesh::Create("switch-centre-line");
        // Two triangles are enough, as this mesh is not drawn with the bending program.
        m->SetVertices({{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 40.0f}, {0.5f, 0, 40.0f}});
        m->SetColors({engine::Color::white(), engine::Color::white(), engine::Color::white(), engine::Color::white()});
        m->SetUVs({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
        m->SetTriangles({0, 2, 3, 0, 3, 1});
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

engine::MaterialPtr SwitchNoteArt::LineMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = engine::Material::Create("Default", "switch-centre-line");
        m->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
        return m;
    }();
    return material;
}

engine::MaterialPtr SwitchNoteArt::HoldTailMaterial() {
    static const engine::MaterialPtr material = [] {
        auto m = engine::Material::Create("Default", "SwitchHoldTail");
        // The same tint as HoldingMaterial, held as a separate literal, so the two looks match
        // only while both are kept equal.
        m->SetColor(engine::Color{1.0f, 0.97f, 0.85f, 1.0f});
        return m;
    }();
    return material;
}

engine::SpritePtr SwitchNoteArt::HoldTailSprite() {
    static const engine::SpritePtr sprite = [] {
        auto paint = [](std::vector<engine::Color32>& px) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // Distance from the centre column, 0 to 1. Columns 0 and 31 give 0.96875 and
                    // stay clear, 1 to 3 and 28 to 30 become the rim, and 4 to 27 the middle.
                    const float u = std::fabs((x + 0.5f) / 32.0f - 0.5f) * 2.0f;
                    engine::Color32 c{0, 0, 0, 0};
                    if (u <= 0.95f)
                        c = u > 0.75f ? engine::Color32{255, 255, 255, 242} : engine::Color32{205, 205, 205, 150};
                    px[static_cast<size_t>(y * 32 + x)] = c;
                }
        };
        auto tex = engine::Texture::Generate(32, 32, paint, "switch-hold-tail");
        // The scale makes the 32 pixels exactly one body width across. The 8-pixel borders contain
        // the 3-pixel rims, so slicing does not stretch them.
        return engine::Sprite::Create(tex, {}, {0.5f, 0.0f}, 32.0f / BODY_WIDTH, {8, 8, 8, 8}, "switch-hold-tail");
    }();
    return sprite;
}

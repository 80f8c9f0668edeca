/*
 * Builds a small play field out of code alone: a camera, three flat meshes and six tinted sprites.
 * The strip helper appends to shared vertex, colour and index buffers, which the builder hands to
 * a mesh and clears before the next one. Sorting orders 0, 1, 2 and 5 stack ground, lanes, line
 * and notes. After building, the only motion comes from the slider component on each note.
 */
#include "engine/render/samples/LaneDemo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::samples {
namespace {

// Distance between lane centres. Lanes are 1.0 wide, so 0.1 stays free between neighbours for the
// edge lines.
constexpr float kLanePitch = 1.1f;
constexpr float kFar = 40.0f;

// Slides its object towards the camera and sends it back to the far end.
class NoteSlider : public Component {
public:
    // Units per second: at 6, the 30-unit loop takes five seconds.
    float speed = 6.0f;

protected:
    void Update() override {
        Vector3 p = transform()->position();
        p.z -= speed * Time::deltaTime();
        // Adding the loop length, not setting a fixed z, keeps the overshoot and so the spacing
        // between notes: -1.6 becomes 28.4. The result stays short of kFar, so notes return above
        // the lanes.
        if (p.z < -1.5f) p.z += 30.0f;
        transform()->SetPosition(p);
    }
};

// A flat strip on y = 0 from z0 to z1, cut into many pieces along z so that the affine
// mapping of the 2D renderer stays close to true perspective.
void AddStrip(std::vector<Vector3>& v, std::vector<Color>& c, std::vector<int>& t, float x0, float x1, float z0,
              float z1, Color nearColor, Color farColor, int pieces) {
    for (int i = 0; i < pieces; ++i) {
        // The cast avoids integer division. One piece's b equals the next one's a, so neighbouring
        // pieces meet without a gap.
        float a = static_cast<float>(i) / pieces, b = static_cast<float>(i + 1) / pieces;
        float za = z0 + (z1 - z0) * a, zb = z0 + (z1 - z0) * b;
        // Taken before the insert, so the indices stay right when several strips share one mesh.
        int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, za}, {x1, 0, za}, {x1, 0, zb}, {x0, 0, zb}});
        Color ca = Color::Lerp(nearColor, farColor, a), cb = Color::Lerp(nearColor, farColor, b);
        c.insert(c.end(), {ca, ca, cb, cb});
        t.insert(t.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
}

GameObject* MakeMesh(const char* name, MeshPtr mesh, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Default", name));
    r->sortingOrder = order;
    return go;
}

SpritePtr NoteSprite() {
    // A rounded bar with a bright rim, drawn once into a texture.
    const int w = 64, h = 24;
    std::vector<Color32> px(w * h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the bar's straight core, which ends 20 pixels either side of the
            // centre. At x = 0, dx is 31.5 - 20 = 11.5; with y = 0 too, d is about 1.36, so the
            // corner stays transparent.
            float dx = std::max(0.0f, std::abs(x - (w - 1) / 2.0f) - (w - h) / 2.0f), dy = std::abs(y - (h - 1) / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy) / (h / 2.0f);
            if (d > 1.0f) continue;
            // Grey only, so that each note's own colour can tint the one shared sprite.
            uint8_t k = static_cast<uint8_t>(d > 0.75f ? 255 : 200);
            px[y * w + x] = {k, k, k, 255};
        }
    return Sprite::Create(Texture::FromPixels(w, h, px, "note"), {}, {0.5f, 0.5f}, 64.0f);
}

}  // namespace

LaneDemo BuildLaneDemo() {
    LaneDemo demo;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 3.4f, -4.2f});
    camGo->transform()->SetRotation(Quaternion::Euler(27, 0, 0));
    demo.camera = camGo->AddComponent<Camera>();
    demo.camera->fieldOfView = 62.0f;
    demo.camera->backgroundColor = Color::FromBytes(10, 10, 22);

    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<int> t;
    // The far colour equals the camera's background, so the ground fades out without a visible
    // end.
    AddStrip(v, c, t, -2.4f, 2.4f, -2, kFar, Color::FromBytes(18, 18, 40), Color::FromBytes(10, 10, 22), 24);
    auto ground = Mesh::Create("ground");
    ground->SetVertices(v);
    ground->SetColors(c);
    ground->SetTriangles(t);
    MakeMesh("Ground", ground, 0);

    // AddStrip appends and counts indices from v, so all three buffers must be emptied together.
    v.clear();
    c.clear();
    t.clear();
    const Color laneNear[3] = {Color::FromBytes(46, 30, 90), Color::FromBytes(30, 44, 96),
                               Color::FromBytes(46, 30, 90)};
    for (int lane = 0; lane < 3; ++lane) {
        float cx = (lane - 1) * kLanePitch;
        AddStrip(v, c, t, cx - 0.5f, cx + 0.5f, -2, kFar, laneNear[lane], Color::FromBytes(12, 12, 26), 32);
    }
    // Lane edges: thin bright lines between and beside the lanes.
    for (int e = 0; e < 4; ++e) {
        // Gives -1.65, -0.55, 0.55 and 1.65, the middles of the gaps and the outer borders.
        float x = (e - 1.5f) * kLanePitch;
        AddStrip(v, c, t, x - 0.03f, x + 0.03f, -2, kFar, Color::FromBytes(120, 110, 220), Color::FromBytes(20, 20, 40),
                 32);
    }
    auto lanes = Mesh::Create("lanes");
    lanes->SetVertices(v);
    lanes->SetColors(c);
    lanes->SetTriangles(t);
    MakeMesh("Lanes", lanes, 1);

    v.clear();
    c.clear();
    t.clear();
    // One piece is enough for a strip this short and of one colour.
    AddStrip(v, c, t, -1.7f, 1.7f, -0.06f, 0.06f, Color::FromBytes(255, 230, 120), Color::FromBytes(255, 230, 120), 1);
    auto line = Mesh::Create("perfect line");
    line->SetVertices(v);
    line->SetColors(c);
    line->SetTriangles(t);
    MakeMesh("PerfectLine", line, 2);

    SpritePtr note = NoteSprite();
    const struct {
        int lane;
        float z;
        Color color;
    } notes[] = {
        {0, 2.0f, Color::FromBytes(255, 90, 140)},  {1, 5.5f, Color::FromBytes(90, 220, 255)},
        {2, 9.0f, Color::FromBytes(255, 200, 80)},  {1, 13.0f, Color::FromBytes(140, 255, 140)},
        {0, 17.0f, Color::FromBytes(90, 220, 255)}, {2, 21.0f, Color::FromBytes(255, 90, 140)},
    };
    for (const auto& n : notes) {
        GameObject* go = GameObject::Create("Note");
        // Lanes 0, 1, 2 map to x = -1.1, 0, 1.1, matching the strips above.
        go->transform()->SetPosition({(n.lane - 1) * kLanePitch, 0.02f, n.z});
        go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // lying on the lane
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(note);
        r->color = n.color;
        r->sortingOrder = 5;
        go->AddComponent<NoteSlider>();
        ++demo.noteCount;
    }
    return demo;
}

}  // namespace engine::samples

// Camera mappings between world, viewport and screen; materials shared, copied and
// overridden per object by property blocks; meshes and their vertex programs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

// Checks projections, material values, drawn meshes, atlas lookups and setting limits against
// numbers worked out by hand. Point comparisons go through ExpectNear, which applies one tolerance
// to each component, so for screen points it covers pixels in x and y and world units in depth.
// The drawing tests build a small scene, render it off screen and sample single pixels, which
// tests geometry, material values and projection together. Both fixtures reset the engine around
// each test because cameras and objects are found through shared engine state. Screen size and
// camera must be set before a frame is drawn, as the sampled positions follow from them.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(CameraTest, MainIsTheTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("ui")->AddComponent<Camera>();
    // With no better candidate, an ordinary camera serves as the main one. The camera from
    // MakeOrthoCamera then takes precedence although it was created later, and deactivating its
    // object brings the fallback back.
    EXPECT_EQ(Camera::main(), other);
    auto* main = MakeOrthoCamera();
    EXPECT_EQ(Camera::main(), main);
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
}

TEST_F(CameraTest, OrthographicMapping) {
    Camera* cam = MakeOrthoCamera(10.0f);  // 20 units tall: 96 px per unit
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // One unit right is +96 px and two units down is -192 px, so screen y grows upwards. The third
    // component is depth from the camera: z = 0 gives 10, so z = 3 gives 13.
    ExpectNear(cam->WorldToScreenPoint({1, -2, 3}), {540 + 96, 960 - 192, 13});
    ExpectNear(cam->WorldToViewportPoint({0, 10, 0}), {0.5f, 1.0f, 10});
    ExpectNear(cam->ScreenToWorldPoint({540 + 96, 960 - 192, 13}), {1, -2, 3});
    Ray r = cam->ScreenPointToRay({0, 0, 0});
    ExpectNear(r.direction, {0, 0, 1});
    // The left edge lies at half the height times the aspect ratio: 10 * 540 / 960 = 5.625 units
    // from the centre.
    EXPECT_NEAR(r.origin.x, -5.625f, 1e-3f);
}

TEST_F(CameraTest, PerspectiveLookingDownAtTheLanes) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 5, -6});
    go->transform()->SetRotation(Quaternion::Euler(30, 0, 0));  // pitched down
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60;
    // The point straight ahead lands in the middle of the screen.
    Vector3 ahead = go->transform()->position() + go->transform()->forward() * 8.0f;
    // The third value is depth along the view direction, here the 8 units stepped forward. The
    // tolerance is wider because x and y are in the hundreds of pixels.
    ExpectNear(cam->WorldToScreenPoint(ahead), {540, 960, 8}, 1e-2f);
    // Farther along the lane is higher on screen; round trips hold.
    Vector3 near = cam->WorldToScreenPoint({0, 0, 0}), far = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(near.y, far.y);
    for (Vector3 p : {Vector3{0.55f, 0, 0}, Vector3{-1.1f, 0, 5}, Vector3{0, 0, 6}}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The z of s still holds the depth from the forward mapping. The way back needs it, since
        // a pixel alone fixes a line and not a point.
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
        // A ray through that pixel meets the lane plane at the point.
        Ray ray = cam->ScreenPointToRay(s);
        float enter = 0;
        ASSERT_TRUE(Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter));
        ExpectNear(ray.GetPoint(enter), p, 1e-2f);
    }
}

TEST(MaterialTest, SharedValuesCopiesAndPropertyIds) {
    int id = Shader::PropertyToID("_GlowColor");
    EXPECT_EQ(Shader::PropertyToID("_GlowColor"), id);
    EXPECT_NE(Shader::PropertyToID("_GlowBoost"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_GlowColor");

    auto shared = Material::Create("Notes", "NoteBody");
    shared->SetColor(id, Color::red());
    shared->SetFloat("_GlowBoost", 2.0f);
    // Setting one colour property leaves the main colour at its white default, because values are
    // kept per property id.
    EXPECT_EQ(shared->color(), Color::white());
    auto clone = Material::Instantiate(*shared, "NoteBody-Clone-0");
    // The change comes after the copy was made, so the two checks below show that neither material
    // writes through to the other.
    clone->SetColor(id, Color::blue());
    EXPECT_EQ(shared->GetColor(id), Color::red());
    EXPECT_EQ(clone->GetColor(id), Color::blue());
    EXPECT_FLOAT_EQ(clone->GetFloat("_GlowBoost"), 2.0f);
    EXPECT_EQ(clone->shader(), shared->shader());
    EXPECT_EQ(clone->name(), "NoteBody-Clone-0");

    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat(Shader::PropertyToID("_LengthExtend"), 1.5f);
    // A second value for the same id replaces the first instead of adding an entry.
    block.SetFloat(Shader::PropertyToID("_LengthExtend"), 2.5f);
    EXPECT_FLOAT_EQ(block.GetFloat(Shader::PropertyToID("_LengthExtend")), 2.5f);
    EXPECT_FALSE(block.HasColor(id));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

// On a 200 x 200 screen the default test camera shows 10 units, so one unit is 20 px and the world
// origin lands at (100, 100). A quad at x = -2 is therefore centred on pixel 60 and covers about
// 50 to 70.
class MeshFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(200, 200);
        MakeOrthoCamera();
    }
    void TearDown() override { Engine::Get().Reset(); }
    // Passing the same material pointer to several quads makes them share it, which the override
    // test depends on.
    MeshRenderer* MakeQuad(Vector3 pos, MaterialPtr mat) {
        auto* go = GameObject::Create("quad");
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Quad());
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(mat));
        return r;
    }
};

TEST_F(MeshFrameTest, PropertyBlockOverridesTheSharedMaterialForOneRenderer) {
    auto mat = Material::Create();
    mat->SetColor(Color::green());
    auto* a = MakeQuad({-2, 0, 0}, mat);
    auto* b = MakeQuad({2, 0, 0}, mat);
    MaterialPropertyBlock block;
    // Reading the current block before changing it keeps overrides the renderer may already have,
    // since the changed block is then set as a whole.
    b->GetPropertyBlock(block);
    block.SetColor(Shader::ColorId(), Color::red());
    b->SetPropertyBlock(block);
    SDL_Surface* f = RenderPipeline::RenderOffscreen();
    EXPECT_TRUE(Near(ScreenPixel(f, 60, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(f, 140, 100), {255, 0, 0, 255}));
    EXPECT_EQ(mat->color(), Color::green());
    EXPECT_FALSE(a->HasPropertyBlock());
    // A renderer's own material copy leaves the shared one alone.
    a->material()->SetColor(Color::blue());
    EXPECT_EQ(mat->color(), Color::green());
    EXPECT_TRUE(Near(ScreenPixel(RenderPipeline::RenderOffscreen(), 60, 100), {0, 0, 255, 255}));
}

TEST_F(MeshFrameTest, VertexProgramStretchesByABlockValue) {
    int stretch = Shader::PropertyToID("_LengthExtend");
    // The program must be registered before a material asks for it by name. The 0 default gives k
    // = 1, so a quad without the value keeps its size; a block value of 2 gives k = 3, which moves
    // the top edge from 0.5 to 1.5 units, or from 10 to 30 px above the centre.
    Shader::Register("Test/Stretch", [stretch](const PropertySource& p, ShaderVertices& v) {
        float k = 1.0f + p.GetFloat(stretch, 0.0f);
        for (auto& pos : v.positions) pos.y *= k;
    });
    auto* r = MakeQuad({0, 0, 0}, Material::Create("Test/Stretch"));
    SDL_Surface* f = RenderPipeline::RenderOffscreen();
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 125), {0, 0, 0, 255}));  // 1 unit tall: up to y = 110
    MaterialPropertyBlock block;
    block.SetFloat(stretch, 2.0f);
    r->SetPropertyBlock(block);
    f = RenderPipeline::RenderOffscreen();
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 125), {255, 255, 255, 255}));  // 3 units tall: up to y = 130
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 135), {0, 0, 0, 255}));
}

TEST_F(MeshFrameTest, ProceduralMeshWithColoursAndWideIndices) {
    auto mesh = Mesh::Create("grid");
    // The highest index is 300 * 300 - 1 = 89999, above the 65535 that 16 bits can hold.
    mesh->indexFormat = IndexFormat::UInt32;
    // 300 x 300 vertices: past what 16-bit indices reach.
    const int n = 300;
    std::vector<Vector3> v;
    std::vector<Color> c;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 puts the last column and row exactly on +4, so the grid covers
            // pixels 20 to 180 both ways.
            v.push_back({-4 + 8.0f * x / (n - 1), -4 + 8.0f * y / (n - 1), 0});
            c.push_back(x < n / 2 ? Color::red() : Color::blue());
        }
    std::vector<int> tris;
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            int i = y * n + x;
            // Two triangles per cell, both clockwise as the camera sees them. The first cell gives
            // 0, 300, 301 and 0, 301, 1.
            tris.insert(tris.end(), {i, i + n, i + n + 1, i, i + n + 1, i + 1});
        }
    mesh->SetVertices(v);
    mesh->SetColors(c);
    // Vertices go in first because the indices are checked against their count.
    ASSERT_TRUE(mesh->SetTriangles(tris));
    EXPECT_EQ(mesh->vertexCount(), 90000);
    auto* go = GameObject::Create("grid");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create());
    SDL_Surface* f = RenderPipeline::RenderOffscreen();
    // Pixel 40 is x = -3, near column 37 and so in the red half; pixel 160 is x = 3, near column
    // 262 in the blue half.
    EXPECT_TRUE(Near(ScreenPixel(f, 40, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(f, 160, 150), {0, 0, 255, 255}));
    EXPECT_EQ(RenderPipeline::lastTriangleCount(), 2 * (n - 1) * (n - 1));

    // The capture has to exist before the failing calls to see their errors.
    LogCapture log;
    auto bad = Mesh::Create("bad");
    bad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so 3 is refused. The next list is refused because two
    // indices do not make a triangle. Neither leaves anything behind in the mesh.
    EXPECT_FALSE(bad->SetTriangles({0, 1, 3}));
    EXPECT_FALSE(bad->SetTriangles({0, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
    EXPECT_TRUE(bad->triangles().empty());
}

TEST(SpriteAtlasTest, SpritesByNameCountAndList) {
    auto tex = Texture::Create(64, 32);
    auto atlas = SpriteAtlas::Create("song_covers");
    atlas->AddRegion(tex, "a", {0, 0, 32, 32});
    atlas->AddRegion(tex, "b", {32, 0, 32, 32});
    atlas->AddRegion(tex, "b", {32, 0, 16, 16});  // same name replaces
    // The region starts at x = 80 on a texture 64 wide. It yields no sprite and does not add to
    // the count.
    EXPECT_EQ(atlas->AddRegion(tex, "outside", {80, 0, 10, 10}), nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);
    ASSERT_NE(atlas->GetSprite("b"), nullptr);
    // Width 16 shows that the later region won, while the count stayed at 2.
    EXPECT_EQ(atlas->GetSprite("b")->rect().width, 16);
    // A name with the "(Clone)" suffix finds the same sprite as the plain name.
    EXPECT_EQ(atlas->GetSprite("a(Clone)"), atlas->GetSprite("a"));
    EXPECT_EQ(atlas->GetSprite("c"), nullptr);
    // 32 of 64 pixels across is half the texture.
    EXPECT_FLOAT_EQ(atlas->GetSprite("a")->uvRect().width, 0.5f);
}

TEST(QualitySettingsTest, StoredValuesAreKeptInRange) {
    Engine::Get().Reset();
    QualitySettings::SetAntiAliasing(4);
    QualitySettings::SetRenderScale(0.75f);
    QualitySettings::SetTargetFrameRate(60);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.75f);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    // Unsupported values are adjusted, not refused: 3 samples become 2, a scale of 7 is cut to 2,
    // and a frame rate of 0 is stored as -1.
    QualitySettings::SetAntiAliasing(3);
    QualitySettings::SetRenderScale(7.0f);
    QualitySettings::SetTargetFrameRate(0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 2.0f);
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
    Engine::Get().Reset();
}

}  // namespace

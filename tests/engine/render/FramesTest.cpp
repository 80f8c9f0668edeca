// Frames drawn headless: sprites land where the camera says, in their colour and paint order,
// and saved frames read back as the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "tests/engine/TempFolder.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(200, 200);  // orthographic size 5: 20 pixels per world unit
    }
    void TearDown() override { Engine::Get().Reset(); }
    SDL_Surface* Frame() { return RenderPipeline::RenderOffscreen(); }
};

TEST_F(FrameTest, SpriteCoversItsWorldRectInItsColour) {
    MakeOrthoCamera();
    MakeSprite("red", SolidSprite(kRed), {2, 1, 0});  // 1 x 1 unit around (2, 1): pixels x 130..150, y 110..130
    SDL_Surface* f = Frame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Near(ScreenPixel(f, 140, 120), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 131, 111), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 148, 128), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 127, 120), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 153, 120), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 140, 107), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 140, 133), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 100), kBlack));
}

TEST_F(FrameTest, ColourAlphaPivotAndDisabledRenderer) {
    MakeOrthoCamera();
    auto* tinted = MakeSprite("tinted", SolidSprite(kWhite), {-2, 0, 0});
    tinted->color = Color::green();
    auto* half = MakeSprite("half", SolidSprite(kWhite), {2, 0, 0});
    half->SetAlpha(0.5f);
    auto pivoted = Sprite::Create(Texture::Create(10, 10, kBlue), {}, {0, 0}, 10.0f);  // bottom-left pivot
    MakeSprite("pivot", pivoted, {0, 2, 0});
    auto* off = MakeSprite("off", SolidSprite(kRed), {0, -2, 0});
    off->SetEnabled(false);

    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 60, 100), kGreen));
    EXPECT_TRUE(Near(ScreenPixel(f, 140, 100), Color32{128, 128, 128, 255}, 3));
    EXPECT_TRUE(Near(ScreenPixel(f, 105, 145), kBlue));  // (0..1, 2..3) units
    EXPECT_TRUE(Near(ScreenPixel(f, 95, 145), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 60), kBlack));
    EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(tinted->isVisible());
}

TEST_F(FrameTest, PaintOrderBySortingOrderThenDepth) {
    MakeOrthoCamera();
    // The later-made sprite sits under because of its lower sorting order.
    auto* top = MakeSprite("top", SolidSprite(kRed), {0, 0, 5});
    top->sortingOrder = 2;
    MakeSprite("under", SolidSprite(kGreen), {0, 0, -5});
    // Same order: the nearer one (smaller z) is painted last.
    MakeSprite("far", SolidSprite(kBlue), {3, 0, 5});
    MakeSprite("near", SolidSprite(kGreen), {3, 0, 1});
    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 100), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 160, 100), kGreen));
}

TEST_F(FrameTest, SlicedSpriteKeepsItsBordersAtTheSetSize) {
    MakeOrthoCamera();
    // 10 x 10 texture: a 2-pixel red frame around white.
    std::vector<Color32> px(100, kWhite);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (x < 2 || y < 2 || x >= 8 || y >= 8) px[y * 10 + x] = kRed;
    auto tex = Texture::FromPixels(10, 10, px);
    tex->filterMode = FilterMode::Point;
    auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 10.0f, {2, 2, 2, 2});
    auto* r = MakeSprite("panel", sprite, {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->SetSize({6, 2});  // 120 x 40 pixels: the border stays 0.2 units = 4 pixels
    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 42, 100), kRed));    // left border
    EXPECT_TRUE(Near(ScreenPixel(f, 50, 100), kWhite));  // inside, past the 4-pixel border
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 82), kRed));    // bottom border
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 100), kWhite));
    EXPECT_TRUE(Near(ScreenPixel(f, 37, 100), kBlack));  // outside the 6-unit width
}

TEST_F(FrameTest, PerspectiveCameraDrawsNearThingsLarger) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;  // at distance d the screen's half height is d units
    cam->backgroundColor = Color::black();
    MakeSprite("near", SolidSprite(kRed), {-2.5f, 0, -5});  // 5 units away: 1 unit = 20 px
    MakeSprite("far", SolidSprite(kGreen), {7.5f, 0, 5});   // 15 units away: 1 unit = 6.7 px
    SDL_Surface* f = Frame();
    // Near: centre at x = 100 - 2.5 * 20 = 50, half width 10 px.
    EXPECT_TRUE(Near(ScreenPixel(f, 50, 100), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 42, 108), kRed));
    EXPECT_TRUE(Near(ScreenPixel(f, 50, 112), kBlack));
    // Far: centre at x = 100 + 7.5 * 6.67 = 150, half width 3.3 px.
    EXPECT_TRUE(Near(ScreenPixel(f, 150, 100), kGreen));
    EXPECT_TRUE(Near(ScreenPixel(f, 156, 100), kBlack));
}

TEST_F(FrameTest, TriangleCrossingTheNearPlaneIsCutNotWrapped) {
    auto* go = GameObject::Create("cam");
    go->transform()->SetPosition({0, 1, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 90.0f;
    cam->backgroundColor = Color::black();
    // A long floor strip from behind the camera to far ahead.
    auto* floor = GameObject::Create("floor");
    auto* filter = floor->AddComponent<MeshFilter>();
    auto mesh = Mesh::Create("strip");
    mesh->SetVertices({{-0.5f, 0, -5}, {0.5f, 0, -5}, {0.5f, 0, 50}, {-0.5f, 0, 50}});
    mesh->SetTriangles({0, 3, 2, 0, 2, 1});
    filter->SetSharedMesh(mesh);
    auto* mr = floor->AddComponent<MeshRenderer>();
    mr->SetSharedMaterial(Material::Create());
    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 60), kWhite));   // the strip ahead, below the horizon
    EXPECT_TRUE(Near(ScreenPixel(f, 100, 150), kBlack));  // nothing above the horizon
    EXPECT_TRUE(Near(ScreenPixel(f, 20, 95), kBlack));
}

TEST_F(FrameTest, SavedFrameReadsBackAsTheSamePixels) {
    MakeOrthoCamera(5.0f, Color::FromBytes(10, 20, 30));
    MakeSprite("red", SolidSprite(kRed), {0, 0, 0});
    const testkit::TempFolder scratch("frame");
    const std::string path = (scratch / "frame.png").string();
    ASSERT_TRUE(Screenshot::SaveFrame(path));
    TexturePtr back = Texture::Load(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 200);
    EXPECT_EQ(back->height(), 200);
    EXPECT_TRUE(Near(back->GetPixel(100, 100), kRed));
    EXPECT_TRUE(Near(back->GetPixel(5, 5), Color32{10, 20, 30, 255}, 1));
}

TEST_F(FrameTest, OverlayPassesDrawAfterTheCamerasInOrder) {
    MakeOrthoCamera();
    MakeSprite("red", SolidSprite(kRed, 30), {0, 0, 0});  // 70..130 pixels
    int second = RenderPipeline::AddOverlayPass(20, [](Canvas2D& c) { c.FillRect({90, 90, 10, 10}, Color::blue()); });
    int first = RenderPipeline::AddOverlayPass(10, [](Canvas2D& c) { c.FillRect({90, 90, 20, 20}, Color::green()); });
    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 95, 95), kBlue));
    EXPECT_TRUE(Near(ScreenPixel(f, 105, 105), kGreen));
    EXPECT_TRUE(Near(ScreenPixel(f, 80, 80), kRed));
    RenderPipeline::RemoveOverlayPass(first);
    RenderPipeline::RemoveOverlayPass(second);
    f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 105, 105), kRed));
}

TEST_F(FrameTest, ClipRectCutsCanvasDrawing) {
    MakeOrthoCamera();
    int id = RenderPipeline::AddOverlayPass(0, [](Canvas2D& c) {
        c.PushClipRect({50, 50, 50, 50});
        c.PushClipRect({75, 0, 200, 200});  // nested: the intersection 75..100
        c.FillRect({0, 0, 200, 200}, Color::white());
        c.PopClipRect();
        c.PopClipRect();
    });
    SDL_Surface* f = Frame();
    EXPECT_TRUE(Near(ScreenPixel(f, 80, 60), kWhite));
    EXPECT_TRUE(Near(ScreenPixel(f, 70, 60), kBlack));
    EXPECT_TRUE(Near(ScreenPixel(f, 80, 110), kBlack));
    RenderPipeline::RemoveOverlayPass(id);
}

TEST_F(FrameTest, DestroyedObjectsStopDrawing) {
    MakeOrthoCamera();
    auto* r = MakeSprite("red", SolidSprite(kRed), {0, 0, 0});
    Object::Destroy(r->gameObject());
    Engine::Get().StepFrame(1.0f / 60);
    EXPECT_TRUE(Near(ScreenPixel(Frame(), 100, 100), kBlack));
    EXPECT_TRUE(Renderer::Enabled().empty());
}

// The list of enabled renderers (their paint order at equal depth and order) follows the same
// rule however renderers come and go: an enabled one is added at the end, and one that leaves
// (switched off, its object switched off, destroyed) is replaced by the last.
TEST_F(FrameTest, EnabledRenderersKeepTheirOrderRuleAsTheyComeAndGo) {
    std::vector<Renderer*> r, model;
    for (int i = 0; i < 6; ++i) r.push_back(MakeSprite("s" + std::to_string(i), SolidSprite(kRed), {0, 0, 0}));
    model = r;
    auto leave = [&model](Renderer* x) {
        auto it = std::find(model.begin(), model.end(), x);
        ASSERT_NE(it, model.end());
        *it = model.back();
        model.pop_back();
    };
    struct Step {
        int index;
        enum { Off, On, ObjectOff, ObjectOn, Destroy } what;
    };
    const Step steps[] = {{1, Step::Off},       {1, Step::On},       {0, Step::ObjectOff}, {5, Step::Off},
                          {3, Step::Off},       {0, Step::ObjectOn}, {5, Step::On},        {2, Step::Destroy},
                          {4, Step::ObjectOff}, {3, Step::On},       {1, Step::Off},       {4, Step::ObjectOn}};
    for (const Step& s : steps) {
        Renderer* x = r[static_cast<size_t>(s.index)];
        switch (s.what) {
            case Step::Off:
                x->SetEnabled(false);
                leave(x);
                break;
            case Step::On:
                x->SetEnabled(true);
                model.push_back(x);
                break;
            case Step::ObjectOff:
                x->gameObject()->SetActive(false);
                leave(x);
                break;
            case Step::ObjectOn:
                x->gameObject()->SetActive(true);
                model.push_back(x);
                break;
            case Step::Destroy:
                Object::Destroy(x->gameObject());
                Engine::Get().StepFrame(1.0f / 60);
                leave(x);
                break;
        }
        ASSERT_EQ(Renderer::Enabled(), model) << "after step on s" << s.index;
    }
}

}  // namespace

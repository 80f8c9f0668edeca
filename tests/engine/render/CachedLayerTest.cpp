// Cached layers: a group of renderers drawn from a kept texture looks the same as the group
// drawn each frame, and the texture is drawn again exactly when something it shows changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/CachedLayer.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

// The largest difference of any channel of any pixel; 255 when the sizes differ.
int MaxDifference(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return 255;
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Color32 p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

struct Frame {
    SDL_Surface* s = nullptr;
    explicit Frame(SDL_Surface* surface) : s(surface) {}
    ~Frame() {
        if (s) SDL_FreeSurface(s);
    }
};

// A strip from z0 to z1 on the y = 0 plane, in pieces, shaded from near to far.
MeshRenderer* MakeStrip(const char* name, Transform* parent, float x0, float x1, Color nearColor, Color farColor,
                        int order) {
    std::vector<Vector3> v;
    std::vector<Color> c;
    std::vector<int> t;
    const int pieces = 8;
    for (int i = 0; i < pieces; ++i) {
        const float a = static_cast<float>(i) / pieces, b = static_cast<float>(i + 1) / pieces;
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, -2 + 30 * a}, {x1, 0, -2 + 30 * a}, {x1, 0, -2 + 30 * b}, {x0, 0, -2 + 30 * b}});
        const Color ca = Color::Lerp(nearColor, farColor, a), cb = Color::Lerp(nearColor, farColor, b);
        c.insert(c.end(), {ca, ca, cb, cb});
        t.insert(t.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    auto mesh = Mesh::Create(name);
    mesh->SetVertices(v);
    mesh->SetColors(c);
    mesh->SetTriangles(t);
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Default", name));
    r->sortingOrder = order;
    return r;
}

class CachedLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        RenderPipeline::cacheLayers = true;
        Screen::SetSize(180, 320);
        auto* camObject = GameObject::Create("Main Camera");
        camObject->transform()->SetPosition({0, 4, -4.6f});
        camObject->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
        cam = camObject->AddComponent<Camera>();
        cam->backgroundColor = Color::FromBytes(8, 8, 18);
        field = GameObject::Create("Field");
        field->AddComponent<CachedLayer>();
        ground = MakeStrip("Ground", field->transform(), -2.5f, 2.5f, Color::FromBytes(16, 16, 34),
                           Color::FromBytes(8, 8, 18), 0);
        lane = MakeStrip("Lane", field->transform(), -0.5f, 0.5f, Color::FromBytes(44, 30, 88),
                         Color::FromBytes(12, 12, 26), 1);
        // A textured part, half transparent, over the lane.
        auto stripes = Texture::Create(8, 8, {255, 255, 255, 255}, "stripes");
        for (int x = 0; x < 8; x += 2)
            for (int y = 0; y < 8; ++y) stripes->SetPixel(x, y, {255, 128, 0, 128});
        marks = MakeStrip("Marks", field->transform(), -0.1f, 0.1f, Color::white(), Color::white(), 2);
        marks->material()->SetMainTexture(stripes);
        // Something in front that is not in the layer and moves.
        note = MakeSprite("note", SolidSprite({250, 250, 250, 255}), {0, 0.1f, 6});
        note->sortingOrder = 5;
    }
    void TearDown() override {
        RenderPipeline::cacheLayers = true;
        Engine::Get().Reset();
    }

    // The frame with the layer from its texture (kept from the frames before when nothing
    // it shows changed) and the frame with the layer drawn plainly; then one more cached
    // frame, which must be a copy of the texture.
    void ExpectSameAsPlain(const char* what, int width = 0, int height = 0) {
        Frame cached(RenderPipeline::RenderToSurface(width, height));
        RenderPipeline::cacheLayers = false;
        Frame plain(RenderPipeline::RenderToSurface(width, height));
        RenderPipeline::cacheLayers = true;
        ASSERT_NE(plain.s, nullptr);
        EXPECT_LE(MaxDifference(plain.s, cached.s), 2) << what;
        const int redraws = RenderPipeline::cachedLayerRedraws();
        Frame again(RenderPipeline::RenderToSurface(width, height));
        EXPECT_EQ(RenderPipeline::cachedLayerRedraws(), redraws) << what;
        EXPECT_LE(MaxDifference(plain.s, again.s), 2) << what;
    }

    // Draws a frame and says whether the layer's texture was drawn again for it.
    bool Redrew(int width = 0, int height = 0) {
        const int before = RenderPipeline::cachedLayerRedraws();
        RenderPipeline::RenderOffscreen(width, height);
        return RenderPipeline::cachedLayerRedraws() != before;
    }

    Camera* cam = nullptr;
    GameObject* field = nullptr;
    MeshRenderer* ground = nullptr;
    MeshRenderer* lane = nullptr;
    MeshRenderer* marks = nullptr;
    SpriteRenderer* note = nullptr;
};

TEST_F(CachedLayerTest, CachedFrameMatchesThePlainFrame) {
    ExpectSameAsPlain("180x320");
    ExpectSameAsPlain("360x640", 360, 640);
    lane->material()->SetColor(Color(1.0f, 0.4f, 0.4f, 1.0f));
    ExpectSameAsPlain("recoloured lane", 360, 640);
    note->transform()->SetPosition({0.4f, 0.1f, 2});
    ExpectSameAsPlain("moved note");
    cam->rect = {0.1f, 0.05f, 0.8f, 0.9f};
    ExpectSameAsPlain("smaller viewport");
}

TEST_F(CachedLayerTest, FramesInARowLeaveNoTrailOfWhatMovesOverTheLayer) {
    // A note sliding towards the camera and fading, and an interface box sliding across: each
    // frame of a run of frames equals the same moment drawn plainly.
    float boxX = 0;
    const int pass = RenderPipeline::AddOverlayPass(0, [&](Canvas2D& c) {
        c.FillRect({boxX, 40, 30, 20}, {0, 1, 0, 0.5f});
    });
    auto moment = [&](int i) {
        note->transform()->SetPosition({-0.6f + 0.1f * i, 0.1f, 8.0f - 0.7f * i});
        note->color = Color(1, 1, 1, 1.0f - 0.08f * i);
        boxX = 13.0f * i;
    };
    constexpr int FRAMES = 10;
    std::vector<std::unique_ptr<Frame>> cached;
    for (int i = 0; i < FRAMES; ++i) {
        moment(i);
        cached.push_back(std::make_unique<Frame>(RenderPipeline::RenderToSurface()));
    }
    RenderPipeline::cacheLayers = false;
    for (int i = 0; i < FRAMES; ++i) {
        moment(i);
        Frame plain(RenderPipeline::RenderToSurface());
        EXPECT_LE(MaxDifference(plain.s, cached[i]->s), 2) << "frame " << i;
    }
    RenderPipeline::RemoveOverlayPass(pass);
}

TEST_F(CachedLayerTest, TextureIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    EXPECT_TRUE(Redrew());
    EXPECT_FALSE(Redrew());
    // Not in the layer: the copy stays.
    note->transform()->SetPosition({0.5f, 0.1f, 3});
    EXPECT_FALSE(Redrew());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    auto stripes = marks->material()->mainTexture();
    const std::vector<Case> cases = {
        {"material colour", [&] { lane->material()->SetColor(Color(0.5f, 1, 1, 1)); }},
        {"property block colour",
         [&] {
             MaterialPropertyBlock block;
             block.SetColor(Shader::ColorId(), Color(1, 0.5f, 0.5f, 1));
             ground->SetPropertyBlock(block);
         }},
        {"mesh colours",
         [&] {
             Mesh* mesh = lane->GetComponent<MeshFilter>()->sharedMesh().get();
             std::vector<Color> c(mesh->colors().size(), Color::FromBytes(90, 20, 20));
             mesh->SetColors(c);
         }},
        {"texture pixels",
         [&] {
             stripes->SetPixel(1, 1, {0, 0, 255, 255});
         }},
        {"mesh triangles",
         [&] {
             Mesh* mesh = ground->GetComponent<MeshFilter>()->sharedMesh().get();
             std::vector<int> t = mesh->triangles();
             t.resize(t.size() - 6);
             mesh->SetTriangles(t);
         }},
        {"part moved",
         [&] {
             lane->transform()->SetPosition({0.2f, 0, 0});
         }},
        {"part switched off", [&] { lane->SetEnabled(false); }},
        {"part added", [&] { MakeStrip("Extra", field->transform(), 1.0f, 1.2f, Color::red(), Color::red(), 1); }},
        {"camera moved",
         [&] {
             cam->transform()->SetPosition({0, 4.2f, -4.6f});
         }},
        {"camera field of view", [&] { cam->fieldOfView = 50; }},
        {"camera near plane", [&] { cam->nearClipPlane = 6; }},
        {"camera background", [&] { cam->backgroundColor = Color::FromBytes(30, 8, 8); }},
        {"viewport",
         [&] {
             cam->rect = {0, 0, 1, 0.5f};
         }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Redrew()) << c.what;
        EXPECT_FALSE(Redrew()) << c.what << ", second frame";
    }
    EXPECT_TRUE(Redrew(90, 160)) << "frame size";
    EXPECT_FALSE(Redrew(90, 160));
}

TEST_F(CachedLayerTest, CameraThatDoesNotClearDrawsTheLayerPlainly) {
    cam->clearFlags = CameraClearFlags::Depth;
    RenderPipeline::cacheLayers = false;
    Frame plain(RenderPipeline::RenderToSurface());
    RenderPipeline::cacheLayers = true;
    const int before = RenderPipeline::cachedLayerRedraws();
    Frame cached(RenderPipeline::RenderToSurface());
    EXPECT_EQ(RenderPipeline::cachedLayerRedraws(), before);
    EXPECT_LE(MaxDifference(plain.s, cached.s), 2);
}

// A window's renderer (the dummy video driver's software frame in the tests): the layer's
// texture takes the window's pixel format and the copy looks like the plain frame.
TEST_F(CachedLayerTest, WindowRendererFrameMatchesThePlainFrame) {
    // The dummy driver unless SDL_VIDEODRIVER names another (x11 under Xvfb).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("cached layer", 0, 0, 180, 320, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window renderer: " << SDL_GetError();
    }
    auto read = [&] {
        Frame f(SDL_CreateRGBSurfaceWithFormat(0, 180, 320, 32, SDL_PIXELFORMAT_RGBA32));
        RenderPipeline::RenderFrame(renderer, 180, 320);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, f.s->pixels, f.s->pitch);
        SDL_Surface* s = f.s;
        f.s = nullptr;
        return s;
    };
    RenderPipeline::cacheLayers = false;
    Frame plain(read());
    RenderPipeline::cacheLayers = true;
    Frame cached(read());
    const int redraws = RenderPipeline::cachedLayerRedraws();
    Frame again(read());
    EXPECT_EQ(RenderPipeline::cachedLayerRedraws(), redraws);
    // The frame was read back: the lane is lighter than the background at the top.
    EXPECT_GT(ScreenPixel(plain.s, 90, 60).b, ScreenPixel(plain.s, 2, 318).b + 20);
    EXPECT_LE(MaxDifference(plain.s, cached.s), 2);
    EXPECT_LE(MaxDifference(plain.s, again.s), 2);
    // The scene's layer textures and uploads go before the renderer does.
    Engine::Get().Reset();
    Texture::ReleaseNativeFor(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

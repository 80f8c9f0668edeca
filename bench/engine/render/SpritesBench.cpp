// Drawing cost of a frame of 1,000 sprites into the off-screen surface.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

static void BM_ThousandSpritesHeadless(benchmark::State& state) {
    Engine::Get().Reset();
    Screen::SetSize(540, 960);
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->transform()->SetPosition({0, 0, -10});
    auto sprite = Sprite::Create(Texture::Create(16, 16), {}, {0.5f, 0.5f}, 32.0f);
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("s");
        // Lays the sprites out in 40 columns and 25 rows, with depths 0 to 6, all in front of the
        // camera at z = -10. The last one, i = 999, is in column 39 and row 24, at (2.375, 4.14,
        // 5).
        go->transform()->SetPosition({-2.5f + (i % 40) * 0.125f, -4.5f + (i / 40) * 0.36f, static_cast<float>(i % 7)});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->sortingOrder = i % 3;
        r->color = Color(1, (i % 5) / 5.0f, 0.5f, 1);
    }
    // One frame lets the components start. The loop then only renders, so frame updates aren't
    // timed.
    Engine::Get().StepFrame(1.0f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(RenderPipeline::RenderOffscreen());
    // Both counters describe the last render; the scene doesn't change between passes, so they
    // stand for each of them.
    state.counters["triangles"] = RenderPipeline::lastTriangleCount();
    state.counters["draws"] = RenderPipeline::lastDrawCount();
    Engine::Get().Reset();
}
BENCHMARK(BM_ThousandSpritesHeadless)->Unit(benchmark::kMillisecond);

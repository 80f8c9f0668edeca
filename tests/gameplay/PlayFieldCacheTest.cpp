// The play field is drawn from its cached texture in the real play scene: mid-song, a frame
// with the cache looks like the frame without it at two sizes and after the lanes are
// recoloured, and a second frame with nothing changed on the field copies the texture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/ContentSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/scene/AutoplayRun.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

// The largest difference of any channel of any pixel; 255 when the sizes differ.
int MaxDifference(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return 255;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x)
            if (x % 4 != 3) worst = std::max(worst, std::abs(p[x] - q[x]));
    }
    return worst;
}

struct Comparison {
    int difference = 255;
    bool copiedSecondFrame = false;
};

// A frame with the cache (from the texture kept from the frames before when nothing on the
// field changed), one without it, and one more with it that must copy the kept texture.
Comparison Compare(int width, int height) {
    Comparison c;
    SDL_Surface* cached = engine::RenderPipeline::RenderToSurface(width, height);
    engine::RenderPipeline::cacheLayers = false;
    SDL_Surface* plain = engine::RenderPipeline::RenderToSurface(width, height);
    engine::RenderPipeline::cacheLayers = true;
    const int redraws = engine::RenderPipeline::cachedLayerRedraws();
    SDL_Surface* again = engine::RenderPipeline::RenderToSurface(width, height);
    c.copiedSecondFrame = engine::RenderPipeline::cachedLayerRedraws() == redraws;
    c.difference = std::max(MaxDifference(plain, cached), MaxDifference(plain, again));
    SDL_FreeSurface(cached);
    SDL_FreeSurface(plain);
    SDL_FreeSurface(again);
    return c;
}

class PlayFieldCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(450, 800);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(PlayFieldCacheTest, MidSongFrameLooksTheSameWithAndWithoutTheCache) {
    AutoplayOptions options = playtest::TestSongOptions(102);
    bool compared = false;
    Comparison small, large, recoloured;
    options.onProgress = [&](float time, float length) {
        if (compared || time < length * 0.5f) return;
        compared = true;
        small = Compare(450, 800);
        large = Compare(720, 1280);
        // Recolour the lanes as a stage theme does; the field's texture is of this size already.
        for (engine::MeshRenderer* r : engine::World::Get().FindObjectsOfType<engine::MeshRenderer>())
            if (r->gameObject()->name() == "Lanes") r->material()->SetColor(engine::Color(1.0f, 0.55f, 0.35f, 1.0f));
        recoloured = Compare(720, 1280);
    };
    const AutoplayReport report = AutoplayRun::Play(options);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_TRUE(compared);
    EXPECT_LE(small.difference, 2);
    EXPECT_LE(large.difference, 2);
    EXPECT_LE(recoloured.difference, 2);
    EXPECT_TRUE(small.copiedSecondFrame);
    EXPECT_TRUE(large.copiedSecondFrame);
    EXPECT_TRUE(recoloured.copiedSecondFrame);
}

}  // namespace

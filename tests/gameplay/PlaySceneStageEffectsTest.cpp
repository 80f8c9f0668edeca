// The play scene's stage and phase effects follow a real play: in an autoplay of a sample song
// the lane edges take each stage's colour as the stages complete, the glow over the perfect line
// brightens as the streak's phase rises, and the lane particles drift in the stage theme's fog
// colour.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/theme/PhaseEffectBase.h"
#include "gameplay/theme/StageEffectBase.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

using Rgba = std::tuple<float, float, float, float>;
Rgba Of(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

TEST(PlaySceneStageEffectsTest, StageAndPhaseChangesShowInAnAutoplay) {
    engine::Engine::Get().Reset();
    std::set<Rgba> edgeColours, glowColours;
    std::set<int> stages;
    std::set<Phase> phases;
    int mostParticles = 0;
    bool particlesInFog = true;
    AutoplayOptions options = playtest::TestSongOptions(101);
    options.onProgress = [&](float, float) {
        engine::World& world = engine::World::Get();
        auto* edges = world.FindObjectOfType<StageEffect_ChangeSpriteColors>();
        auto* glow = world.FindObjectOfType<PhaseEffect_ChangeSpriteColors>();
        auto* lanes = world.FindObjectOfType<StageEffect_LaneParticle>();
        if (!edges || !glow || !lanes) return;
        ASSERT_EQ(edges->_renderers.size(), 4u);
        for (const auto& r : edges->_renderers) edgeColours.insert(Of(r->color));
        glowColours.insert(Of(glow->_renderers.at(0)->color));
        stages.insert(edges->CurStage());
        phases.insert(glow->CurPhase());
        ASSERT_EQ(lanes->_particles.size(), 3u);
        const auto& records = StageEffectBase::NoteColors;
        for (const auto& weak : lanes->_particles) {
            engine::ParticleSystem* ps = weak.get();
            ASSERT_NE(ps, nullptr);
            mostParticles = std::max(mostParticles, ps->particleCount());
            const size_t stage = static_cast<size_t>(lanes->CurStage());
            if (stage < records.size() && ps->isPlaying() && Of(ps->startColor) != Of(records[stage].inGame_Fog_Color))
                particlesInFog = false;
        }
    };
    const AutoplayReport report = AutoplayRun::Play(options);
    engine::Engine::Get().Reset();
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.stage, 5);
    // Every stage of the song was shown, each in a colour of its own on the lane edges.
    EXPECT_GE(stages.size(), 5u);
    EXPECT_EQ(edgeColours.size(), stages.size());
    // The streak went through its phases to the top one, and the glow changed with each.
    EXPECT_TRUE(phases.contains(Phase::Phase_3));
    EXPECT_GE(glowColours.size(), 3u);
    EXPECT_GT(mostParticles, 0);
    EXPECT_TRUE(particlesInFog);
}

}  // namespace

// The stage and phase effect components on "ON_CHANGE_STAGE" / "ON_CHANGE_PHASE": sprite
// colours, toggled and faded sprite sets, the perfect zone, particles and the spectrum bars;
// the note colour setter and the theme effect over the lane overlays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/MaterialChangeColor.h"
#include "gameplay/theme/NoteMaterials.h"
#include "gameplay/theme/PhaseEffectBase.h"
#include "gameplay/theme/SongColorSchema.h"
#include "gameplay/theme/StageEffectBase.h"
#include "gameplay/theme/ThemeColorEffect.h"

namespace {

using engine::Color;

constexpr float DT = 1.0f / 60.0f;

// Compares all four channels exactly, alpha included and with no tolerance. It suits colours that
// are passed on unchanged, so expected values should come from the same literals or records as the
// input.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Listeners run inside the send: the tests read the new stage or colour straight afterwards,
// without stepping a frame. Only fades and tweens need time to pass.
void Stage(int stage) {
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, static_cast<int32_t>(stage));
}
void PhaseMsg(Phase phase) {
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_PHASE, phase);
}

// Each test wires its components by hand, steps a frame so that they start, and then drives them
// by messages or direct calls. Fields that a component reads at its start must be filled before
// that first step.
class StagePhaseEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }
    // Advances in steps of DT. The waits run a little past the duration they cover, such as 1.1 s
    // for a fade of one second, so that its last frame is surely included.
    static void Seconds(float s) { engine::Engine::Get().StepSeconds(s, DT); }

    // `count` sprite renderers, enabled or not.
    static SpriteRendererSet Sprites(int count, bool enabled, const std::string& name = "Sprite") {
        SpriteRendererSet set;
        for (int i = 0; i < count; ++i) {
            // Every renderer gets its own object, named by prefix and index such as Intro0, so
            // that switching one leaves the others alone.
            auto* r = engine::GameObject::Create(name + std::to_string(i))->AddComponent<engine::SpriteRenderer>();
            r->SetEnabled(enabled);
            set.push_back(r);
        }
        return set;
    }
    // With yes false this asks whether every sprite is hidden, which is stricter than "not all are
    // shown": a half-hidden set fails both ways. An empty set passes either way, so the sets under
    // test need at least one sprite.
    static bool AllEnabled(const SpriteRendererSet& set, bool yes) {
        for (const auto& r : set)
            if (r.get()->enabled() != yes) return false;
        return true;
    }
    // Five theme records with distinct fog colours.
    static void FiveStageThemes() {
        // Fills the static table that the stage effects read. Only red differs, at 0.1 x (i + 1),
        // so record 3 has red 0.4 and a colour check tells which record was used.
        StageEffectBase::NoteColors.assign(5, ConfigThemeRecord{});
        for (int i = 0; i < 5; ++i)
            StageEffectBase::NoteColors[static_cast<size_t>(i)].inGame_Fog_Color =
                Color(0.1f * static_cast<float>(i + 1), 0.5f, 0.2f, 1);
    }
};

TEST_F(StagePhaseEffectsTest, StageSpriteColoursFollowTheStageAndIgnoreTheSameStage) {
    auto* effect = engine::GameObject::Create("Colours")->AddComponent<StageEffect_ChangeSpriteColors>();
    effect->_renderers = Sprites(2, true);
    const Color colours[5] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    effect->_stageBegin = colours[0], effect->_stage2 = colours[1], effect->_stage3 = colours[2];
    effect->_stage4 = colours[3], effect->_stageCompleted = colours[4];
    Step();
    EXPECT_TRUE(Same(effect->_renderers[1].get()->color, colours[0]));  // its start shows stage 0

    struct Case {
        int stage;
        Color expected;
    };
    // The list starts at stage 1 because the effect already stands at 0 and would ignore a repeat.
    // Stage 7 has no colour of its own: it is still recorded as the current stage but paints
    // white. Ending on 0 sets up the repeat below.
    const std::vector<Case> cases{{1, colours[1]}, {2, colours[2]},     {3, colours[3]},
                                  {4, colours[4]}, {7, Color::white()}, {0, colours[0]}};
    for (const Case& c : cases) {
        Stage(c.stage);
        EXPECT_EQ(effect->CurStage(), c.stage);
        for (const auto& r : effect->_renderers) EXPECT_TRUE(Same(r.get()->color, c.expected)) << c.stage;
    }
    // The same stage again does nothing, even when the sprite was painted meanwhile.
    effect->_renderers[0].get()->color = Color(0.3f, 0.3f, 0.3f, 1);
    // Had the handler painted again, the grey would have turned back into the colour of stage 0.
    Stage(0);
    EXPECT_TRUE(Same(effect->_renderers[0].get()->color, Color(0.3f, 0.3f, 0.3f, 1)));
}

TEST_F(StagePhaseEffectsTest, ParticlesAndSpectrumTakeTheStageFogColourWithinTheTable) {
    FiveStageThemes();
    engine::GameObject* go = engine::GameObject::Create("Stage");
    auto* ps = engine::GameObject::Create("Particles")->AddComponent<engine::ParticleSystem>();
    // With automatic play off, the isPlaying check further down can pass only if the effect itself
    // started the particles.
    ps->playOnAwake = false;
    auto* particles = go->AddComponent<StageEffect_LaneParticle>();
    particles->_particles = {ps};
    auto* bars = engine::GameObject::Create("Bars");
    auto* vis = bars->AddComponent<SpectrumVis>();
    // The bars carry sprite renderers, and this switch makes the visualiser colour those.
    vis->isSprite = true;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* bar = engine::GameObject::Create("Bar", bars->transform());
        bar->AddComponent<engine::SpriteRenderer>();
        vis->cubes.push_back(bar->transform());
    }
    auto* spectrum = go->AddComponent<StageEffect_Spectrum>();
    spectrum->_spectrumVis = vis;
    Step();
    Seconds(0.4f);
    // The index is ratio times bar count, so 1 x 10 bars gives 10 once the tween has run.
    EXPECT_EQ(vis->IndexBeginAlpha(), 10);  // alpha ratio 1 at its start
    auto barColor = [&] { return vis->cubes[3]->gameObject()->GetComponent<engine::SpriteRenderer>()->color; };
    EXPECT_TRUE(Same(ps->startColor, StageEffectBase::NoteColors[0].inGame_Fog_Color));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(Same(barColor(), StageEffectBase::NoteColors[0].inGame_Fog_Color));

    struct Case {
        int stage;
        int record;  // -1: beyond the table, the colours stay
    };
    // Stage 9 lies beyond the five records, so the colours of stage 1 must stay. Stage 4 then
    // shows that the effect still reacts after a stage it could not look up.
    const std::vector<Case> cases{{3, 3}, {1, 1}, {9, -1}, {4, 4}};
    // Holds what is on screen. It begins with record 0 because the start has already painted stage
    // 0.
    Color last = StageEffectBase::NoteColors[0].inGame_Fog_Color;
    for (const Case& c : cases) {
        Stage(c.stage);
        const Color expected =
            c.record < 0 ? last : StageEffectBase::NoteColors[static_cast<size_t>(c.record)].inGame_Fog_Color;
        EXPECT_TRUE(Same(ps->startColor, expected)) << c.stage;
        EXPECT_TRUE(Same(barColor(), expected)) << c.stage;
        last = expected;
    }
    // Enabling the component again repaints the current stage.
    ps->startColor = Color::white();
    // No frame passes between switching off, switching on and the check, so the repaint has to
    // happen in the enabling itself. It uses the last stage received, 4, and needs no new message.
    particles->SetEnabled(false);
    particles->SetEnabled(true);
    EXPECT_TRUE(Same(ps->startColor, StageEffectBase::NoteColors[4].inGame_Fog_Color));
}

TEST_F(StagePhaseEffectsTest, ToggledStageSetsFadeInAndNeverLeaveTwoStagesShown) {
    auto* effect = engine::GameObject::Create("Sets")->AddComponent<StageEffect_ToggleSprites>();
    // The field names run one ahead of the stage numbers: stage 0 shows _stageIntro, 1 shows
    // _stage2, 2 shows _stage3, 3 shows _stage4 and 4 shows _stageCompleted.
    effect->_stageIntro = Sprites(2, true, "Intro");
    effect->_stage2 = Sprites(2, false, "Two");
    effect->_stage3 = Sprites(2, true, "Three");  // hidden by the start's fade (stage 2 to 0)
    effect->_stage4 = Sprites(1, false, "Four");
    effect->_stageCompleted = Sprites(1, false, "Done");
    Step();
    // One frame into a fade of one second alpha is still close to 0. A high value would mean that
    // the set popped in without fading.
    EXPECT_LT(effect->_stageIntro[0].get()->color.a, 0.1f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(effect->_stageIntro[0].get()->color.a, 1.0f);
    EXPECT_TRUE(AllEnabled(effect->_stageIntro, true));
    EXPECT_TRUE(AllEnabled(effect->_stage3, false));

    // One change: the new set fades in over a second, the old one goes when it is in.
    Stage(1);
    // Halfway through, both sets are enabled: the old one stays underneath until the new one is
    // opaque, so the stage is never bare.
    Seconds(0.5f);
    EXPECT_TRUE(AllEnabled(effect->_stage2, true));
    EXPECT_TRUE(AllEnabled(effect->_stageIntro, true));
    // 0.5 + 0.6 is 1.1 s since the change, just past the end of the fade.
    Seconds(0.6f);
    EXPECT_TRUE(AllEnabled(effect->_stageIntro, false));
    EXPECT_FLOAT_EQ(effect->_stage2[1].get()->color.a, 1.0f);

    // Two changes within a second: the first fade is finished at once, so stage 2's set is
    // fully shown and hidden in turn, and only the latest stage's set stays.
    Stage(2);
    Seconds(0.3f);
    Stage(3);
    // Read without a step after the second change, so the first fade is completed inside the
    // handler. If it were merely dropped, _stage2 would stay enabled beside the later sets,
    // because hiding it is the last act of that fade.
    EXPECT_TRUE(AllEnabled(effect->_stage2, false));
    EXPECT_FLOAT_EQ(effect->_stage3[0].get()->color.a, 1.0f);
    Seconds(1.1f);
    EXPECT_TRUE(AllEnabled(effect->_stageIntro, false));
    EXPECT_TRUE(AllEnabled(effect->_stage2, false));
    EXPECT_TRUE(AllEnabled(effect->_stage3, false));
    EXPECT_TRUE(AllEnabled(effect->_stage4, true));

    // Stage 4 shows the completed set; stages of 5 or more change nothing.
    Stage(4);
    Seconds(1.1f);
    EXPECT_TRUE(AllEnabled(effect->_stageCompleted, true));
    EXPECT_TRUE(AllEnabled(effect->_stage4, false));
    // A stage without a set must not hide the current one either, or nothing would be left on
    // screen.
    Stage(6);
    Seconds(1.1f);
    EXPECT_TRUE(AllEnabled(effect->_stageCompleted, true));
    // Still 1 well after the last fade's second has passed. The count shows that fades do not pile
    // up over the changes, not that one is still moving.
    EXPECT_EQ(effect->RunningFades(), 1u);
}

TEST_F(StagePhaseEffectsTest, PerfectZoneShowsTheSharedSetUpToPhase2AndTheStagesOwnInPhase3) {
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<StageEffect_PerfectZone>();
    // The shared set begins hidden and the intro set shown, the reverse of what the start must
    // leave, so neither check can pass by doing nothing.
    zone->_phase012 = Sprites(2, false, "Shared");
    zone->_stageIntro = Sprites(1, true, "S0");
    zone->_stage2 = Sprites(1, true, "S1");
    zone->_stage3 = Sprites(1, false, "S2");
    zone->_stage4 = Sprites(1, false, "S3");
    zone->_stageCompleted = Sprites(1, false, "S4");
    Step();
    // Its start: stage 0, Begin; it follows no message.
    EXPECT_TRUE(AllEnabled(zone->_phase012, true));
    EXPECT_TRUE(AllEnabled(zone->_stageIntro, false));
    // The zone does not listen for stages, so its stage stays at 0. Its owner has to call Refresh,
    // as SongColorSchema does through _perfectZone in a later test.
    Stage(2);
    EXPECT_EQ(zone->CurStage(), 0);

    struct Case {
        int stage;
        Phase phase;
        bool shared;
        int ownSet;  // the stage set shown, -1 none
    };
    // None belongs with Phase_3 here although its number, -1, is the lowest, so a plain "up to
    // Phase_2" comparison would wrongly show the shared set. Stage 6 is held to the last set,
    // index 4.
    const std::vector<Case> cases{{1, Phase::Phase_1, true, -1}, {2, Phase::Phase_2, true, -1},
                                  {2, Phase::Phase_3, false, 2}, {3, Phase::None, false, 3},
                                  {6, Phase::Phase_3, false, 4}, {0, Phase::Begin, true, -1}};
    // Ordered by stage, so that a position in this array equals the stage number. An ownSet of -1
    // matches no position and therefore demands that all five are hidden.
    SpriteRendererSet* sets[5] = {&zone->_stageIntro, &zone->_stage2, &zone->_stage3, &zone->_stage4,
                                  &zone->_stageCompleted};
    for (const Case& c : cases) {
        zone->Refresh(c.stage, c.phase);
        EXPECT_TRUE(AllEnabled(zone->_phase012, c.shared)) << c.stage;
        for (int s = 0; s < 5; ++s) EXPECT_TRUE(AllEnabled(*sets[s], s == c.ownSet)) << c.stage << " set " << s;
    }
}

TEST_F(StagePhaseEffectsTest, PhaseSpriteEffectsFollowThePhase) {
    engine::GameObject* go = engine::GameObject::Create("Phase");
    auto* colours = go->AddComponent<PhaseEffect_ChangeSpriteColors>();
    colours->_renderers = Sprites(1, true, "C");
    colours->_phaseBegin = {1, 0, 0, 1}, colours->_phase1 = {0, 1, 0, 1};
    colours->_phase2 = {0, 0, 1, 1}, colours->_phase3 = {1, 1, 0, 1};
    auto* toggles = go->AddComponent<PhaseEffect_ToggleSprites>();
    toggles->_phaseBegin = Sprites(1, false, "B");
    toggles->_phase1 = Sprites(1, false, "P1");
    toggles->_phase2 = Sprites(1, false, "P2");
    // Starts shown, so that the start has something to hide. The other three sets start hidden.
    toggles->_phase3 = Sprites(1, true, "P3");
    auto* swap = go->AddComponent<PhaseEffect_ChangeSprite>();
    auto* swapRenderer = engine::GameObject::Create("Swap")->AddComponent<engine::SpriteRenderer>();
    swap->_renderer = swapRenderer;
    // The two sprites are built alike except for their names, so the checks compare names.
    swap->_phase012 = engine::Sprite::Create(engine::Texture::Create(2, 2), {}, {0.5f, 0.5f}, 100, {}, "low");
    swap->_phase3 = engine::Sprite::Create(engine::Texture::Create(2, 2), {}, {0.5f, 0.5f}, 100, {}, "high");
    Step();
    // The start runs Phase_3 to Begin.
    EXPECT_TRUE(Same(colours->_renderers[0].get()->color, colours->_phaseBegin));
    EXPECT_TRUE(AllEnabled(toggles->_phaseBegin, true));
    EXPECT_TRUE(AllEnabled(toggles->_phase3, false));
    EXPECT_EQ(swapRenderer->sprite()->name(), "low");
    // The start shows the look of Begin but leaves the recorded phase at None. The first Begin
    // that is announced therefore still differs from the recorded phase.
    EXPECT_EQ(colours->CurPhase(), Phase::None);
    // The play announces Begin first.
    PhaseMsg(Phase::Begin);
    EXPECT_TRUE(AllEnabled(toggles->_phaseBegin, true));

    struct Case {
        Phase phase;
        Color colour;
        SpriteRendererSet* shown;
        const char* sprite;
    };
    // The order jumps about, so each phase must set its full look without relying on the one
    // before. None gives white, no set at all and the "low" sprite, which every phase except
    // Phase_3 uses.
    const std::vector<Case> cases{
        {Phase::Phase_1, colours->_phase1, &toggles->_phase1, "low"},
        {Phase::Phase_3, colours->_phase3, &toggles->_phase3, "high"},
        {Phase::None, Color::white(), nullptr, "low"},
        {Phase::Phase_2, colours->_phase2, &toggles->_phase2, "low"},
    };
    for (const Case& c : cases) {
        PhaseMsg(c.phase);
        EXPECT_TRUE(Same(colours->_renderers[0].get()->color, c.colour)) << static_cast<int>(c.phase);
        // Sets are told apart by address. For None the expected pointer is null, which equals none
        // of them, so all four must be hidden.
        for (SpriteRendererSet* set : {&toggles->_phaseBegin, &toggles->_phase1, &toggles->_phase2, &toggles->_phase3})
            EXPECT_TRUE(AllEnabled(*set, set == c.shown)) << static_cast<int>(c.phase);
        EXPECT_EQ(swapRenderer->sprite()->name(), c.sprite);
    }
}

TEST_F(StagePhaseEffectsTest, AnimatedToggleActsOnlyOnEnteringOrLeavingPhase3) {
    auto* go = engine::GameObject::Create("Animated");
    auto* animator = go->AddComponent<engine::Animator>();
    auto controller = engine::AnimatorController::Create();
    // The states hold no clip. The test looks only at which state is entered and when the sprites
    // switch.
    controller->AddState("In", nullptr).AddState("Out", nullptr);
    animator->SetController(controller);
    auto* effect = go->AddComponent<PhaseEffect_ToggleSpritesAfterAnimation>();
    effect->_animator = animator;
    effect->_animationPhase3 = "In";
    effect->_animationNotPhase3 = "Out";
    // Both sets begin the wrong way round, hot shown and calm hidden, so the start has to swap
    // them.
    effect->_phase3 = Sprites(1, true, "Hot");
    effect->_notPhase3 = Sprites(1, false, "Calm");
    Step();
    // The start leaves Phase_3: the leaving animation, then the calm set.
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Out"));
    Seconds(0.6f);
    // The animator is switched off once the swap is done. That makes its enabled flag a sign that
    // an animation is under way, which the next check relies on.
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(AllEnabled(effect->_notPhase3, true));
    EXPECT_TRUE(AllEnabled(effect->_phase3, false));

    PhaseMsg(Phase::Phase_1);
    PhaseMsg(Phase::Phase_2);
    EXPECT_FALSE(animator->enabled());  // no Phase_3 on either side
    PhaseMsg(Phase::Phase_3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("In"));
    // The swap falls between 0.3 and 0.6 s after the phase change: the first wait must still find
    // the hot set hidden, the second must find it shown.
    Seconds(0.3f);
    EXPECT_TRUE(AllEnabled(effect->_phase3, false));  // not before the animation is done
    Seconds(0.3f);
    EXPECT_TRUE(AllEnabled(effect->_phase3, true));
    EXPECT_TRUE(AllEnabled(effect->_notPhase3, false));
}

TEST_F(StagePhaseEffectsTest, ThemeGatedPhaseEffectsWaitForASharedTheme) {
    auto* go = engine::GameObject::Create("Gated");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = Color(0.2f, 0.2f, 0.2f, 1);
    auto* particles = go->AddComponent<PhaseEffect_LaneParticle>();
    particles->_particles = {ps};
    auto* vis = engine::GameObject::Create("Bars")->AddComponent<SpectrumVis>();
    // Twenty bars turn the alpha ratio into a readable index: 0.5 gives 10 and 1 gives 20.
    for (int i = 0; i < 20; ++i) vis->cubes.push_back(engine::GameObject::Create("Bar")->transform());
    auto* spectrum = go->AddComponent<PhaseEffect_Spectrum>();
    spectrum->_spectrumVis = vis;
    spectrum->_isChangeAlphaRatio = true;
    Step();
    PhaseMsg(Phase::Phase_1);
    Seconds(0.4f);
    // No shared theme in play: nothing changes.
    EXPECT_TRUE(Same(ps->startColor, Color(0.2f, 0.2f, 0.2f, 1)));
    // -1 is the index before any ratio has been applied, so the message moved nothing, not even to
    // 0.
    EXPECT_EQ(vis->IndexBeginAlpha(), -1);

    ConfigThemeRecord theme;
    theme.inGame_Fog_Color = Color(0.1f, 0.6f, 0.9f, 1);
    // Both effects look at this one static, so setting it opens the gate for the particles and the
    // bars together.
    PhaseEffectBase::CurThemeCfg = theme;
    struct Case {
        Phase phase;
        Color colour;
        int alphaIndex;
    };
    // The ratio rises with the phase: Begin 0, Phase_1 0.5, Phase_2 and Phase_3 1, times 20 bars.
    // Phase_3 swaps the fog colour for white. Going from Phase_2 back to Begin checks that the
    // index can also fall.
    const std::vector<Case> cases{{Phase::Phase_2, theme.inGame_Fog_Color, 20},
                                  {Phase::Begin, theme.inGame_Fog_Color, 0},
                                  {Phase::Phase_1, theme.inGame_Fog_Color, 10},
                                  {Phase::Phase_3, Color::white(), 20}};
    for (const Case& c : cases) {
        PhaseMsg(c.phase);
        Seconds(0.4f);
        EXPECT_TRUE(Same(ps->startColor, c.colour)) << static_cast<int>(c.phase);
        EXPECT_TRUE(Same(particles->CurColor(), c.colour));
        EXPECT_EQ(vis->IndexBeginAlpha(), c.alphaIndex) << static_cast<int>(c.phase);
    }
}

TEST_F(StagePhaseEffectsTest, NoteColourSetterAppliesAtItsStartCapsOldSystemAndSkipsMiniNotes) {
    auto* go = engine::GameObject::Create("Note");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* setter = go->AddComponent<MaterialChangeColor>();
    setter->_renderer = renderer;
    setter->_propertyName = "_Color";
    const int colorId = engine::Shader::ColorId();
    const int boostId = engine::Shader::PropertyToID("_GlowBoost");

    // Before its start: kept, then applied when it starts, capped, with alpha 1.
    setter->Apply(Color(12.0f, 0.5f, 0.25f, 0.3f), false);
    // An early call must write nothing to the renderer yet. The colour is held by the setter until
    // the next step starts it.
    EXPECT_FALSE(renderer->HasPropertyBlock());
    Step();
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // Only red lies above 10.7 and is cut from 12 to that value. Green and blue pass unchanged, so
    // the cap works on each channel and does not scale the colour as a whole.
    EXPECT_TRUE(Same(block.GetColor(colorId), Color(10.7f, 0.5f, 0.25f, 1.0f)));

    // The new colour system: not capped, with the boost.
    setter->Apply2(Color(12.0f, 0.1f, 0.2f, 0.5f), 1.4f, false);
    // The block keeps what the last read put into it, so it has to be read from the renderer again
    // after each call.
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(Same(block.GetColor(colorId), Color(12.0f, 0.1f, 0.2f, 1.0f)));
    EXPECT_FLOAT_EQ(block.GetFloat(boostId), 1.4f);

    // Mini notes keep their own colour.
    setter->Apply(Color(0, 1, 0, 1), true);
    renderer->GetPropertyBlock(block);
    // The green passed in with the mini note flag is ignored, and the previous colour is neither
    // replaced nor cleared.
    EXPECT_TRUE(Same(block.GetColor(colorId), Color(12.0f, 0.1f, 0.2f, 1.0f)));

    engine::MaterialPropertyBlock own;
    // The static forms write into a block that the caller owns, so they need neither a component
    // nor its start. The same rules hold: 20 is cut to 10.7 and alpha 0 becomes 1.
    MaterialChangeColor::ApplyStatic(own, Color(20, 1, 1, 0), colorId);
    EXPECT_TRUE(Same(own.GetColor(colorId), Color(10.7f, 1, 1, 1)));
    // Writes over the same colour slot, this time without the cap, so red is the full 20.
    MaterialChangeColor::ApplyStatic_2(own, Color(20, 1, 1, 0), colorId, 2.5f, boostId);
    EXPECT_TRUE(Same(own.GetColor(colorId), Color(20, 1, 1, 1)));
    EXPECT_FLOAT_EQ(own.GetFloat(boostId), 2.5f);
}

TEST_F(StagePhaseEffectsTest, SchemaRecoloursSharedNoteMaterialsAndDrivesThePerfectZone) {
    auto* noteRenderer = engine::GameObject::Create("NoteMesh")->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create("Default", "note");
    // The schema changes the shared material itself, which is why the checks below read this
    // handle and not the renderer.
    noteRenderer->SetSharedMaterial(material);
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::MeshRenderer>();  // no material: skipped
    auto* materials = engine::GameObject::Create("Materials")->AddComponent<NoteMaterials>();
    materials->_noteRenderers = {noteRenderer, bare};

    engine::GameObject* go = engine::GameObject::Create("Theme");
    auto* themes = go->AddComponent<ConfigThemes>();
    themes->records = ConfigThemes::BuiltInRecords();
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<StageEffect_PerfectZone>();
    zone->_phase012 = Sprites(1, true, "Shared");
    zone->_stage3 = Sprites(1, false, "S2");
    auto* schema = go->AddComponent<SongColorSchema>();
    schema->_configThemes = themes;
    schema->_noteRenderers = {noteRenderer, bare};
    schema->_perfectZone = zone;
    // One theme number for each stage. The numbers are not positions in the records: 1 for stage 0
    // leads to records[13], and 3 for stage 2 to records[10]. The list is given before the first
    // step, so the start already applies stage 0.
    schema->SetColorSchema(std::vector<int32_t>{1, 2, 3, 4, 5});
    Step();
    const int glowId = engine::Shader::PropertyToID("_GlowColor");
    EXPECT_FLOAT_EQ(material->GetFloat(engine::Shader::PropertyToID("_GlowBoost")), 1.5f);
    EXPECT_TRUE(Same(material->GetColor(glowId), themes->records[13].inGame_note));

    Stage(2);
    PhaseMsg(Phase::Phase_3);
    // Stage and phase work together: the stage picks the record and Phase_3 picks its
    // inGame_note_3 in place of inGame_note.
    EXPECT_TRUE(Same(material->GetColor(glowId), themes->records[10].inGame_note_3));
    // The zone hears no messages of its own, so these values show that the schema passed both
    // changes on to it.
    EXPECT_EQ(zone->CurStage(), 2);
    EXPECT_EQ(zone->CurPhase(), Phase::Phase_3);
    EXPECT_TRUE(AllEnabled(zone->_phase012, false));
    EXPECT_TRUE(AllEnabled(zone->_stage3, true));
}

TEST_F(StagePhaseEffectsTest, ThemeEffectPassesLaneCallsOnAndAppliesASetTheme) {
    engine::GameObject* go = engine::GameObject::Create("ThemeEffect");
    auto* themes = go->AddComponent<ConfigThemes>();
    themes->records = ConfigThemes::BuiltInRecords();
    auto* lanes = engine::GameObject::Create("Lanes")->AddComponent<LaneColorEffects>();
    auto* effect = go->AddComponent<ThemeColorEffect>();
    effect->_configThemes = themes;
    effect->_laneColor = lanes;
    Step();
    effect->OnTap(1, TapResult::Perfect, 7, 0.0f, {0, 0, 0}, false, {0, 0});
    // Read without a step, so the forwarded tap is still waiting in the lane component. One tap
    // must make exactly one request.
    EXPECT_EQ(lanes->PendingRequests().size(), 1u);
    // Its own start added no phase listener, and no theme is set in play.
    GameStaticObj::NoteTargetColor = Color(0.5f, 0.5f, 0.5f, 1);
    PhaseMsg(Phase::Phase_2);
    // The grey is a marker: if the phase message had reached the theme effect, this colour could
    // have been replaced.
    EXPECT_TRUE(Same(GameStaticObj::NoteTargetColor, Color(0.5f, 0.5f, 0.5f, 1)));

    // The size of the table is the first index past its end. Such a call must leave the shared
    // theme unset and not store an empty record.
    effect->SetTheme(static_cast<int>(themes->records.size()), 0);  // outside the table
    EXPECT_FALSE(PhaseEffectBase::CurThemeCfg.has_value());
    effect->SetTheme(3, 0);
    ASSERT_TRUE(PhaseEffectBase::CurThemeCfg.has_value());
    // A valid index takes effect within the call: the shared theme and the note target colour are
    // both set before any further frame or message.
    EXPECT_TRUE(Same(GameStaticObj::NoteTargetColor, themes->records[3].inGame_note));
}

}  // namespace

// The hit effects, lane overlays and prompts of the real play scene: an autoplay of a sample
// song shows tap effects and lights the lanes under its touches, and a play by hand starts
// at the start prompt and shows the fail effect of a note nobody tapped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ContentSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "gameplay/effects/HoldNoteTapFailEffectTween.h"
#include "gameplay/effects/LaneColorEffect.h"
#include "gameplay/effects/NoteTapEffect.h"
#include "gameplay/effects/NoteTapEffectTween.h"
#include "gameplay/effects/NoteTapFailEffectTween.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/AutoplayRun.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapToStart.h"
#include "tests/engine/TempFolder.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

bool IsFail(const NoteTapEffect* effect) {
    return dynamic_cast<const NoteTapFailEffectTween*>(effect) ||
           dynamic_cast<const HoldNoteTapFailEffectTween*>(effect);
}

// What the scene shows in one frame.
struct Shown {
    int tapEffects = 0;
    int failEffects = 0;
    // A tap flash still at (nearly) full strength.
    bool freshTapFlash = false;
    int litLanes = 0;
};

Shown Look() {
    Shown shown;
    for (NoteTapEffect* effect : engine::World::Get().FindObjectsOfType<NoteTapEffect>()) {
        if (!effect->IsRunning()) continue;
        if (IsFail(effect)) {
            ++shown.failEffects;
            continue;
        }
        ++shown.tapEffects;
        if (auto* flash = dynamic_cast<NoteTapEffectTween*>(effect))
            if (engine::SpriteRenderer* sprite = flash->_spriteRenderer.get(); sprite && sprite->alpha() > 0.9f)
                shown.freshTapFlash = true;
    }
    for (LaneColorEffect* lane : engine::World::Get().FindObjectsOfType<LaneColorEffect>())
        if (engine::SpriteRenderer* sprite = lane->_spriteColor.get(); sprite && sprite->alpha() > 0.3f)
            ++shown.litLanes;
    return shown;
}

class PlaySceneEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(PlaySceneEffectsTest, AutoplayShowsTapEffectsAndLightsTheLanes) {
    int framesWithTapEffect = 0, framesWithLitLane = 0, failFrames = 0;
    int staticEffects = -1;
    bool startPromptGone = false, resumePromptWaits = false, saved = false;
    const testkit::FramePicture picture("gameplay-effects.png");
    const std::filesystem::path& path = picture.path();

    AutoplayOptions options = playtest::TestSongOptions(102, FRAME);
    options.onProgress = [&](float time, float length) {
        engine::World& world = engine::World::Get();
        if (staticEffects < 0)
            if (StaticEffectManager* statics = world.FindObjectOfType<StaticEffectManager>()) {
                staticEffects = 0;
                for (int id = 1; id <= 16; ++id) staticEffects += statics->GetStaticEffect(id) != nullptr;
            }
        const Shown shown = Look();
        framesWithTapEffect += shown.tapEffects > 0;
        framesWithLitLane += shown.litLanes > 0;
        failFrames += shown.failEffects > 0;
        if (time > length * 0.4f && !saved && shown.freshTapFlash && shown.litLanes > 0) {
            saved = engine::Screenshot::SaveFrame(path.string());
            startPromptGone = !world.FindObjectOfType<TapToStart>(true);
            const TapOnFocus* resume = world.FindObjectOfType<TapOnFocus>(true);
            resumePromptWaits = resume && !resume->gameObject()->activeSelf();
        }
    };
    const AutoplayReport r = AutoplayRun::Play(options);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.notPerfectPlusIds.empty());

    EXPECT_EQ(staticEffects, 16);
    // Taps come every fraction of a second: a flash and a lit lane are on screen for a good
    // part of the song.
    EXPECT_GT(framesWithTapEffect, r.frames / 8) << r.frames << " frames";
    EXPECT_GT(framesWithLitLane, r.frames / 8) << r.frames << " frames";
    EXPECT_EQ(failFrames, 0);
    EXPECT_TRUE(saved) << path;
    EXPECT_TRUE(startPromptGone);
    EXPECT_TRUE(resumePromptWaits);
}

TEST_F(PlaySceneEffectsTest, PlayByHandStartsAtThePromptAndShowsTheFailOfAnUntappedNote) {
    std::string error;
    ASSERT_TRUE(AutoplayRun::LoadSongScene(playtest::TestSongOptions(102, FRAME), error)) << error;
    engine::Engine& engine = engine::Engine::Get();
    engine.StepFrame(FRAME);
    NBLiteManager* controller = engine::World::Get().FindObjectOfType<NBLiteManager>();
    ASSERT_NE(controller, nullptr);
    // No shield to absorb the miss.
    controller->Session()->numOfRemainShield = 0;
    engine::WeakRef<TapToStart> prompt = engine::World::Get().FindObjectOfType<TapToStart>();
    ASSERT_TRUE(prompt);
    ASSERT_EQ(prompt->_notes.size(), 2u);
    engine.StepSeconds(TapToStart::INTERACTABLE_DELAY + 0.05f, FRAME);
    ASSERT_TRUE(prompt && prompt->Interactable());
    EXPECT_EQ(Look().tapEffects, 0);

    // The start tap shows a tap effect at each start note.
    prompt->OnSelectMe();
    engine.StepFrames(3, FRAME);
    EXPECT_EQ(Look().tapEffects, 2);

    // Nobody taps: the first note goes by and shows its fail effect.
    bool failShown = false;
    for (int i = 0; i < static_cast<int>(15.0f / FRAME) && !failShown; ++i) {
        engine.StepFrame(FRAME);
        failShown = Look().failEffects > 0;
    }
    EXPECT_TRUE(failShown);
    EXPECT_FALSE(engine::World::Get().FindObjectOfType<TapToStart>(true));
}

}  // namespace

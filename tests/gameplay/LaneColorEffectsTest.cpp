// The lane overlays: judgement colours, held notes, fades and finger following.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/effects/EffectTemplates.h"
#include "gameplay/effects/LaneColorEffect.h"
#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/play/ActionPlaySettings.h"

namespace {

// Plays judgements on three lane overlays in fixed steps of a sixtieth of a second and reads back
// each sprite's colour and local position. Run lights a lane at once, while DelayRun waits for the
// next frame. The fade and finger calls carry a note id beside the lane, and they act only when it
// is the note that the lane was last lit for.
constexpr float FRAME = 1.0f / 60.0f;

class LaneColorEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // The judgement picks the entry: Miss is red at alpha 0.8, Perfect has alpha 0.7 and no
        // red, and PerfectPlus is white at 0.9. The tests below rely on these differences.
        auto settings = std::make_shared<ActionPlaySettings>();
        // One colour per judgement, None..PerfectPlus.
        settings->tappedLaneColors = {{0, 0, 0, 0},    {1, 0, 0, 0.8f},    {1, 0.5f, 0, 0.7f}, {1, 1, 0, 0.7f},
                                      {0, 1, 0, 0.7f}, {0, 0.6f, 1, 0.7f}, {1, 1, 1, 0.9f}};
        effects = engine::GameObject::Create("lanes")->AddComponent<LaneColorEffects>();
        EffectTemplates::BuildLaneOverlays(*effects, effects->transform(), settings);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    static void Seconds(float s) { engine::Engine::Get().StepSeconds(s, FRAME); }
    float Alpha(int lane) const { return effects->Lane(lane)->_spriteColor->color.a; }

    LaneColorEffects* effects = nullptr;
};

TEST_F(LaneColorEffectsTest, ATapOnAnEmptyLaneFlashesTheMissColourAndFadesOverAQuarterSecond) {
    effects->DelayRun(1, TapResult::Miss, 0, 0.0f, {}, false, {});
    EXPECT_EQ(Alpha(1), 0.0f);  // queued, not yet run
    engine::Engine::Get().StepFrame(FRAME);
    engine::Color c = effects->Lane(1)->_spriteColor->color;
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // A frame of the fade may already have passed, so only a lower bound is checked. About 0.17 s
    // after the call the lane is still fading, and at about 0.32 s the quarter second is over.
    EXPECT_GT(c.a, 0.5f);
    Seconds(0.15f);
    EXPECT_GT(Alpha(1), 0.0f);
    EXPECT_LT(Alpha(1), 0.8f);
    Seconds(0.15f);
    EXPECT_EQ(Alpha(1), 0.0f);
    EXPECT_EQ(Alpha(0), 0.0f);
    EXPECT_EQ(Alpha(2), 0.0f);
}

TEST_F(LaneColorEffectsTest, AHeldNoteStaysLitForItsDurationThenFadesOverAnEighthOfASecond) {
    effects->Run(0, TapResult::Perfect, 7, 0.5f, {}, false, {});
    effects->FadeOutLaneOverlayImmediately(0, 8);  // another note's id changes nothing
    // At 0.45 s the 0.5 s hold still keeps full alpha; at 0.55 s the hold is over, and at 0.70 s
    // the fade, due to end near 0.625 s, is done.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(Alpha(0), 0.7f);
    EXPECT_TRUE(effects->Lane(0)->IsWaitingForFadeout());
    Seconds(0.1f);
    EXPECT_FALSE(effects->Lane(0)->IsWaitingForFadeout());
    Seconds(0.15f);
    EXPECT_EQ(Alpha(0), 0.0f);
}

TEST_F(LaneColorEffectsTest, FadingAtOnceEndsTheHoldOfThatNote) {
    effects->Run(2, TapResult::Great, 3, 5.0f, {}, false, {});
    Seconds(0.2f);
    // The hold would last 5 s, so the lane can be dark 0.15 s from here only if this call cut it
    // short.
    effects->FadeOutLaneOverlayImmediately(2, 3);
    Seconds(0.15f);
    EXPECT_EQ(Alpha(2), 0.0f);
}

TEST_F(LaneColorEffectsTest, ATapWhileFadingRestartsInTheNewColourAtTheRestPosition) {
    LaneColorEffect* lane = effects->Lane(1);
    effects->Run(1, TapResult::Perfect, 1, 1.0f, {0, 0, 0}, true, {-1, 1});
    effects->MoveLaneOverlayToFinger(1, 1, {0.6f, 0, 0});
    EXPECT_NE(lane->transform()->localPosition(), lane->_originPosition);
    effects->FadeOutLaneOverlayImmediately(1, 1);
    // Only 0.05 s of the 0.125 s fade passes, so the next Run meets a lane that is still fading
    // and still shifted by the finger.
    Seconds(0.05f);
    effects->Run(1, TapResult::PerfectPlus, 2, 0.0f, {}, false, {});
    EXPECT_EQ(lane->transform()->localPosition(), lane->_originPosition);
    EXPECT_FLOAT_EQ(lane->_spriteColor->color.r, 1.0f);
    EXPECT_FLOAT_EQ(lane->_spriteColor->color.a, 0.9f);
}

TEST_F(LaneColorEffectsTest, FingerFollowIsClampedToTheNotesRangeAndIgnoredWithoutFollowing) {
    LaneColorEffect* lane = effects->Lane(1);
    const engine::Vector3 rest = lane->_originPosition;
    effects->Run(1, TapResult::Perfect, 4, 2.0f, {0.2f, 0, 0}, true, {-0.5f, 1.1f});
    // The shift is the finger's x less its x at the start, 0.7 - 0.2 = 0.5, and the finger's z is
    // ignored. Further on, 2.8 is clamped to 1.1 and -2.2 to -0.5.
    effects->MoveLaneOverlayToFinger(1, 4, {0.7f, 0, 3});
    EXPECT_FLOAT_EQ(lane->transform()->localPosition().x, rest.x + 0.5f);
    EXPECT_FLOAT_EQ(lane->transform()->localPosition().z, rest.z);
    effects->MoveLaneOverlayToFinger(1, 4, {3.0f, 0, 0});
    EXPECT_FLOAT_EQ(lane->transform()->localPosition().x, rest.x + 1.1f);
    effects->MoveLaneOverlayToFinger(1, 4, {-2.0f, 0, 0});
    EXPECT_FLOAT_EQ(lane->transform()->localPosition().x, rest.x - 0.5f);
    // If this were obeyed, the shift would be 0.2 - 0.2 = 0 and the lane would return to rest, so
    // staying at -0.5 proves the id is checked.
    effects->MoveLaneOverlayToFinger(1, 5, {0.2f, 0, 0});  // another note: ignored
    EXPECT_FLOAT_EQ(lane->transform()->localPosition().x, rest.x - 0.5f);

    effects->Run(1, TapResult::Perfect, 6, 2.0f, {0.2f, 0, 0}, false, {-0.5f, 1.1f});
    effects->MoveLaneOverlayToFinger(1, 6, {0.7f, 0, 0});
    EXPECT_EQ(lane->transform()->localPosition(), rest);
}

TEST_F(LaneColorEffectsTest, LanesOutsideTheTableAndAShortColourTableAreHarmless) {
    effects->DelayRun(5, TapResult::Perfect, 1, 0, {}, false, {});
    effects->FadeOutLaneOverlayImmediately(-1, 1);
    effects->MoveLaneOverlayToFinger(3, 1, {});
    // The call queued for lane 5 is due in this frame, so its lane number has to be handled here
    // as well as when it is queued.
    engine::Engine::Get().StepFrame(FRAME);
    auto shortTable = std::make_shared<ActionPlaySettings>();
    effects->Lane(0)->_actionPlaySettings = shortTable;
    // Lane 0 now has settings whose colours this test never filled in; a judgement without an
    // entry must leave the overlay clear.
    effects->Run(0, TapResult::PerfectPlus, 1, 0, {}, false, {});
    EXPECT_EQ(Alpha(0), 0.0f);
}

}  // namespace

// Particle systems and animators on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

// Drives particle systems and animators by stepping the engine clock by hand, so each expected
// count, pose and event follows from frame count times frame length. The fixture resets the engine
// before and after a test, because scene objects and the clock live in shared engine state. The
// particle test checks counts and positions and also reads pixels of offscreen frames; the
// animator tests read transforms, colours and a log of event calls instead.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(200, 200);
    }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(EffectsTest, ParticlesBurstLiveMoveAlongZAndDraw) {
    MakeOrthoCamera();
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 12}, {0.5f, 3}};
    // With no start speed the particles stay at x = y = 0, so the centre pixel shows them; their z
    // motion comes from velocityZMultiplier alone.
    ps->startSpeed = 0;
    ps->startLifetime = 1.0f;
    ps->startSize = 1.0f;
    ps->startColor = Color::red();
    ps->velocityZMultiplier = 2.0f;
    ps->loop = false;
    ps->duration = 1.0f;
    // A frame has to pass before the check, since it is the step that would start a system set to
    // play on awake.
    Engine::Get().StepFrame(1.0f / 60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // The burst at time 0 is emitted inside Play itself, with no frame step in between.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(Near(ScreenPixel(RenderPipeline::RenderOffscreen(), 100, 100), {255, 0, 0, 255}));
    Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_NEAR(ps->particles()[0].position.z, 2.0f * 0.5f, 1e-3f);
    // 61 frames in all make about 1.017 s, just past the one-second lifetime; the 3 particles of
    // the 0.5 s burst are only about half a second old.
    Engine::Get().StepFrames(31, 1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 3);  // the first burst has lived its second
    EXPECT_FALSE(ps->isEmitting());     // a one-shot system stops at its duration
    // Playing again emits the burst at 0 anew, so Stop(true) has live particles to clear before
    // the black pixel is read.
    ps->Play();
    ps->Stop(true);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(Near(ScreenPixel(RenderPipeline::RenderOffscreen(), 100, 100), {0, 0, 0, 255}));
    go->AddComponent<Light>()->intensity = 2.5f;
    EXPECT_FLOAT_EQ(go->GetComponent<Light>()->intensity, 2.5f);
}

TEST_F(EffectsTest, AnimatorPlaysStatesFromATimeAndCallsEvents) {
    auto* go = GameObject::Create("banner");
    auto* child = GameObject::Create("label", go->transform());
    auto* sprite = child->AddComponent<SpriteRenderer>();
    auto show = AnimationClip::Create("Show", 1.0f);
    // An empty path means the animator's own object; "label" below names a child by its path.
    show->SetCurve("", AnimatedProperty::LocalPositionY, {{0, 0}, {1, 10}});
    show->SetCurve("label", AnimatedProperty::ColorA, {{0, 0}, {0.5f, 1}});
    show->AddEvent({0.5f, "OnHalf", 0, 0, {}}).AddEvent({1.0f, "OnEnd", 0, 7, {}});
    auto spin = AnimationClip::Create("Spin", 2.0f, true);
    spin->SetCurve("", AnimatedProperty::LocalScaleX, {{0, 1}, {2, 3}});
    spin->AddEvent({0.0f, "Tick", 0, 0, {}});
    auto controller = AnimatorController::Create();
    controller->AddState("Show", show).AddState("Spin", spin);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(controller);
    std::vector<std::string> events;
    anim->SetEventHandler("OnHalf", [&](const AnimationEvent&) { events.push_back("half"); });
    anim->SetEventHandler("OnEnd",
                          [&](const AnimationEvent& e) { events.push_back("end" + std::to_string(e.intParameter)); });
    // Takes events without a handler of their own, here Tick. OnHalf and OnEnd must not reach it
    // too, or their raw names would show up in the log.
    anim->SetDefaultEventHandler([&](const AnimationEvent& e) { events.push_back(e.functionName); });

    Engine::Get().StepFrames(15, 1.0f / 60);  // the default state starts with the first frame
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    // The tolerance accepts a first frame that does or does not advance the clip: 14/60 s gives
    // 2.33, 15/60 s gives 2.5.
    EXPECT_NEAR(go->transform()->localPosition().y, 2.5f - 10.0f / 60, 0.2f);
    EXPECT_TRUE(events.empty());
    // 75 frames are 1.25 s, beyond the one-second clip, which does not loop.
    Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end7"}));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);  // held at the end

    // The third argument is a fraction of the clip: 0.25 s here, so y is 2.5 and alpha, which
    // peaks at 0.5 s, is half way.
    anim->Play("Show", 0, 0.25f);  // jump back: the pose follows at once
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);

    events.clear();
    anim->Play("Spin", -1, 0.0f);
    // Runs start at 0, 2 and 4 s, giving three Ticks from one call. The third run stands at 1 s of
    // 2, so the scale is 1 + 2 * 0.5 = 2, while normalizedTime keeps counting whole runs.
    anim->Advance(5.0f);  // two and a half runs: the event of each run start
    EXPECT_EQ(events, (std::vector<std::string>{"Tick", "Tick", "Tick"}));
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 1e-4f);

    anim->SetEnabled(false);
    // Had the clip gone on for this half second, the scale would read 2.5.
    Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    // An unknown state name leaves the current state in place.
    anim->Play("Missing");
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Spin"));
}

TEST_F(EffectsTest, AnimatorFindsAChildMadeLaterOrMadeAgainUnderItsPath) {
    auto* go = GameObject::Create("badge");
    auto rise = AnimationClip::Create("Rise", 1.0f, true);
    rise->SetCurve("icon/glow", AnimatedProperty::LocalPositionY, {{0, 0}, {1, 10}});
    auto controller = AnimatorController::Create();
    controller->AddState("Rise", rise);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(controller);
    Engine::Get().StepFrames(6, 0.05f);  // no such child yet: nothing moves, nothing fails
    auto* icon = GameObject::Create("icon", go->transform());
    auto* glow = GameObject::Create("glow", icon->transform());
    // The earlier failed lookup must not stick: the path is found now that both objects exist, and
    // the pose is written at once.
    anim->Play("Rise", 0, 0.5f);
    EXPECT_FLOAT_EQ(glow->transform()->localPosition().y, 5.0f);
    Object::Destroy(glow);
    // The step lets the destruction take effect while the animator is still playing, so the new
    // glow is the one object under that path.
    Engine::Get().StepFrame(0.05f);
    auto* again = GameObject::Create("glow", icon->transform());
    anim->Play("Rise", 0, 0.25f);
    EXPECT_FLOAT_EQ(again->transform()->localPosition().y, 2.5f);
}

}  // namespace

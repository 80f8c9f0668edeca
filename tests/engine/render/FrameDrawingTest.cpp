// With frames not drawn, particle systems keep their steps and calls instead of simulating, and
// animators keep time and events but write no pose; once drawn again both hold exactly what a
// run that drew every frame holds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameDrawing.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace tolva_test;

namespace {

constexpr float kDt = 1.0f / 60;

class FrameDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(120, 120);
    }
    void TearDown() override { Engine::Get().Reset(); }
};

ParticleSystem* MakeSystem() {
    MakeOrthoCamera();
    auto* go = GameObject::Create("fx");
    go->transform()->SetPosition({0.5f, -0.5f, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startSpeed = 2.0f;
    ps->startSize = 0.6f;
    ps->startLifetime = 0.8f;
    ps->rateOverTime = 25.0f;
    ps->coneAngle = 60.0f;
    ps->duration = 1.0f;
    ps->bursts = {{0.0f, 6}, {0.4f, 4}};
    ps->startColor = Color::green();
    return ps;
}

struct Picture {
    std::vector<ParticleSystem::Particle> particles;
    bool playing = false;
    float time = 0;
    std::vector<uint8_t> frame;  // the drawn frame's pixels
};

Picture Take(ParticleSystem* ps) {
    Picture p;
    p.particles = ps->particles();
    p.playing = ps->isPlaying();
    p.time = ps->time();
    SDL_Surface* s = RenderPipeline::RenderOffscreen();
    p.frame.assign(static_cast<const uint8_t*>(s->pixels), static_cast<const uint8_t*>(s->pixels) + s->h * s->pitch);
    return p;
}

void ExpectSame(const Picture& a, const Picture& b) {
    ASSERT_EQ(a.particles.size(), b.particles.size());
    for (size_t i = 0; i < a.particles.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.particles[i], &b.particles[i], sizeof(ParticleSystem::Particle)), 0)
            << "particle " << i;
    }
    EXPECT_EQ(a.playing, b.playing);
    EXPECT_EQ(a.time, b.time);
    EXPECT_TRUE(a.frame == b.frame);
}

TEST_F(FrameDrawingTest, ParticlesKeptWhileNotDrawnCatchUpToTheDrawnRun) {
    // What the game does to a system over 150 frames; `frame` counts from 0.
    struct Case {
        const char* what;
        std::function<void(ParticleSystem*, int frame)> act;
        size_t maxKept;  // calls kept at most while nothing is drawn
    };
    const std::vector<Case> cases = {
        {"a looping emitter", [](ParticleSystem*, int) {}, 2},
        {"a pooled effect shown again and again",
         [](ParticleSystem* ps, int frame) {
             if (frame % 20 == 5) {
                 ps->Stop(true);
                 ps->Play();
             }
         },
         3},
        {"recoloured, paused, played on, stopped",
         [](ParticleSystem* ps, int frame) {
             if (frame == 30) ps->Play();  // already playing: goes on
             if (frame == 50) ps->Pause();
             if (frame == 70) ps->Play();
             if (frame == 100) ps->Stop();
             if (frame == 110) ps->Emit(5);
         },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int drawnFrom : {0, 60, 149}) {
            // Drawn all along.
            Engine::Get().Reset();
            ParticleSystem* drawn = MakeSystem();
            for (int f = 0; f < 150; ++f) {
                c.act(drawn, f);
                Engine::Get().StepFrame(kDt);
                EXPECT_EQ(drawn->deferredCount(), 0u);
            }
            const Picture all = Take(drawn);
            ASSERT_GT(all.particles.size(), 0u);

            // Not drawn until `drawnFrom`.
            Engine::Get().Reset();
            ParticleSystem* ps = MakeSystem();
            FrameDrawing::Set(false);
            for (int f = 0; f < 150; ++f) {
                if (f == drawnFrom) {
                    EXPECT_LE(ps->deferredCount(), c.maxKept);  // nothing was simulated
                    FrameDrawing::Set(true);
                }
                c.act(ps, f);
                Engine::Get().StepFrame(kDt);
            }
            SCOPED_TRACE("drawn from frame " + std::to_string(drawnFrom));
            ExpectSame(all, Take(ps));
            EXPECT_EQ(ps->deferredCount(), 0u);
        }
    }
}

TEST_F(FrameDrawingTest, ParticlesOfALongRunWithoutDrawingKeepABoundedList) {
    ParticleSystem* ps = MakeSystem();
    FrameDrawing::Set(false);
    // Frames of changing lengths do not merge into one kept step.
    for (int f = 0; f < 10000; ++f) Engine::Get().StepFrame(f % 2 ? kDt : 2 * kDt);
    EXPECT_LE(ps->deferredCount(), 4096u);
    EXPECT_GT(ps->particleCount(), 0);  // a read catches up
    EXPECT_EQ(ps->deferredCount(), 0u);
}

struct Pose {
    std::vector<std::string> events;  // "name@frame"
    std::vector<bool> bodyActive;     // each frame
    float x = 0, scale = 0, alpha = 0;
};

// A banner that pops in (its body switched on, scaled down from 1.5), moves and fades, with an
// event at its middle; disabled at `disableAt` (never when negative). Its body is switched off
// from outside at frame 70, after the clip's end.
Pose PlayBanner(int drawnFrom, int disableAt, int frames) {
    Engine::Get().Reset();
    auto* go = GameObject::Create("banner");
    auto* body = GameObject::Create("Body", go->transform());
    body->SetActive(false);
    auto* sprite = body->AddComponent<SpriteRenderer>();
    auto clip = AnimationClip::Create("show", 1.0f);
    clip->SetCurve("Body", AnimatedProperty::Active, {{0, 1}, {0.5f, 1}, {0.51f, 0}, {0.7f, 0}, {0.71f, 1}});
    clip->SetCurve("Body", AnimatedProperty::LocalScaleX, {{0, 1.5f}, {1, 1}});
    clip->SetCurve("", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 4}});
    clip->SetCurve("Body", AnimatedProperty::ColorA, {{0, 0}, {1, 1}});
    clip->AddEvent({0.5f, "Half", 0, 0, {}});
    auto controller = AnimatorController::Create();
    controller->AddState("show", clip);
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(controller);
    Pose pose;
    int frame = 0;
    anim->SetDefaultEventHandler(
        [&](const AnimationEvent& e) { pose.events.push_back(e.functionName + "@" + std::to_string(frame)); });
    FrameDrawing::Set(drawnFrom == 0);
    for (; frame < frames; ++frame) {
        if (frame == drawnFrom) FrameDrawing::Set(true);
        if (frame == disableAt) anim->SetEnabled(false);
        // Held at its end, the clip switches its body back on after something else switched it off.
        if (frame == 70) body->SetActive(false);
        Engine::Get().StepFrame(kDt);
        pose.bodyActive.push_back(body->activeSelf());
        if (frame < drawnFrom && (disableAt < 0 || frame < disableAt)) {
            // Not drawn: the pose is not written, what switches objects on and off is.
            EXPECT_TRUE(anim->poseBehind());
            EXPECT_EQ(go->transform()->localPosition().x, 0.0f);
        }
    }
    // Drawn from here on in every run.
    FrameDrawing::Set(true);
    Engine::Get().StepFrame(kDt);
    pose.x = go->transform()->localPosition().x;
    pose.scale = body->transform()->localScale().x;
    pose.alpha = sprite->color.a;
    return pose;
}

TEST_F(FrameDrawingTest, AnimatorsKeepTimeEventsAndSwitchesAndWriteThePoseWhenDrawnOrStopped) {
    struct Case {
        int drawnFrom, disableAt;
    };
    for (Case c : {Case{40, -1}, Case{59, -1}, Case{1000, -1}, Case{1000, 20}, Case{50, 30}}) {
        SCOPED_TRACE("drawn from " + std::to_string(c.drawnFrom) + ", disabled at " + std::to_string(c.disableAt));
        const Pose drawn = PlayBanner(0, c.disableAt, 80);
        const Pose notDrawn = PlayBanner(c.drawnFrom, c.disableAt, 80);
        EXPECT_EQ(notDrawn.events, drawn.events);
        EXPECT_EQ(notDrawn.bodyActive, drawn.bodyActive);
        EXPECT_EQ(notDrawn.x, drawn.x);
        EXPECT_EQ(notDrawn.scale, drawn.scale);
        EXPECT_EQ(notDrawn.alpha, drawn.alpha);
        EXPECT_GT(drawn.x, 0.0f);
        EXPECT_EQ(drawn.bodyActive.back(), c.disableAt < 0);  // switched back on while enabled
    }
}

}  // namespace

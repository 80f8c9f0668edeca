// The single-bin components on and off a beat of their bin: the lamp, the two particle
// components and the channel setup overlay's pulse.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/DebugGui.h"
#include "gameplay/spectrum/SpectrumComponents.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class SpectrumBeatComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        SpectrumKernel::spects.assign(SpectrumKernel::BINS, 0.0f);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static void Step() { engine::Engine::Get().StepFrame(DT); }
};

TEST_F(SpectrumBeatComponentsTest, LampFlashesOnABeatAndEasesBackToOne) {
    engine::GameObject* go = engine::GameObject::Create("Lamp");
    auto* light = go->AddComponent<engine::Light>();
    light->intensity = 1.0f;
    auto* lamp = go->AddComponent<SpectrumLight>();
    struct Case {
        float bin;  // the value of bin 4
        float expected;
    };
    // 0.1 x 3 (threshold) reaches the sensitivity 0.15: intensity 0.1 x 3 x 3.
    const float ease = 2.0f * DT;
    const std::vector<Case> cases{{0.1f, 0.9f}, {0.0f, 0.9f + (1.0f - 0.9f) * ease}, {0.2f, 1.8f}};
    for (const Case& c : cases) {
        SpectrumKernel::spects[4] = c.bin;
        Step();
        EXPECT_NEAR(light->intensity, c.expected, 1e-5f) << c.bin;
    }
    EXPECT_NEAR(lamp->OldIntensity(), 0.9f + 0.1f * ease, 1e-5f);  // kept from the last eased frame
}

TEST_F(SpectrumBeatComponentsTest, ParticleComponentsSwitchWithTheBeatOfTheirBin) {
    engine::GameObject* go = engine::GameObject::Create("Particles");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    auto* colour = go->AddComponent<SpectrumPartStartColor>();
    colour->partEmitter = ps;
    auto* velocity = go->AddComponent<SpectrumPartVelZ>();
    velocity->partEmitter = ps;
    for (bool beat : {true, false, true}) {
        SpectrumKernel::spects[3] = beat ? 0.05f : 0.01f;  // 0.05 x 3 >= 0.1
        Step();
        EXPECT_EQ(ps->startColor.r, beat ? 1.0f : 0.5f) << beat;
        EXPECT_EQ(ps->startSize, beat ? 2.0f : 1.0f) << beat;
        EXPECT_EQ(ps->velocityZMultiplier, beat ? 50.0f : 0.0f) << beat;
    }
    // A bin outside the spectrum is never a beat.
    velocity->audioChannel = SpectrumKernel::BINS + 3;
    Step();
    EXPECT_EQ(ps->velocityZMultiplier, 0.0f);
}

TEST_F(SpectrumBeatComponentsTest, ChannelPulseJumpsOnABeatAndEasesBackInTheSameFrame) {
    engine::GameObject* go = engine::GameObject::Create("Pulse");
    auto* pulse = go->AddComponent<ChannelDebug>();
    Step();
    EXPECT_EQ(pulse->CurrentChannel(), 4);
    SpectrumKernel::spects[4] = 0.1f;
    Step();
    // Scaled to 2, then already a lerp step back towards 1.
    const float f = 5.0f * DT;
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f + (1.0f - 2.0f) * f, 1e-5f);
    SpectrumKernel::spects[4] = 0.0f;
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_NEAR(go->transform()->localScale().y, 1.0f, 1e-3f);
}

TEST_F(SpectrumBeatComponentsTest, ChannelOverlayDrawsItsBoxesFortyBinButtonsAndSlider) {
    engine::DebugGui::EnsureInstalled();
    engine::GameObject::Create("Pulse")->AddComponent<ChannelDebug>();
    Step();
    Step();
    // Two boxes, 40 bin buttons, the slider and the marker line.
    EXPECT_EQ(engine::DebugGui::widgetCount(), 2 + ChannelDebug::CHANNEL_BUTTONS + 1 + 1);
}

}  // namespace

/*
 * Checks that haptic requests reach the Android bridge as pulses two frames later, and that no
 * pulse comes with vibration off or at API level 25. The tests call the static Haptic(), step
 * single frames and compare the pending requests with the pulses the bridge has recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "gameplay/play/TouchLimitation.h"

namespace {

class TouchLimitationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Device::SetPlatform(engine::RuntimePlatform::Android);
        engine::Device::SetAndroidApiLevel(30);
        engine::GameObject::Create("touch limitation")->AddComponent<TouchLimitation>();
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
        // Cleared after the first frame, so that the counts in the tests start at zero.
        engine::AndroidBridge::ClearPulses();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static void Frame() { engine::Engine::Get().StepFrame(1.0f / 60.0f); }
};

TEST_F(TouchLimitationTest, TwoRequestsInOneFrameGiveTwoPulsesTwoFramesLater) {
    TouchLimitation::Haptic();
    TouchLimitation::Haptic();
    Frame();
    EXPECT_TRUE(engine::AndroidBridge::Pulses().empty());
    Frame();
    ASSERT_EQ(engine::AndroidBridge::Pulses().size(), 2u);
    EXPECT_EQ(engine::AndroidBridge::Pulses()[0].durationMs, 35);
    EXPECT_EQ(engine::AndroidBridge::Pulses()[0].amplitude, 90);
    EXPECT_TRUE(TouchLimitation::PendingRequests().empty());
    // A further frame must not send the same requests again.
    Frame();
    EXPECT_EQ(engine::AndroidBridge::Pulses().size(), 2u);
}

TEST_F(TouchLimitationTest, NoPulseWhenVibrationIsOffOrThePlatformTooOld) {
    TouchLimitation::CanVibration = false;
    TouchLimitation::Haptic();
    // With vibration off the request is refused in the call itself, before any frame.
    EXPECT_TRUE(TouchLimitation::PendingRequests().empty());

    TouchLimitation::CanVibration = true;
    engine::Device::SetAndroidApiLevel(25);
    TouchLimitation::Haptic();
    Frame();
    Frame();
    EXPECT_TRUE(engine::AndroidBridge::Pulses().empty());
    EXPECT_TRUE(TouchLimitation::PendingRequests().empty());
}

}  // namespace

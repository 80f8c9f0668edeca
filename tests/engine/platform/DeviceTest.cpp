/*
 * Covers the device facts, vibration, screen resolution, frame settings and the opening of web
 * addresses. All of these are reached through static calls on shared state, so the fixture resets
 * the engine before and after each test. A test sets up the simulated device, calls the public
 * functions and reads back the values, recorded pulses, opened addresses or log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/BuildFlags.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/Storage.h"

using namespace engine;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
};

TEST_F(DeviceTest, AnswersAsAnAndroidPhoneUnlessSetOtherwise) {
    // Checked while compiling: a build with other platform flags stops here instead of failing at
    // run time.
    static_assert(BuildFlags::kAndroid && !BuildFlags::kIOS);
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::androidApiLevel(), 34);
    EXPECT_EQ(Device::operatingSystem(), "Android OS 14 / API-34");
    EXPECT_GT(Device::systemMemorySize(), 0);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    Device::SetPlatform(RuntimePlatform::LinuxPlayer);
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    // Leaving Android takes the API level to 0 and the vibrator away, although neither was set
    // directly.
    EXPECT_EQ(Device::androidApiLevel(), 0);
    EXPECT_FALSE(AndroidBridge::HasVibrator());
    Engine::Get().Reset();
    EXPECT_EQ(Device::platform(), RuntimePlatform::Android);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceTest, DeviceIdIsStableAndPerWritableFolder) {
    std::string first, again;
    {
        ScopedWritableFolder folder;
        first = Device::deviceUniqueIdentifier();
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(Device::deviceUniqueIdentifier(), first);
        auto path = folder.path();
        {
            // The inner guard switches storage to a second folder. A different id there shows that
            // the id belongs to the folder and is not simply remembered for the process.
            ScopedWritableFolder other;
            EXPECT_NE(Device::deviceUniqueIdentifier(), first);
        }
        // Goes back to the first folder while its guard still keeps it alive, so the id must be
        // found there again and not made anew.
        Storage::SetWritableFolder(path);
        again = Device::deviceUniqueIdentifier();
    }
    EXPECT_EQ(again, first);
}

TEST_F(DeviceTest, VibratorAndHapticsFollowTheApiLevel) {
    Haptics::Play(HapticType::HeavyImpact);
    Haptics::Play(HapticType::None);
    // HapticType::None produces no pulse and is not listed as played, so two calls leave one
    // record.
    ASSERT_EQ(AndroidBridge::Pulses().size(), 1u);
    EXPECT_EQ(AndroidBridge::Pulses()[0].amplitude, 255);
    EXPECT_EQ(Haptics::Played(), std::vector<HapticType>{HapticType::HeavyImpact});

    AndroidBridge::ClearPulses();
    // An amplitude of 900 is above the top of the range and is recorded as 255.
    EXPECT_TRUE(AndroidBridge::Vibrate(35, 900));
    Device::SetAndroidApiLevel(25);  // before VibrationEffect: no amplitude
    EXPECT_TRUE(AndroidBridge::Vibrate(35, 90));
    AndroidBridge::SetHasVibrator(false);
    EXPECT_FALSE(AndroidBridge::Vibrate(35, 90));
    // Three calls leave two pulses, because the one made without a vibrator returns false and
    // records nothing.
    ASSERT_EQ(AndroidBridge::Pulses().size(), 2u);
    EXPECT_EQ(AndroidBridge::Pulses()[0].amplitude, 255);
    EXPECT_EQ(AndroidBridge::Pulses()[1].amplitude, -1);
}

TEST_F(DeviceTest, ResolutionScalesTheScreenAndDpi) {
    // The display mode is taken at first use after a reset (the fixture's).
    Screen::SetSize(1080, 2400);
    Screen::SetDpi(420);
    AppControl::SetResolution(772, 1715, true);
    EXPECT_EQ(Screen::width(), 772);
    EXPECT_EQ(Screen::height(), 1715);
    // Density shrinks with the picture: 420 * 772 / 1080 is about 300.2.
    EXPECT_NEAR(Screen::dpi(), 300.2f, 0.1f);
    // The display mode keeps its 1080 width; only the rendered size changed to 772.
    EXPECT_EQ(AppControl::currentResolution().width, 1080);
    // A rate of 0 is not kept but reads back as -1, the same value a reset gives.
    AppControl::SetTargetFrameRate(0);
    EXPECT_EQ(AppControl::targetFrameRate(), -1);
    AppControl::SetSleepTimeout(AppControl::kNeverSleep);
    EXPECT_EQ(AppControl::sleepTimeout(), -1);
}

TEST_F(DeviceTest, OpenUrlTakesOnlyWebAddresses) {
    LogCapture log;
    UrlOpener::SetSystemBrowserAllowed(false);
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is matched without regard to case. Other schemes, a space inside the host and an
    // empty address are refused.
    for (Case c :
         {Case{"https://play.example/store/apps/details?id=x&showAllReviews=true", true},
          Case{"HTTP://example.org", true}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"market://details?id=x", false}, Case{"https://exa mple.org", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.accepted);
    }
    // Only the two accepted addresses of the seven are recorded as opened.
    EXPECT_EQ(UrlOpener::Opened().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenURL: https://play.example"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
}

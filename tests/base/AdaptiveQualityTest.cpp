#include <gtest/gtest.h>

#include <vector>

#include "base/quality/AdaptiveFps.h"
#include "base/quality/AdaptiveRationOfActionPlay.h"
#include "base/quality/AdaptiveSettings.h"
#include "base/quality/AvgFPS.h"
#include "base/quality/DevicePriceDetector.h"
#include "base/quality/FpsDetecter.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

using engine::Engine;
using engine::Screen;

namespace {

void SetScreen(int w, int h, float dpi, int hz = 60) {
    Screen::SetSize(w, h);
    Screen::SetDpi(dpi);
    Screen::SetRefreshRate(hz);
}

class AdaptiveTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().Reset();
        SetScreen(1080, 1920, 420.0f, 60);
    }
};

TEST(AvgFPSTest, AveragesTheHeldSamplesAndWrapsAtCapacity) {
    AvgFPS avg(45);
    for (int s : {60, 30, 60}) avg.Update(s);
    EXPECT_EQ(avg.AverageFPS(), 50);
    EXPECT_FALSE(avg.IsFull());
    for (int i = 3; i < 44; ++i) avg.Update(60);
    EXPECT_FALSE(avg.IsFull());
    avg.Update(60);  // the 45th
    EXPECT_TRUE(avg.IsFull());
    for (int i = 0; i < 45; ++i) avg.Update(20);  // pushes every earlier sample out
    EXPECT_EQ(avg.AverageFPS(), 20);
    avg.Reset();
    avg.Update(7);
    EXPECT_FALSE(avg.IsFull());
    EXPECT_EQ(avg.AverageFPS(), 7);
}

TEST(AvgFPSTest, LargeSamplesNeitherOverflowTheSumNorTheSample) {
    AvgFPS avg(45);
    for (int i = 0; i < 45; ++i) avg.Update(1000000);
    EXPECT_EQ(avg.AverageFPS(), 32767);
}

TEST(DevicePriceTest, MemoryTiers) {
    EXPECT_EQ(DevicePriceDetector::PriceOfMemory(2900), DevicePrice::VeryLow);
    EXPECT_EQ(DevicePriceDetector::PriceOfMemory(3000), DevicePrice::Low);
    EXPECT_EQ(DevicePriceDetector::PriceOfMemory(4999), DevicePrice::Medium);
    EXPECT_EQ(DevicePriceDetector::PriceOfMemory(7999), DevicePrice::High);
    EXPECT_EQ(DevicePriceDetector::PriceOfMemory(8000), DevicePrice::SuperHigh);
}

TEST_F(AdaptiveTest, FpsDetecterMeasuresAnAverageAndGoesIdle) {
    FpsDetecter* detecter = FpsDetecter::Instance();
    Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FALSE(detecter->enabled());
    std::vector<int16_t> results;
    detecter->Detect(1.0f, [&](int16_t a) { results.push_back(a); });
    Engine::Get().StepFrames(29, 1.0f / 30.0f);  // not yet past the length
    EXPECT_TRUE(results.empty());
    Engine::Get().StepFrames(3, 1.0f / 30.0f);
    EXPECT_EQ(results, (std::vector<int16_t>{30}));
    EXPECT_FALSE(detecter->enabled());
}

TEST_F(AdaptiveTest, ZeroLengthFramesDoNotOverflowTheFigures) {
    FpsDetecter* detecter = FpsDetecter::Instance();
    std::vector<int16_t> results;
    detecter->Detect(0.5f, [&](int16_t a) { results.push_back(a); });
    Engine::Get().StepFrames(5, 0.0f);
    Engine::Get().StepFrames(5, 1e-7f);  // 10 000 000 frames per second: clamped
    EXPECT_GE(detecter->CurrentFPS(), 0);
    EXPECT_GE(detecter->Average().AverageFPS(), 0);
    Engine::Get().StepFrames(40, 1.0f / 60.0f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0], 0);
}

TEST_F(AdaptiveTest, WatchCountsOnlyAveragesInsideItsBand) {
    FpsDetecter* detecter = FpsDetecter::Instance();
    int fired = 0;
    // Fill the ring at 60, then watch with the 60 Hz threshold (52, lower bound 24).
    detecter->Detect(0.5f, [](int16_t) {});
    Engine::Get().StepFrames(45, 1.0f / 60.0f);
    detecter->DetectMinFps(52.0f, [&](int16_t) { ++fired; });
    Engine::Get().StepFrames(200, 1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    detecter->StopDetectMinFps();
    // Very slow frames: an average of 20 lies below the band and is not counted.
    detecter->Detect(0.5f, [](int16_t) {});
    Engine::Get().StepFrames(60, 1.0f / 20.0f);
    detecter->DetectMinFps(52.0f, [&](int16_t) { ++fired; });
    Engine::Get().StepFrames(200, 1.0f / 20.0f);
    EXPECT_EQ(fired, 0);
    // At 40 the average climbs into the band (above 24 from the 12th frame on); the watch
    // fires on the 11th counted frame, not before.
    Engine::Get().StepFrames(21, 1.0f / 40.0f);
    EXPECT_EQ(fired, 0);
    Engine::Get().StepFrames(1, 1.0f / 40.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(detecter->IsWatching());
}

TEST_F(AdaptiveTest, ProbeDecisions) {
    struct Case {
        float firstFrame;  // frame length during the 1 s check
        int hz;
        int targetFrameRate;
        int actionPhaseFps;
        std::vector<bool> messages;
    };
    const std::vector<Case> cases = {
        {1.0f / 39.0f, 60, 60, 60, {}},      // slow device: held at 60 without anti-aliasing
        {1.0f / 57.0f, 60, 60, -1, {}},      // display rate, not close enough for anti-aliasing
        {1.0f / 59.0f, 60, 60, -1, {true}},  // close: anti-aliasing on for the 2 s check
    };
    for (const Case& c : cases) {
        Reset();
        Screen::SetRefreshRate(c.hz);
        std::vector<bool> messages;
        engine::Messenger::AddListener(InGameMessageType::ENABLE_ANTIALIAS,
                                       [&](const std::any& p) { messages.push_back(engine::PayloadOr<bool>(p)); });
        auto* probe = engine::GameObject::Create("Play")->AddComponent<AdaptiveFps>();
        probe->Trigger_WaitingForStartGame();
        EXPECT_EQ(GameStaticObj::ActionPhaseFPS, 0);
        Engine::Get().StepSeconds(1.1f, c.firstFrame);
        EXPECT_EQ(engine::AppControl::targetFrameRate(), c.targetFrameRate);
        EXPECT_EQ(GameStaticObj::ActionPhaseFPS, c.actionPhaseFps);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(AdaptiveTest, ProbeTurnsAntiAliasingOffWhenThe2SecondCheckFailsOrTheWatchFires) {
    std::vector<bool> messages;
    engine::Messenger::AddListener(InGameMessageType::ENABLE_ANTIALIAS,
                                   [&](const std::any& p) { messages.push_back(engine::PayloadOr<bool>(p)); });
    auto* probe = engine::GameObject::Create("Play")->AddComponent<AdaptiveFps>();
    probe->Trigger_WaitingForStartGame();
    Engine::Get().StepSeconds(1.1f, 1.0f / 60.0f);
    EXPECT_EQ(GameStaticObj::ANTIALIAS_LEVEL, 4);
    Engine::Get().StepSeconds(2.1f, 1.0f / 60.0f);  // the check passes: the watch runs
    EXPECT_TRUE(FpsDetecter::Instance()->IsWatching());
    EXPECT_EQ(messages, (std::vector<bool>{true}));
    Engine::Get().StepSeconds(3.0f, 1.0f / 40.0f);
    EXPECT_EQ(messages, (std::vector<bool>{true, false}));
    EXPECT_EQ(GameStaticObj::ANTIALIAS_LEVEL, 1);
    EXPECT_FALSE(FpsDetecter::Instance()->IsWatching());

    // The 2 s check itself failing.
    messages.clear();
    probe->Trigger_WaitingForStartGame();
    Engine::Get().StepSeconds(1.1f, 1.0f / 60.0f);
    Engine::Get().StepSeconds(2.1f, 1.0f / 50.0f);
    EXPECT_EQ(messages, (std::vector<bool>{true, false}));
    EXPECT_FALSE(FpsDetecter::Instance()->IsWatching());
}

TEST_F(AdaptiveTest, ProbeDestroyedMidMeasurementIsCancelled) {
    auto* probe = engine::GameObject::Create("Play")->AddComponent<AdaptiveFps>();
    probe->Trigger_WaitingForStartGame();
    Engine::Get().StepSeconds(0.5f, 1.0f / 60.0f);
    engine::Object::Destroy(probe->gameObject());
    Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FALSE(FpsDetecter::Instance()->IsDetecting());
    Engine::Get().StepSeconds(2.0f, 1.0f / 60.0f);
    EXPECT_EQ(GameStaticObj::ActionPhaseFPS, 0);  // no result reached the gone probe
    EXPECT_FALSE(FpsDetecter::Instance()->enabled());
}

TEST_F(AdaptiveTest, AndroidLimitsThePixelDensity) {
    struct Case {
        int memory;
        float dpi;
        int width, height;
        int apiLevel;
        int expectedDpi;
        int expectedWidth, expectedHeight;
    };
    const std::vector<Case> cases = {
        {4500, 420.0f, 1080, 2400, 34, 300, 772, 1715},
        {3500, 320.0f, 720, 1600, 33, 240, 540, 1200},
        {3500, 320.0f, 720, 1600, 35, 256, 576, 1280},
        {9000, 240.0f, 720, 1280, 34, 192, 576, 1024},
    };
    for (const Case& c : cases) {
        Reset();
        SetScreen(c.width, c.height, c.dpi);
        engine::Device::SetSystemMemorySize(c.memory);
        engine::Device::SetAndroidApiLevel(c.apiLevel);
        engine::GameObject::Create("Settings")->AddComponent<AdaptiveSettings>();
        EXPECT_EQ(AdaptiveSettings::CurrentDpi(), c.expectedDpi) << c.dpi << " api " << c.apiLevel;
        EXPECT_EQ(Screen::width(), c.expectedWidth);
        EXPECT_EQ(Screen::height(), c.expectedHeight);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 1);
    }
}

TEST_F(AdaptiveTest, TiersSetTheBackgroundPatternAndHeavyEffects) {
    struct Case {
        int memory;
        bool pattern;
        bool smooth;
        std::string effect;
    };
    for (const Case& c :
         {Case{4500, false, true, "x"}, Case{9000, true, true, "hold_fullRingsCenter"}, Case{3500, false, false, ""}}) {
        Reset();
        engine::Device::SetSystemMemorySize(c.memory);
        engine::GameObject::Create("Settings")->AddComponent<AdaptiveSettings>();
        EXPECT_EQ(GameStaticFlag::IsShowActionPhaseBackgroundPattern, c.pattern) << c.memory;
        EXPECT_EQ(GameStaticFlag::SMOOTH_DELTA_TIME, c.smooth) << c.memory;
        EXPECT_EQ(AdaptiveSettings::RemoveHeavyEffect("hold_fullRingsCenter", "x"), c.effect) << c.memory;
    }
    EXPECT_EQ(AdaptiveSettings::RemoveHeavyEffect("light", "x"), "");  // Low: no effect at all
}

TEST_F(AdaptiveTest, OtherPlatformsUseFourSamplesAndTheMessageFollowsTheFallbackLevel) {
    engine::Device::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<AdaptiveSettings>();
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
    EXPECT_EQ(GameStaticObj::ANTIALIAS_LEVEL, 4);
    EXPECT_EQ(AdaptiveSettings::CurrentDpi(), 0);
    GameStaticObj::ANTIALIAS_LEVEL = 1;
    settings->OnEnableAntialias(false);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 1);
    settings->OnEnableAntialias(true);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
    settings->OnEnableAntialias(std::any(42));  // not a flag: taken as off
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 1);
}

TEST_F(AdaptiveTest, CamerasFollowTheScreenRatio) {
    struct Case {
        int w, h;
        DeviceRatio ratio;
        float size;
        float fov;
    };
    for (const Case& c :
         {Case{1080, 2340, DeviceRatio::IphoneX, 5.0f, 60.0f}, Case{1080, 1920, DeviceRatio::FullHD, 4.35f, 39.8f},
          Case{1668, 2388, DeviceRatio::IpadPro, 4.0f, 37.0f}, Case{1536, 2048, DeviceRatio::Ipad, 4.0f, 37.0f}}) {
        Reset();
        SetScreen(c.w, c.h, 420.0f);
        auto* lane = engine::GameObject::Create("Lane")->AddComponent<engine::Camera>();
        auto* scenery = engine::GameObject::Create("Scenery")->AddComponent<engine::Camera>();
        auto* holder = engine::GameObject::Create("Ratio");
        holder->SetActive(false);
        auto* ratio = holder->AddComponent<AdaptiveRationOfActionPlay>();
        ratio->_cameraOf2DLane = lane;
        ratio->_cameraOf3Ds = {scenery};
        holder->SetActive(true);
        EXPECT_EQ(AdaptiveRationOfActionPlay::DeviceRatio, c.ratio) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(lane->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(scenery->fieldOfView, c.fov);
    }
}

}  // namespace

// The audio latency probe's current value, a probe run on the virtual clock, the player's
// stored setting, and the calibration view's clamp and base-line mapping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "gameplay/latency/SyncAudioView.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class AudioLatencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::StoredSettings::DeleteKey(LatencyDetectorAIv2::USER_LATENCY_KEY);
    }
    void TearDown() override {
        engine::StoredSettings::DeleteKey(LatencyDetectorAIv2::USER_LATENCY_KEY);
        engine::Engine::Get().Reset();
    }

    // The stored setting lives in a folder of the test's own, not in the user's.
    engine::ScopedWritableFolder folder;
};

TEST_F(AudioLatencyTest, CurrentLatencyIsNothingThenTheLatestThenTheMean) {
    struct Case {
        std::vector<float> samples;
        float average;
        float expected;
    };
    const std::vector<Case> cases{
        {{}, -1.0f, 0.0f},
        {{0.02f, 0.04f, 0.03f}, -1.0f, 0.03f},
        {{0.02f, 0.04f, 0.03f, 0.05f, 0.06f}, 0.04f, 0.04f},
        // Five samples, average not taken yet: the latest.
        {{0.02f, 0.04f, 0.03f, 0.05f, 0.06f}, -1.0f, 0.06f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        LatencyDetectorAIv2::latencySamples = cases[i].samples;
        LatencyDetectorAIv2::averageLatency = cases[i].average;
        EXPECT_FLOAT_EQ(LatencyDetectorAIv2::GetCurrentLatencyInSecond(), cases[i].expected) << i;
    }
}

TEST_F(AudioLatencyTest, AProbeTimesFiveBeepsWithoutItsOwnScheduleDelayAndASecondAveragesWithIt) {
    LatencyDetectorAIv2::Clock = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
    LatencyDetectorAIv2* probe = LatencyDetectorAIv2::Spawn();
    engine::Engine::Get().StepSeconds(0.5f, DT);
    EXPECT_EQ(probe->CurrentRun(), 0);
    engine::Engine::Get().StepSeconds(6.0f, DT);
    ASSERT_EQ(LatencyDetectorAIv2::latencySamples.size(), 5u);
    for (float s : LatencyDetectorAIv2::latencySamples) {
        // The headless mixer sounds a beep in the block of its scheduled start: what is left
        // after the 0.1 s schedule delay is at most about a frame.
        EXPECT_GE(s, 0.0f);
        EXPECT_LT(s, 0.05f);
    }
    EXPECT_GE(LatencyDetectorAIv2::averageLatency, 0.0f);
    EXPECT_EQ(engine::World::Get().FindObjectOfType<LatencyDetectorAIv2>(true), nullptr);

    // A second probe: its samples join the first five and the mean covers all ten.
    LatencyDetectorAIv2::latencySamples = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
    LatencyDetectorAIv2::Spawn();
    engine::Engine::Get().StepSeconds(6.5f, DT);
    ASSERT_EQ(LatencyDetectorAIv2::latencySamples.size(), 10u);
    float sum = 0;
    for (float s : LatencyDetectorAIv2::latencySamples) sum += s;
    EXPECT_NEAR(LatencyDetectorAIv2::averageLatency, sum / 10.0f, 1e-6f);
    EXPECT_GT(LatencyDetectorAIv2::averageLatency, 0.09f);
}

TEST_F(AudioLatencyTest, SilentBlocksChangeNothing) {
    LatencyDetectorAIv2* probe = LatencyDetectorAIv2::Spawn();
    const float silent[8] = {0, 0.0005f, -0.0009f, 0, 0, 0, 0, 0};
    probe->OnAudioBlock(silent, 4, 2);
    engine::Engine::Get().StepFrame(DT);
    EXPECT_TRUE(LatencyDetectorAIv2::latencySamples.empty());
}

TEST_F(AudioLatencyTest, UserSettingDefaultsTo30AndAStoredZeroIsReadEveryTime) {
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 30);
    LatencyDetectorAIv2::SetUserLatencyInMilliseconds(120);
    EXPECT_EQ(engine::StoredSettings::GetInt(LatencyDetectorAIv2::USER_LATENCY_KEY), 120);
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 120);
    LatencyDetectorAIv2::SetUserLatencyInMilliseconds(0);
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 0);
    engine::StoredSettings::SetInt(LatencyDetectorAIv2::USER_LATENCY_KEY, 40);
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 40);
}

TEST_F(AudioLatencyTest, CalibrationClampsItsValueAndMapsTheBaseLine) {
    struct Case {
        int value;
        float y;
    };
    for (const Case& c : {Case{30, -183}, Case{750, -544}, Case{-50, -143}, Case{0, -168}, Case{100, -218}})
        EXPECT_FLOAT_EQ(SyncAudioView::BaseLineY(c.value), c.y) << c.value;

    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Sync");
    auto* view = go->AddComponent<SyncAudioView>();
    view->_baseLine = engine::AsRectTransform(
        engine::GameObject::CreateWith<engine::RectTransform>("Base", go->transform())->transform());
    view->_textDelayValue = go->AddComponent<engine::Label>();
    auto* input = go->AddComponent<SyncAudioInput>();
    view->_input = input;
    int done = -1000, clicks = 0;
    view->_playClick = [&] { ++clicks; };
    LatencyDetectorAIv2::SetUserLatencyInMilliseconds(730);
    view->Setup({[&](int v) { done = v; }});
    EXPECT_EQ(view->_textDelayValue.get()->text(), "730");
    for (int i = 0; i < 5; ++i) view->OnTouchDown();
    EXPECT_EQ(view->CurrentDelayValue(), 750);
    EXPECT_FLOAT_EQ(view->_baseLine->anchoredPosition().y, -544.0f);
    for (int i = 0; i < 100; ++i) view->OnTouchUp();
    EXPECT_EQ(view->CurrentDelayValue(), -50);
    view->OnTouchReset();
    EXPECT_EQ(view->CurrentDelayValue(), 30);
    EXPECT_EQ(clicks, 106);
    view->OnTouchDone();
    EXPECT_EQ(done, 30);
    // The setting is stored by the dialog that confirms, not by the view.
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 730);
}

}  // namespace

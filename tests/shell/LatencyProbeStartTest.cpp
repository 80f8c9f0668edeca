// The app's start of the audio latency probe: one probe per run, none once the run has its
// measurement.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "shell/scenes/ShellApp.h"

namespace {

class LatencyProbeStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static size_t Probes() { return engine::World::Get().FindObjectsOfType<LatencyDetectorAIv2>().size(); }
};

TEST_F(LatencyProbeStartTest, OneProbePerRunAndNoneOnceMeasured) {
    struct Case {
        int samples;
        size_t probes;
    };
    // Three samples still start a probe and five do not, so the measurement counts as done at some
    // number above three and no higher than five.
    for (const Case c : {Case{0, 1}, Case{3, 1}, Case{5, 0}}) {
        SCOPED_TRACE(c.samples);
        // latencySamples is static and keeps its values from case to case until this reset empties
        // it.
        engine::Engine::Get().Reset();
        EXPECT_TRUE(LatencyDetectorAIv2::latencySamples.empty()) << "a new run starts without samples";
        LatencyDetectorAIv2::latencySamples.assign(static_cast<size_t>(c.samples), 0.02f);
        ShellApp::StartLatencyProbe();
        // The repeated start must add nothing: with 0 or 3 samples one probe is found below, not
        // two.
        ShellApp::StartLatencyProbe();
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
        EXPECT_EQ(Probes(), c.probes);
    }
}

}  // namespace

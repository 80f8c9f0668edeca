/*
 * Plays clips generated in memory through AudioSource and checks clip position, playing state or
 * mixed samples against numbers worked out from the 48 kHz output rate. A test makes a source,
 * starts it, then calls StepFrame, which moves game time and the mixer on together; Play shows in
 * isPlaying at once, but the position moves only with a step. The engine, mixer and listener are
 * shared by the whole process, so the fixture resets the engine around every test, and loops over
 * cases reset it again. Samples reach `mixed` only in tests that call RecordOutput before
 * stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using namespace testing_audio;
// Literal frame counts below, such as 4800 for 0.1 s, hold only while this rate is 48000.
constexpr int kRate = AudioMixer::kSampleRate;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override {
        // The tap's lambda holds `this`, so it has to come off before the fixture and its `mixed`
        // vector are destroyed.
        if (tapId) AudioListener::RemoveSampleTap(tapId);
        Engine::Get().Reset();
    }
    // The component belongs to its game object, so the returned pointer is not for the caller to
    // delete. The clip may be null.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "source") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Records the mixed left channel; the mixer calls it on the main thread when headless.
    void RecordOutput() {
        // Samples arrive interleaved, so s[i * channels] is the first channel of frame i.
        tapId = AudioListener::AddSampleTap([this](const float* s, int frames, int channels) {
            for (int i = 0; i < frames; ++i) mixed.push_back(s[i * channels]);
        });
    }
    // Zero means no tap was added, and TearDown then has nothing to remove.
    int tapId = 0;
    std::vector<float> mixed;
    LogCapture log;
};

TEST_F(AudioSourceTest, HeadlessPositionAdvancesByExactlyTheSteppedTime) {
    // Frame lengths that do not divide a second, so a per-frame rounding would drift.
    struct Case {
        float frame;
        int frames;
        int clipRate;
    };
    for (Case c : {Case{1.0f / 60, 600, 48000}, Case{0.013f, 700, 48000}, Case{1.0f / 144, 1000, 44100},
                   Case{0.021f, 333, 22050}}) {
        // Line the DSP clock up with `start`: the check after the loop compares dspTime() with the
        // time elapsed in this case alone.
        Engine::Get().Reset();
        // Twenty seconds outlast the longest run (600 frames of 1/60 s, 10 s), so the clip never
        // ends and the position never rewinds.
        auto* s = MakeSource(ToneClip("tone", 20.0f, 440.0, c.clipRate));
        s->Play();
        double start = Time::unscaledTimeAsDouble();
        for (int i = 0; i < c.frames; ++i) {
            Engine::Get().StepFrame(c.frame);
            double elapsed = Time::unscaledTimeAsDouble() - start;
            // Output frames mixed so far, and the clip frames they cover at the clip's rate.
            int64_t outFrames = std::llround(elapsed * kRate);
            // Multiply before dividing, and round down to a whole clip frame. One 0.021 s step
            // gives 1008 output frames; at 22050 Hz that is 463.05, so 463.
            int64_t expected = outFrames * c.clipRate / kRate;
            ASSERT_EQ(s->timeSamples(), expected) << "frame " << i << " of " << c.frame;
            // The position is a whole number of clip frames, so it may lag the clock by up to one
            // of them.
            ASSERT_NEAR(s->time(), elapsed, 1.0 / c.clipRate + 1e-6) << "frame " << i;
        }
        EXPECT_NEAR(AudioSettings::dspTime(), Time::unscaledTimeAsDouble() - start, 1.0 / kRate);
    }
}

TEST_F(AudioSourceTest, PlaysAGeneratedToneIntoTheMix) {
    RecordOutput();
    auto* s = MakeSource(ToneClip("tone", 1.0f, 1000.0, kRate, 1, 0.5f));
    s->SetVolume(0.5f);
    s->Play();
    Engine::Get().StepFrame(0.1f);
    ASSERT_EQ(mixed.size(), 4800u);
    // Clip amplitude 0.5 times source volume 0.5 gives the peak of 0.25.
    auto expected = Sine(4800, 1, kRate, 1000.0, 0.25f);
    for (size_t i = 0; i < mixed.size(); ++i) ASSERT_NEAR(mixed[i], expected[i], 1e-6f) << i;
}

TEST_F(AudioSourceTest, IsPlayingFollowsPlayPauseUnPauseStopAndTheClipEnd) {
    auto* s = MakeSource(ConstantClip("c", kRate / 2, 0.1f));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());  // before any audio was mixed
    Engine::Get().StepFrame(0.1f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Engine::Get().StepFrame(0.1f);
    EXPECT_EQ(s->timeSamples(), 4800);  // paused time does not count
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Engine::Get().StepFrame(0.1f);
    EXPECT_EQ(s->timeSamples(), 9600);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 0);
    s->Play();
    Engine::Get().StepFrames(6, 0.1f);  // 0.6 s of a 0.5 s clip
    EXPECT_FALSE(s->isPlaying());
    // Running off the end rewinds to 0, just as Stop does, instead of leaving the position at the
    // clip's length.
    EXPECT_EQ(s->timeSamples(), 0);
}

TEST_F(AudioSourceTest, PlayResumesFromASetPositionAndRestartsAPlayingSource) {
    auto* s = MakeSource(ConstantClip("c", kRate * 4, 0.1f));
    s->SetTime(1.5f);
    EXPECT_FLOAT_EQ(s->time(), 1.5f);
    s->Play();
    Engine::Get().StepFrame(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 1.75f);
    s->Pause();
    s->SetTimeSamples(kRate * 3);  // a seek while paused, as the continue flow does
    s->Play();
    Engine::Get().StepFrame(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 3.25f);
    s->Play();  // already playing: from the start again
    Engine::Get().StepFrame(0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, TheClockReadAgainAfterAnyChangeGivesTheChangedPosition) {
    // time() keeps its answer while no voice changed: each change between two reads must show.
    // The source is at 4800 frames (0.1 s) of a one-second clip when each case starts.
    struct Case {
        const char* change;
        std::function<int64_t(AudioSource&, AudioSource&)> apply;  // returns the expected frame
    };
    // Steps one frame and returns how far the mixer's clock really moved, about 480 frames for
    // 0.01 s. Measuring it keeps rounding of the frame length out of the expected values.
    const auto dspStep = [] {
        const int64_t before = AudioMixer::Get().dspFrame();
        Engine::Get().StepFrame(0.01f);
        return AudioMixer::Get().dspFrame() - before;
    };
    const std::vector<Case> cases = {
        {"nothing", [](AudioSource&, AudioSource&) { return int64_t{4800}; }},
        {"a frame", [&](AudioSource&, AudioSource&) { return 4800 + dspStep(); }},
        {"a seek",
         [](AudioSource& s, AudioSource&) {
             s.SetTime(0.25f);
             return int64_t{12000};
         }},
        {"stop",
         [](AudioSource& s, AudioSource&) {
             s.Stop();
             return int64_t{0};
         }},
        {"paused, then a frame",
         [&](AudioSource& s, AudioSource&) {
             s.Pause();
             dspStep();
             return int64_t{4800};
         }},
        {"another source seeks and plays on",
         [&](AudioSource&, AudioSource& other) {
             // The change is to another voice; this source's position must still follow the step
             // and not pick up the other's seek.
             other.SetTime(0.5f);
             return 4800 + dspStep();
         }},
        {"a new clip",
         [](AudioSource& s, AudioSource&) {
             s.SetClip(ConstantClip("b", kRate, 0.2f));
             return int64_t{0};
         }},
        {"switched off",
         [](AudioSource& s, AudioSource&) {
             s.SetEnabled(false);
             return int64_t{0};
         }},
        {"the clip ends in a frame",
         [&](AudioSource& s, AudioSource&) {
             // 0.995 s is frame 47760, so 240 frames are left and a step of about 480 runs past
             // the end.
             s.SetTime(0.995f);
             dspStep();
             return int64_t{0};
         }},
        {"a loop wraps in a frame",
         [&](AudioSource& s, AudioSource&) {
             s.SetLoop(true);
             s.SetTime(0.995f);
             // With a step of 480 this is 47760 + 480 - 48000 = 240 frames into the next round.
             return 47760 + dspStep() - kRate;
         }},
        {"a one-shot on top, then a frame",
         [&](AudioSource& s, AudioSource&) {
             // The 100-frame hit starts and ends within the step, and must not disturb the
             // position of the clip under it.
             s.PlayOneShot(ConstantClip("hit", 100, 0.3f));
             return 4800 + dspStep();
         }},
    };
    for (const Case& c : cases) {
        Engine::Get().Reset();
        auto* s = MakeSource(ConstantClip("a", kRate, 0.1f));
        auto* other = MakeSource(ConstantClip("o", kRate, 0.1f), "other");
        other->Play();
        s->Play();
        Engine::Get().StepFrames(3, 0.01f);
        // Three steps alone would leave the source near frame 1440; the seek puts it on exactly
        // 4800 while it plays on.
        s->SetTime(0.1f);
        // This read matters beyond its check: it makes time() hold an answer before the change, so
        // that a stale one would show below.
        ASSERT_EQ(s->time(), static_cast<float>(4800.0 / kRate)) << c.change;
        const int64_t expected = c.apply(*s, *other);
        // time() is read before timeSamples() so that it is the first to meet the change. The
        // expected value goes through the same double division and float cast, which allows exact
        // equality.
        EXPECT_EQ(s->time(), static_cast<float>(static_cast<double>(expected) / kRate)) << c.change;
        EXPECT_EQ(s->timeSamples(), expected) << c.change;
        EXPECT_EQ(s->time(), static_cast<float>(static_cast<double>(expected) / kRate)) << c.change << ", read again";
    }
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    auto* s = MakeSource(ConstantClip("c", 1000, 0.1f));
    s->SetLoop(true);
    s->Play();
    // 2500 frames through a 1000-frame clip wrap twice and stop at 500, so one step may cross the
    // end more than once.
    Engine::Get().StepFrame(2500.0f / kRate);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 500);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndRewinds) {
    auto* s = MakeSource(ConstantClip("a", kRate, 0.1f));
    s->Play();
    Engine::Get().StepFrame(0.1f);
    s->SetClip(ConstantClip("b", kRate, 0.2f));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->timeSamples(), 0);
    EXPECT_EQ(s->clip()->name(), "b");
}

TEST_F(AudioSourceTest, PlayScheduledStartsOnTheExactDspFrame) {
    RecordOutput();
    auto* s = MakeSource(ConstantClip("beep", kRate, 0.5f));
    Engine::Get().StepFrame(0.05f);
    double start = AudioSettings::dspTime() + 0.1;  // 0.15 s: inside the ninth 1/60 s frame
    s->PlayScheduled(start);
    EXPECT_TRUE(s->isPlaying());
    // Drops what was recorded before scheduling, so that index 0 is the DSP frame at which
    // PlayScheduled was called and the sound is due at index 4800.
    mixed.clear();
    Engine::Get().StepFrames(12, 1.0f / 60);
    auto startFrame = static_cast<size_t>(std::llround(0.1 * kRate));
    ASSERT_GT(mixed.size(), startFrame);
    EXPECT_EQ(mixed[startFrame - 1], 0.0f);
    EXPECT_EQ(mixed[startFrame], 0.5f);
    double played = AudioSettings::dspTime() - start;
    EXPECT_EQ(s->timeSamples(), std::llround(played * kRate));
}

TEST_F(AudioSourceTest, ScheduledTimeInThePastStartsAtOnce) {
    auto* s = MakeSource(ConstantClip("beep", kRate, 0.5f));
    Engine::Get().StepFrame(0.5f);
    // The time is absolute on the DSP clock, which already stands at 0.5 s. The clip still starts
    // at its first frame: 4800 frames after a 0.1 s step, with nothing skipped for being late.
    s->PlayScheduled(0.1);
    Engine::Get().StepFrame(0.1f);
    EXPECT_EQ(s->timeSamples(), 4800);
}

TEST_F(AudioSourceTest, SourcesSumAndEachTapSeesOnlyItsOwnSource) {
    RecordOutput();
    auto* a = MakeSource(ConstantClip("a", kRate, 0.25f), "a");
    auto* b = MakeSource(ConstantClip("b", kRate, 0.5f, 2), "b");
    std::vector<float> heardByA;
    a->SetSampleTap([&](const float* s, int frames, int channels) {
        for (int i = 0; i < frames * channels; ++i) heardByA.push_back(s[i]);
    });
    b->SetVolume(0.5f);
    a->Play();
    b->Play();
    Engine::Get().StepFrame(0.01f);
    ASSERT_EQ(mixed.size(), 480u);
    for (float v : mixed) ASSERT_FLOAT_EQ(v, 0.5f);  // 0.25 + 0.5 × 0.5
    ASSERT_EQ(heardByA.size(), 960u);                // stereo: the mono clip on both sides
    for (float v : heardByA) ASSERT_FLOAT_EQ(v, 0.25f);
    // An empty function takes the tap off. It refers to the local `heardByA`, so it must not
    // outlive this test.
    a->SetSampleTap({});
    heardByA.clear();
    Engine::Get().StepFrame(0.01f);
    EXPECT_TRUE(heardByA.empty());
}

TEST_F(AudioSourceTest, OtherRatesAreResampledByLinearInterpolation) {
    RecordOutput();
    // A 24 kHz ramp: every second output frame falls halfway between two clip frames.
    auto clip = AudioClip::Create("ramp", 100, 1, 24000);
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[i] = i * 0.01f;
    clip->SetData(ramp, 0);
    auto* s = MakeSource(clip);
    s->Play();
    Engine::Get().StepFrame(100.0f / kRate);
    ASSERT_EQ(mixed.size(), 100u);
    // Output frame i reads clip position i / 2. Frame 3 falls at 1.5, between 0.01 and 0.02, and
    // gives 0.015, which is 3 × 0.005.
    for (int i = 0; i < 100; ++i) ASSERT_NEAR(mixed[i], i * 0.005f, 1e-5f) << i;
    EXPECT_EQ(s->timeSamples(), 50);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    RecordOutput();
    auto* s = MakeSource(ConstantClip("music", kRate, 0.1f));
    s->SetVolume(0.5f);
    s->Play();
    // The one-shot's own scale multiplies with the source volume: 0.4 × 0.5 × 0.5 = 0.1, on top of
    // the clip's 0.1 × 0.5 = 0.05. Its 480 frames end halfway through the 960-frame step.
    s->PlayOneShot(ConstantClip("click", 480, 0.4f), 0.5f);
    Engine::Get().StepFrame(0.02f);
    ASSERT_EQ(mixed.size(), 960u);
    EXPECT_FLOAT_EQ(mixed[0], 0.05f + 0.1f);
    EXPECT_FLOAT_EQ(mixed[479], 0.05f + 0.1f);
    EXPECT_FLOAT_EQ(mixed[480], 0.05f);
    // Silences the clip first, so that isPlaying below can only come from the one-shot.
    s->Stop();
    s->PlayOneShot(ConstantClip("click", 480, 0.4f));
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts as playing
    Engine::Get().StepFrame(0.02f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot without a loaded clip"));
}

TEST_F(AudioSourceTest, PlayOnAwakeIsOffByDefaultAndPlaysOnEnableWhenSet) {
    auto* s = MakeSource(ConstantClip("c", kRate, 0.1f));
    EXPECT_FALSE(s->playOnAwake());
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->SetPlayOnAwake(true);
    // Setting the flag does not start an active source here; going inactive and active again
    // brings the enable that reads it.
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);  // disabling stops it
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndFreesItsVoice) {
    RecordOutput();
    auto clip = ConstantClip("c", kRate, 0.3f);
    auto* s = MakeSource(clip);
    s->Play();
    Engine::Get().StepFrame(0.01f);
    Object::Destroy(s->gameObject());
    Engine::Get().StepFrame(0.01f);  // destroyed at the end of this frame
    // Keeps only the step after the destruction, since the earlier ones were mixed while the
    // source still lived.
    mixed.clear();
    Engine::Get().StepFrame(0.01f);
    for (float v : mixed) ASSERT_EQ(v, 0.0f);
    // Both the source and its voice must have let go of the clip; a reference left in the mixer
    // would make this 2.
    EXPECT_EQ(clip.use_count(), 1);  // only the test holds it now
}

TEST_F(AudioSourceTest, PlayWithoutUsableClipDoesNothing) {
    auto* s = MakeSource(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // With no clip there is nothing to seek in, so the position stays 0 rather than being kept for
    // a later clip.
    s->SetTime(3.0f);
    EXPECT_EQ(s->time(), 0.0f);
}

}  // namespace
}  // namespace engine

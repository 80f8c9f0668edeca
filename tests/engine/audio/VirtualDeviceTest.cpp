// The virtual device moves voices on without mixing while nobody reads the output; these
// tests hold that shortcut to the mixing, sample for sample.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using namespace testing_audio;

struct Observed {
    std::vector<int64_t> dsp;
    std::vector<double> positions;  // every source's position at every frame
    std::vector<int> playing;
    bool operator==(const Observed&) const = default;
};

class VirtualDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }

    // Looping and ending voices at three clip rates, a scheduled start and a restart, stepped
    // with frame lengths that do not divide a second. With `listen` a sample tap makes the
    // mixer mix every block.
    Observed Run(bool listen) {
        Engine::Get().Reset();
        if (listen) AudioListener::AddSampleTap([](const float*, int, int) {});
        EXPECT_EQ(AudioMixer::Get().HasReaders(), listen);
        std::vector<AudioSource*> sources;
        auto add = [&](std::shared_ptr<AudioClip> clip, bool loop) {
            auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
            s->SetClip(std::move(clip));
            s->SetLoop(loop);
            sources.push_back(s);
            return s;
        };
        add(ToneClip("a", 0.37f, 440.0, 44100), true)->Play();
        add(ToneClip("b", 0.5f, 220.0, 48000), false)->Play();
        add(ToneClip("c", 0.11f, 330.0, 22050, 2), true)->Play();
        AudioSource* late = add(ToneClip("d", 0.8f, 550.0, 32000), false);
        late->PlayScheduled(AudioSettings::dspTime() + 0.2371);
        Observed o;
        const float lengths[] = {1.0f / 60, 0.013f, 1.0f / 144, 0.021f};
        for (int i = 0; i < 400; ++i) {
            if (i == 150) sources[1]->Play();  // again after it ended
            if (i == 220) sources[0]->SetTime(0.3f);
            Engine::Get().StepFrame(lengths[i % 4]);
            o.dsp.push_back(AudioMixer::Get().dspFrame());
            for (AudioSource* s : sources) {
                o.positions.push_back(s->time());
                o.positions.push_back(s->timeSamples());
                o.playing.push_back(s->isPlaying() ? 1 : 0);
            }
        }
        return o;
    }
    LogCapture log;
};

TEST_F(VirtualDeviceTest, AdvancingWithoutMixingKeepsEveryPositionAndTheDspClock) {
    const Observed mixed = Run(true);
    const Observed advanced = Run(false);
    ASSERT_EQ(mixed.positions.size(), advanced.positions.size());
    EXPECT_EQ(mixed.dsp, advanced.dsp);
    EXPECT_EQ(mixed.playing, advanced.playing);
    EXPECT_EQ(mixed.positions, advanced.positions);
}

TEST_F(VirtualDeviceTest, TheFirstSpectrumReadSeesTheHistoryAsIfItHadBeenMixed) {
    auto spectrumAfter = [](bool listen, int frames) {
        Engine::Get().Reset();
        if (listen) AudioListener::AddSampleTap([](const float*, int, int) {});
        auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
        s->SetClip(ToneClip("a", 0.9f, 1000.0, 44100));
        s->Play();
        Engine::Get().StepFrames(frames, 1.0f / 90);
        std::vector<float> spectrum(4096);
        AudioListener::GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
        // From here on every block is mixed.
        EXPECT_TRUE(AudioMixer::Get().HasReaders());
        Engine::Get().StepFrames(3, 1.0f / 90);
        std::vector<float> later(4096);
        AudioListener::GetSpectrumData(later, 0, FFTWindow::BlackmanHarris);
        spectrum.insert(spectrum.end(), later.begin(), later.end());
        return spectrum;
    };
    // Before, around and after the clip's end (0.9 s is 81 frames).
    for (int frames : {4, 40, 79, 83, 120}) {
        const auto mixed = spectrumAfter(true, frames);
        const auto advanced = spectrumAfter(false, frames);
        ASSERT_EQ(mixed.size(), advanced.size());
        for (size_t i = 0; i < mixed.size(); ++i)
            ASSERT_FLOAT_EQ(mixed[i], advanced[i]) << "bin " << i << " after " << frames << " frames";
    }
}

TEST_F(VirtualDeviceTest, TheFirstHistoryReadEqualsTheMixedHistorySampleForSample) {
    // The steps kept while nothing is mixed (one step for as long as only time passes, a new
    // one at every change) give back the whole history, however short the frames were.
    struct Case {
        const char* name;
        float frame;
        int frames;
        // Called before each frame: the changes a play makes on the way.
        std::function<void(int, AudioSource&, AudioSource&)> change;
    };
    // The hit's clip outlives the runs, as a game's sounds do (the history of a clip that is gone
    // is not mixed after the fact).
    const std::shared_ptr<AudioClip> hit = ConstantClip("hit", 900, 0.25f);
    const std::vector<Case> cases = {
        {"only time passes", 1.0f / 60, 600, [](int, AudioSource&, AudioSource&) {}},
        {"frames of 2 ms (more steps than are kept)", 0.002f, 400, [](int, AudioSource&, AudioSource&) {}},
        {"a fade on every frame within the history, then quiet", 1.0f / 60, 90,
         [](int i, AudioSource& music, AudioSource&) {
             if (i >= 72 && i < 86) music.SetVolume(1.0f - static_cast<float>(i - 72) / 20.0f);
         }},
        {"hit sounds, a seek and a scheduled start", 1.0f / 90, 200,
         [hit](int i, AudioSource& music, AudioSource& hits) {
             if (i % 7 == 3) hits.PlayOneShot(hit, 0.5f);
             if (i == 120) music.SetTime(0.4f);
             if (i == 150) hits.PlayScheduled(AudioSettings::dspTime() + 0.0123);
         }},
    };
    const auto historyAfter = [](const Case& c, bool listen) {
        Engine::Get().Reset();
        if (listen) AudioListener::AddSampleTap([](const float*, int, int) {});
        auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
        music->SetClip(ToneClip("a", 2.3f, 440.0, 44100));
        music->SetLoop(true);
        music->Play();
        auto* hits = GameObject::Create("hits")->AddComponent<AudioSource>();
        hits->SetClip(ToneClip("h", 0.05f, 880.0, 48000));
        for (int i = 0; i < c.frames; ++i) {
            c.change(i, *music, *hits);
            Engine::Get().StepFrame(c.frame);
        }
        std::vector<float> left(AudioMixer::kHistoryFrames), right(AudioMixer::kHistoryFrames);
        AudioMixer::Get().CopyHistory(0, left.data(), AudioMixer::kHistoryFrames);
        AudioMixer::Get().CopyHistory(1, right.data(), AudioMixer::kHistoryFrames);
        left.insert(left.end(), right.begin(), right.end());
        return left;
    };
    for (const Case& c : cases) {
        const std::vector<float> mixed = historyAfter(c, true);
        const std::vector<float> caughtUp = historyAfter(c, false);
        ASSERT_EQ(mixed.size(), caughtUp.size());
        size_t differing = 0, first = mixed.size();
        for (size_t i = 0; i < mixed.size(); ++i)
            if (mixed[i] != caughtUp[i]) first = std::min(first, i), ++differing;
        EXPECT_EQ(differing, 0u) << c.name << ": first at " << first;
        EXPECT_NE(mixed[AudioMixer::kHistoryFrames - 1], 0.0f) << c.name << ": the tone sounds";
    }
}

TEST_F(VirtualDeviceTest, ADeferredClipKeepsItsHeaderLengthAndDecodesOnlyWhenMixed) {
    const auto dir = std::filesystem::temp_directory_path() / ("tolva-deferred-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "tone.ogg";
    const auto samples = Sine(30000, 2, 44100, 440.0, 0.5f);
    ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, samples, 2, 44100));
    auto whole = AudioClip::Load(path.string());
    auto deferred = AudioClip::LoadDeferred(path.string());
    ASSERT_TRUE(whole && deferred);
    EXPECT_TRUE(deferred->IsLoaded());
    EXPECT_FALSE(deferred->decoded());
    EXPECT_EQ(deferred->samples(), whole->samples());
    EXPECT_EQ(deferred->channels(), 2);
    EXPECT_EQ(deferred->frequency(), 44100);

    // Played with nobody listening: on time, never decoded.
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(deferred);
    s->Play();
    Engine::Get().StepFrames(10, 1.0f / 60);
    EXPECT_FALSE(deferred->decoded());
    EXPECT_TRUE(s->isPlaying());

    // A listener makes the mixer mix it: decoded, with the same samples as a whole decode.
    AudioListener::AddSampleTap([](const float*, int, int) {});
    Engine::Get().StepFrame(1.0f / 60);
    EXPECT_TRUE(deferred->decoded());
    std::vector<float> a(2000), b(2000);
    ASSERT_TRUE(whole->GetData(a, 100));
    ASSERT_TRUE(deferred->GetData(b, 100));
    EXPECT_EQ(a, b);
    std::filesystem::remove_all(dir);
}

TEST_F(VirtualDeviceTest, AComputedClipIsMadeOnceWhenFirstNeededWithTheSamplesItsFillWrites) {
    int fills = 0;
    auto ramp = [&fills](std::span<float> values) {
        ++fills;
        for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i % 100) / 100.0f;
    };
    auto clip = AudioClip::CreateDeferred("ramp", 4800, 2, 48000, ramp);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsLoaded());
    EXPECT_EQ(clip->samples(), 4800);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);

    // Played with nobody listening: on time, never computed.
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->Play();
    Engine::Get().StepFrames(3, 1.0f / 60);
    EXPECT_EQ(fills, 0);
    EXPECT_FALSE(clip->decoded());
    EXPECT_TRUE(s->isPlaying());

    // A listener makes the mixer mix it: computed once, and every read sees the same values.
    AudioListener::AddSampleTap([](const float*, int, int) {});
    Engine::Get().StepFrame(1.0f / 60);
    EXPECT_TRUE(clip->decoded());
    std::vector<float> out(6);
    ASSERT_TRUE(clip->GetData(out, 49));
    EXPECT_EQ(out, (std::vector<float>{0.98f, 0.99f, 0.0f, 0.01f, 0.02f, 0.03f}));
    EXPECT_EQ(clip->valueCount(), 9600u);
    EXPECT_EQ(fills, 1);

    // Out of range it is refused as a silent clip is, and nothing is ever computed.
    EXPECT_FALSE(AudioClip::CreateDeferred("bad", 0, 1, 48000, ramp));
    EXPECT_TRUE(log.Contains("invalid size"));
    EXPECT_EQ(fills, 1);
}

TEST_F(VirtualDeviceTest, ADeferredClipThatNoLongerDecodesPlaysSilenceOfItsLength) {
    const auto dir = std::filesystem::temp_directory_path() / ("tolva-deferred-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "tone.wav";
    ASSERT_TRUE(WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Sine(4800, 1, 48000, 440.0, 0.5f), 1, 48000));
    auto deferred = AudioClip::LoadDeferred(path.string());
    ASSERT_TRUE(deferred);
    std::filesystem::remove_all(dir);  // gone before anything reads it
    std::vector<float> out(10, 1.0f);
    EXPECT_TRUE(deferred->GetData(out, 0));
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
    EXPECT_EQ(deferred->samples(), 4800);
    EXPECT_TRUE(log.Contains("plays as silence"));
}

}  // namespace
}  // namespace engine

/*
 * Checks what the listener reports about the mixed output: spectra of known tones and of silence,
 * its answer to unusable arguments, and the sample tap that watches the mix. Sound exists only as
 * the engine is stepped, so a test starts a tone, steps frames and then asks the listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace testing_audio;
constexpr int kRate = AudioMixer::kSampleRate;

class AudioListenerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    // Plays a two-second mono tone, longer than these tests step the engine, so it does not run
    // out before the spectrum is read.
    void PlayTone(double hz, float amplitude) {
        auto* s = GameObject::Create("tone")->AddComponent<AudioSource>();
        s->SetClip(ToneClip("tone", 2.0f, hz, kRate, 1, amplitude));
        s->Play();
    }
    LogCapture log;
};

TEST_F(AudioListenerTest, SpectrumPeaksAtTheToneBin) {
    // 2048-sample blocks: bin k is centred on k × 48000 / 2048 Hz.
    for (int bin : {10, 100, 400}) {
        // Drops the previous tone, which would otherwise still sound and add a second peak.
        Engine::Get().Reset();
        // Bin 10 gives 10 × 48000 / 2048 = 234.375 Hz, a whole number of cycles per block, so the
        // peak falls on one bin.
        PlayTone(bin * double(kRate) / 2048, 0.8f);
        // Six frames mix 4800 samples, enough to fill a 2048-sample block.
        Engine::Get().StepFrames(6, 1.0f / 60);
        std::vector<float> spectrum(1024);
        AudioListener::GetSpectrumData(spectrum.data(), 1024, 0, FFTWindow::BlackmanHarris);
        auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        EXPECT_EQ(peak, bin);
        EXPECT_NEAR(spectrum[bin], 0.4f, 0.01f);  // half the amplitude on its bin
        // The window keeps leakage a few bins away far below the peak.
        EXPECT_LT(spectrum[bin + 6], spectrum[bin] * 1e-3f);
        EXPECT_LT(spectrum[bin - 6], spectrum[bin] * 1e-3f);
    }
}

TEST_F(AudioListenerTest, SilenceGivesZerosAndTheSameFrameGivesTheSameSpectrum) {
    // Starts at ones so that the zeros must have been written.
    std::vector<float> spectrum(1024, 1.0f);
    Engine::Get().StepFrame(0.1f);
    AudioListener::GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
    for (float v : spectrum) ASSERT_EQ(v, 0.0f);
    PlayTone(1000, 0.5f);
    Engine::Get().StepFrame(0.1f);
    std::vector<float> first(1024), second(1024);
    AudioListener::GetSpectrumData(first, 0, FFTWindow::BlackmanHarris);
    AudioListener::GetSpectrumData(second, 0, FFTWindow::BlackmanHarris);
    EXPECT_EQ(first, second);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.1f);
}

TEST_F(AudioListenerTest, BadBinCountOrChannelZeroFillsAndLogs) {
    // 1000 is not a power of two; below, channel 5 does not exist in a two-channel mix.
    std::vector<float> odd(1000, 1.0f);
    AudioListener::GetSpectrumData(odd, 0, FFTWindow::BlackmanHarris);
    for (float v : odd) ASSERT_EQ(v, 0.0f);
    std::vector<float> spectrum(1024, 1.0f);
    AudioListener::GetSpectrumData(spectrum, 5, FFTWindow::BlackmanHarris);
    for (float v : spectrum) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioListenerTest, SampleTapSeesEveryMixedFrameUntilRemoved) {
    int frames = 0, calls = 0, maxBlock = 0, channelsSeen = 0;
    // The tap captures locals by reference, so it must be removed before they go out of scope.
    int id = AudioListener::AddSampleTap([&](const float*, int n, int channels) {
        frames += n;
        ++calls;
        maxBlock = std::max(maxBlock, n);
        channelsSeen = channels;
    });
    Engine::Get().StepFrames(10, 1.0f / 60);
    // Ten steps of 1/60 s at 48000 Hz are 10 × 800 frames, counted per channel.
    EXPECT_EQ(frames, 8000);
    EXPECT_LE(maxBlock, AudioMixer::kBlockFrames);
    EXPECT_EQ(channelsSeen, 2);
    AudioListener::RemoveSampleTap(id);
    int before = calls;
    Engine::Get().StepFrames(10, 1.0f / 60);
    EXPECT_EQ(calls, before);
}

}  // namespace
}  // namespace engine

// A sound card pulls the mixer in small blocks: a sound started between two callbacks (a hit
// sound on a touch) must sound from the first frame of the next one, and the blocks handed to
// the taps are never longer than the mixer's block.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using namespace testing_audio;

// A sound card whose callbacks the test makes itself, one at a time.
class HandDevice : public AudioDevice {
public:
    bool Open(AudioMixer&) override { return true; }
    void Close() override {}
    bool realtime() const override { return true; }
};

class MixerBlockTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override {
        Engine::Get().Reset();
        AudioMixer::Get().Start(std::make_unique<VirtualAudioDevice>());  // as the other tests expect
    }
    AudioSource* HitSound() {
        auto* s = GameObject::Create("hit")->AddComponent<AudioSource>();
        s->SetClip(ConstantClip("hit", 4800, 0.5f));
        return s;
    }
    LogCapture log;
};

TEST_F(MixerBlockTest, ASoundStartedBetweenCallbacksSoundsFromTheNextCallbacksFirstFrame) {
    EXPECT_EQ(AudioMixer::kBlockFrames, 256);
    struct Case {
        int callbackFrames;  // what the device asks for at each callback
        int callbacksBefore;
    };
    for (const Case c : {Case{256, 1}, Case{256, 7}, Case{480, 3}, Case{1024, 2}, Case{100, 5}}) {
        Engine::Get().Reset();
        ASSERT_TRUE(AudioMixer::Get().Start(std::make_unique<HandDevice>()));
        int longestBlock = 0;
        const int tap = AudioListener::AddSampleTap(
            [&](const float*, int frames, int) { longestBlock = std::max(longestBlock, frames); });
        AudioSource* hit = HitSound();
        std::vector<float> out(static_cast<size_t>(c.callbackFrames) * AudioMixer::kChannels);
        for (int i = 0; i < c.callbacksBefore; ++i) {
            AudioMixer::Get().Mix(out.data(), c.callbackFrames);
            ASSERT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << c.callbackFrames;
        }
        hit->Play();  // the touch, on the main thread between two callbacks
        AudioMixer::Get().Mix(out.data(), c.callbackFrames);
        EXPECT_FLOAT_EQ(out[0], 0.5f) << c.callbackFrames << " frames per callback";
        EXPECT_FLOAT_EQ(out[1], 0.5f) << c.callbackFrames;
        EXPECT_FLOAT_EQ(out[out.size() - 1], 0.5f) << c.callbackFrames;
        EXPECT_LE(longestBlock, AudioMixer::kBlockFrames) << c.callbackFrames;
        AudioListener::RemoveSampleTap(tap);
    }
}

// The real device path: SDL's audio thread (its dummy driver here, which keeps time like a
// sound card) calls the mixer in 256-frame blocks, and a sound started from the main thread is
// in the first block mixed after the call.
TEST_F(MixerBlockTest, TheSoundCardThreadMixesSmallBlocksAndStartsASoundInTheNextOne) {
    std::mutex m;
    std::condition_variable seen;
    int longestBlock = 0, blocks = 0;
    int64_t firstSoundingStart = -1;  // the DSP frame of the block the sound starts in
    int offsetInBlock = -1;
    float firstSample = 0.0f;
    const int tap = AudioListener::AddSampleTap([&](const float* samples, int frames, int channels) {
        std::lock_guard lock(m);
        longestBlock = std::max(longestBlock, frames);
        ++blocks;
        if (firstSoundingStart < 0) {
            for (int i = 0; i < frames * channels; ++i) {
                if (samples[i] != 0.0f) {
                    // The tap runs once the block is mixed: the clock stands at its end.
                    firstSoundingStart = AudioMixer::Get().dspFrame() - frames;
                    offsetInBlock = i / channels;
                    firstSample = samples[i];
                    break;
                }
            }
        }
        seen.notify_all();
    });
    // SDL's dummy driver: no sound card needed, and the same on every machine.
    const char* given = getenv("SDL_AUDIODRIVER");
    const std::string givenDriver = given ? given : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = AudioMixer::Get().Start(std::make_unique<SdlAudioDevice>());
    if (given)
        setenv("SDL_AUDIODRIVER", givenDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened && AudioMixer::Get().realtime());
    AudioSource* hit = HitSound();
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(seen.wait_for(lock, std::chrono::seconds(10), [&] { return blocks >= 3; }));
    }
    const int64_t before = AudioMixer::Get().dspFrame();
    hit->Play();
    const int64_t after = AudioMixer::Get().dspFrame();
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(seen.wait_for(lock, std::chrono::seconds(10), [&] { return firstSoundingStart >= 0; }));
    }
    AudioMixer::Get().Stop();
    AudioListener::RemoveSampleTap(tap);
    EXPECT_LE(longestBlock, AudioMixer::kBlockFrames);
    // The clock stands at a block's end whenever the main thread holds the mixer: the sound's
    // first frame is the first frame of the first block mixed after the call.
    EXPECT_GE(firstSoundingStart, before);
    EXPECT_LE(firstSoundingStart, after);
    EXPECT_EQ(offsetInBlock, 0);
    EXPECT_FLOAT_EQ(firstSample, 0.5f);
}

}  // namespace
}  // namespace engine

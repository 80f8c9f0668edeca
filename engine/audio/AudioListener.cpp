/*
 * Serves spectrum queries from a per-frame cache over the mixer's output history, and passes
 * listener taps straight on to the mixer. The cache has no lock of its own.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct CachedSpectrum {
    std::unique_ptr<SpectrumAnalyzer> analyzer;
    std::vector<float> samples;
    std::vector<float> result;
    int64_t frame = -1;
};

using Key = std::tuple<int, int, int>;  // bins, channel, window

std::map<Key, CachedSpectrum>& Cache() {
    static std::map<Key, CachedSpectrum> cache;
    // survives Engine::Reset: its per-frame work and reset hook stay registered
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered once, since the cache outlives a reset; clearing it keeps a frame number
        // stored before the reset from being compared with one after it.
        Engine::Get().AddResetHook([] { cache.clear(); });
    }
    return cache;
}

}  // namespace

void AudioListener::GetSpectrumData(std::span<float> out, int channel, FFTWindow window) {
    const int bins = static_cast<int>(out.size());
    if (!SpectrumAnalyzer::ValidBinCount(bins) || channel < 0 || channel >= AudioMixer::kChannels) {
        static OnceFlag warned;
        if (warned.First()) {
            Log::Error("AudioListener.GetSpectrumData: " + std::to_string(bins) + " bins on channel " +
                       std::to_string(channel) + " (bins: a power of two from 64 to 8192; channel 0 or 1)");
        }
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    AudioMixer& mixer = AudioMixer::Get();
    CachedSpectrum& c = Cache()[Key{bins, channel, static_cast<int>(window)}];
    // A new entry holds -1, so its first request computes. The bin count is part of the key, so
    // buffers sized once stay right: 1024 bins keep 2048 samples.
    if (c.frame != Time::frameCount() || c.frame < 0) {
        if (!c.analyzer) {
            c.analyzer = std::make_unique<SpectrumAnalyzer>(bins);
            c.samples.assign(static_cast<size_t>(bins) * 2, 0.0f);
            c.result.assign(static_cast<size_t>(bins), 0.0f);
        }
        // The first read also makes the mixer count a reader, so a virtual device mixes real
        // blocks from then on instead of only advancing positions.
        mixer.CopyHistory(channel, c.samples.data(), bins * 2);
        c.analyzer->Compute(c.samples, window, c.result);
        c.frame = Time::frameCount();
    }
    std::copy(c.result.begin(), c.result.end(), out.begin());
}

// Gives 0 when every tap slot is taken; RemoveSampleTap ignores that id.
int AudioListener::AddSampleTap(AudioMixer::SampleTap tap) {
    return AudioMixer::Get().AddListenerTap(std::move(tap));
}

// Taps run under the lock that removal takes, so a call in flight on another thread finishes
// first.
void AudioListener::RemoveSampleTap(int id) {
    AudioMixer::Get().RemoveListenerTap(id);
}

}  // namespace engine

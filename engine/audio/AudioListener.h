#pragma once
// What the player hears: the mixed output. Its spectrum for visualisers, and a tap on the
// mixed samples for components that listen on the audio thread.
#include <span>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SpectrumAnalyzer.h"

namespace engine {

class AudioListener {
public:
    // Fills `out` (its size is the bin count: a power of two from 64 to 8192) with the
    // magnitude spectrum of the latest 2 × bins output samples of `channel`. Computed once
    // per frame for a given bin count, channel and window; later calls in the same frame
    // copy that result. A bad bin count or channel logs once and zero-fills.
    static void GetSpectrumData(std::span<float> out, int channel, FFTWindow window);
    static void GetSpectrumData(float* out, int bins, int channel, FFTWindow window) {
        GetSpectrumData(std::span<float>(out, static_cast<size_t>(bins > 0 ? bins : 0)), channel, window);
    }

    // `tap` gets every mixed block (interleaved stereo, 48 kHz) on the audio thread, or on the
    // main thread in a headless run. It must be quick and must not call the audio API; hand
    // results to the main thread with MainThreadQueue. Returns an id for RemoveSampleTap.
    static int AddSampleTap(AudioMixer::SampleTap tap);
    static void RemoveSampleTap(int id);
};

}  // namespace engine

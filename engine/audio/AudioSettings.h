#pragma once
// Output facts and the DSP clock.
namespace engine {

class AudioSettings {
public:
    // Seconds of audio the mixer has produced since it started: the clock that scheduled
    // starts (AudioSource::PlayScheduled) are given on. It moves in mixer blocks on a device
    // and by exactly the stepped time in a headless run.
    static double dspTime();
    static int outputSampleRate();
};

}  // namespace engine

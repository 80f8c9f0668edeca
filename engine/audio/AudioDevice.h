#pragma once
// Where the mixer's output goes, chosen once by the application host at start:
//
//   SdlAudioDevice      a sound card: SDL calls the mixer on its audio thread, ahead of time,
//                       asking for 256-frame buffers (the mixer's block); a device that keeps
//                       buffers of another size is followed, and the mixer splits them into
//                       blocks of at most 256 frames, so a sound started between two callbacks
//                       sounds from the first frame of the next one.
//   VirtualAudioDevice  no sound card: the frame loop pulls the mixer in its EarlyUpdate phase
//                       for exactly the time stepped, so a run on the virtual clock plays the
//                       timeline of a song sample for sample.
//
// With no device given the mixer uses a virtual one, so tests and tools never open a sound card.
#include <cstdint>

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts feeding `mixer`. False (and a log line) when the device cannot be opened.
    virtual bool Open(AudioMixer& mixer) = 0;
    // Stops feeding; waits for a callback in flight.
    virtual void Close() = 0;
    // True when a sound card plays the output on a thread of its own.
    virtual bool realtime() const = 0;
    // The frame loop's step (main thread, EarlyUpdate).
    virtual void Pull(AudioMixer& /*mixer*/) {}
    // The mixer's DSP clock went back to 0 (Engine::Reset).
    virtual void Restarted() {}
};

class VirtualAudioDevice : public AudioDevice {
public:
    bool Open(AudioMixer& mixer) override;
    void Close() override {}
    bool realtime() const override { return false; }
    // Mixes up to the frame clock's current time.
    void Pull(AudioMixer& mixer) override;
    void Restarted() override;

private:
    double base_ = 0;  // frame-clock time at DSP frame 0
};

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override { Close(); }
    bool Open(AudioMixer& mixer) override;
    void Close() override;
    bool realtime() const override { return true; }

private:
    static void Callback(void* user, uint8_t* stream, int len);
    uint32_t id_ = 0;
};

}  // namespace engine

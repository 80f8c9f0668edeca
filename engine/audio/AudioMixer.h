#pragma once
// The mixer: every playing voice summed into 48 kHz float stereo, in blocks of at most 512
// frames, on the audio thread of an SDL audio device. Without a device (headless runs, tests,
// TOLVA_HEADLESS, or no sound card) it is a virtual device that the frame loop pulls in its
// EarlyUpdate phase for exactly the time stepped, so a headless run plays the timeline of a
// song sample for sample.
//
// Sources (AudioSource) own voices; this header is the engine-side interface they and the
// listener use. Main thread and mixer share one mutex, held by the mixer for one callback
// (a few microseconds) and by the main thread for single field writes. The audio callback
// never allocates: voices, taps and buffers are fixed arrays.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace engine {

class AudioClip;

enum class VoiceState : uint8_t { Free, Stopped, Scheduled, Playing, Paused };

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBlockFrames = 512;
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaxListenerTaps = 16;
    static constexpr int kHistoryFrames = 16384;  // enough for an 8192-bin spectrum

    // Called on the audio thread (the main thread in headless runs) with interleaved samples.
    using SampleTap = std::function<void(const float* samples, int frames, int channels)>;

    static AudioMixer& Get();

    // Opens the device, or sets up the virtual one; later calls do nothing.
    void EnsureStarted();
    bool started() const { return started_; }
    bool usesDevice() const { return device_ != 0; }
    std::mutex& mutex() { return mutex_; }

    // The DSP clock: frames mixed since the mixer started, and the same in seconds.
    int64_t dspFrame() const { return dspFrame_.load(std::memory_order_acquire); }
    double dspTime() const { return static_cast<double>(dspFrame()) / kSampleRate; }

    // Voices, main thread. Positions are in clip frames.
    int AllocateVoice();  // -1 when every voice is taken (logged)
    void ReleaseVoice(int voice);
    void SetClip(int voice, const AudioClip* clip);  // stops the voice; null clears it
    // Starts from the voice's position, now (startDspFrame < 0) or at that DSP frame.
    void Start(int voice, int64_t startDspFrame = -1);
    void Pause(int voice);
    void Resume(int voice);
    void Stop(int voice);  // back to frame 0
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    void SetPosition(int voice, int64_t frame);
    void SetTap(int voice, const SampleTap* tap);  // the tap object must outlive the voice

    struct VoiceStatus {
        VoiceState state = VoiceState::Free;
        double position = 0;        // clip frames, smoothed between device callbacks
        int64_t exactPosition = 0;  // clip frames as last mixed
        uint32_t epoch = 0;         // changes whenever the main thread moves or restarts the voice
        bool looping = false;
        int clipFrames = 0;
    };
    VoiceStatus Status(int voice) const;

    // Listener taps: every mixed block, after all voices. Returns an id for RemoveListenerTap.
    int AddListenerTap(SampleTap tap);
    void RemoveListenerTap(int id);

    // The latest `frames` mixed samples of one output channel, oldest first.
    void CopyHistory(int channel, float* out, int frames) const;

    // Mixes `frames` frames of interleaved stereo into `out` (the device callback; public for
    // benchmarks). Takes the mutex.
    void Mix(float* out, int frames);
    // The virtual device's step: mixes up to the frame clock's current time.
    void PullVirtual();

    // Frees every voice and tap and closes the device (Engine::Reset).
    void Reset();

private:
    struct Voice {
        VoiceState state = VoiceState::Free;
        const float* data = nullptr;
        int frames = 0;
        int clipChannels = 0;
        int frequency = 0;
        int64_t pos = 0;  // clip frames × kSampleRate: exact for every clip rate
        int64_t startDspFrame = 0;
        float volume = 1.0f;
        bool loop = false;
        const SampleTap* tap = nullptr;
        uint32_t epoch = 0;
        // Where the last callback started and how far it went, for smooth positions.
        int64_t snapPos = 0;
        int64_t snapAdvance = 0;
        double snapTime = 0;
    };

    AudioMixer() = default;
    bool OpenDevice();
    void CloseDevice();
    void MixBlock(float* out, int frames);
    void MixVoice(Voice& v, float* out, int offset, int frames);
    void Touch(Voice& v);  // a main-thread change: bump the epoch, drop the smoothing
    bool Valid(int voice) const { return voice >= 0 && voice < kMaxVoices && voices_[voice].state != VoiceState::Free; }
    static void DeviceCallback(void* user, uint8_t* stream, int len);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    struct ListenerTap {
        int id = 0;
        SampleTap fn;
    };
    std::array<ListenerTap, kMaxListenerTaps> listenerTaps_{};
    int nextTapId_ = 1;
    int activeTaps_ = 0;
    std::array<float, kBlockFrames * kChannels> voiceScratch_{};
    std::array<float, kBlockFrames * kChannels> pullBuffer_{};
    std::array<float, kHistoryFrames * kChannels> history_{};
    int historyWrite_ = 0;  // next frame to write
    std::atomic<int64_t> dspFrame_{0};
    double virtualBase_ = 0;  // frame-clock time at dsp frame 0
    uint32_t device_ = 0;
    bool started_ = false;
    bool hooked_ = false;
};

}  // namespace engine

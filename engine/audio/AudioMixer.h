#pragma once
// The mixer: every playing voice summed into 48 kHz float stereo, in blocks of at most 256
// frames (5.3 ms), for the audio device the host gave it (engine/audio/AudioDevice.h): a sound card's
// thread, or the virtual device that the frame loop pulls for exactly the time stepped.
//
// Sources (AudioSource) own voices; this header is the engine-side interface they and the
// listener use. Main thread and mixer share one private mutex, held by the mixer while it
// mixes one block (a few microseconds) and by the main thread for single field writes. A
// voice's status is read without it while the device is virtual: the main thread then mixes
// too, so nothing else writes what the status reads. Sample taps (user code) run after that
// mutex is released, under a second lock of their own, so a slow tap never holds up the main
// thread's audio calls. The mixing never allocates: voices, taps and buffers are fixed arrays.
//
// While nothing reads the output (the device is virtual and no sample tap or spectrum
// reader is attached) the virtual device only moves each voice on by the time stepped, with
// the same position arithmetic as the mixing, so positions and the DSP clock are the same
// sample for sample. It keeps what each voice was at each of the recent steps, so that the
// first spectrum read mixes the history it asks for after the fact, exactly as it would have
// sounded. Steps in which nothing but time changed are kept as one. Clips whose samples are
// decoded on demand (AudioClip::LoadDeferred) are decoded once something mixes them.
//
// Every change to a voice (a main-thread call, a mixed block, a step of the virtual device)
// moves voiceVersion() on, so a reader may keep what it read while the version stays.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;

enum class VoiceState : uint8_t { Free, Stopped, Scheduled, Playing, Paused };

class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBlockFrames = 256;
    static constexpr int kMaxVoices = 256;
    static constexpr int kMaxListenerTaps = 16;
    static constexpr int kHistoryFrames = 16384;  // enough for an 8192-bin spectrum

    // Called on the audio thread (the main thread in headless runs) with interleaved samples.
    using SampleTap = std::function<void(const float* samples, int frames, int channels)>;

    static AudioMixer& Get();

    // Starts the mixer on `device` (null: a virtual device), as the application host does
    // once at start; a device that does not open leaves the mixer on a virtual one (logged).
    // Starting again with a device replaces the current one; again without one does nothing.
    // False when the given device did not open.
    bool Start(std::unique_ptr<AudioDevice> device = nullptr);
    // Closes the device; nothing plays until the next Start.
    void Stop();
    bool started() const { return device_ != nullptr; }
    // True when a sound card plays the output on its own thread.
    bool realtime() const { return realtime_; }

    // The DSP clock: frames mixed since the mixer started, and the same in seconds.
    int64_t dspFrame() const { return dspFrame_.load(std::memory_order_acquire); }
    double dspTime() const { return static_cast<double>(dspFrame()) / kSampleRate; }
    // Moves on with every change to any voice (and a change of device). While it is the same,
    // Status gives the same answers as before, except for the smoothed position of a voice on
    // a sound card, which also moves with the clock.
    uint64_t voiceVersion() const { return version_.load(std::memory_order_acquire); }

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
    // Called with the voice's own samples of every block it sounds in, before they are added
    // to the mix (the mixer keeps a copy; an empty function removes it). At most
    // kMaxTappedVoices voices are tapped in one block; later ones sound untapped.
    void SetTap(int voice, SampleTap tap);
    static constexpr int kMaxTappedVoices = 16;

    struct VoiceStatus {
        VoiceState state = VoiceState::Free;
        double position = 0;        // clip frames, smoothed between device callbacks
        int64_t exactPosition = 0;  // clip frames as last mixed
        uint32_t epoch = 0;         // changes whenever the main thread moves or restarts the voice
        bool looping = false;
        int clipFrames = 0;
    };
    // Main thread, like the other voice calls: with the virtual device it takes no lock.
    VoiceStatus Status(int voice) const;

    // Listener taps: every mixed block, after all voices. Returns an id for RemoveListenerTap.
    int AddListenerTap(SampleTap tap);
    void RemoveListenerTap(int id);

    // The latest `frames` mixed samples of one output channel, oldest first. The first call
    // attaches a spectrum reader: from then on (until Reset) the output is always mixed.
    void CopyHistory(int channel, float* out, int frames);

    // Whether anything reads the mixed samples: a listener tap, a tapped voice or a spectrum
    // reader. Without one a virtual device need not mix.
    bool HasReaders() const;

    // Mixes `frames` frames of interleaved stereo into `out` (the device callback; public for
    // benchmarks), then runs the sample taps.
    void Mix(float* out, int frames);
    // Moves every voice and the DSP clock on by `frames` without mixing: what Mix does to the
    // positions, without the samples.
    void Advance(int64_t frames);
    // Decodes the clips of voices that are waiting for their samples (main thread), so that
    // the next Mix has them.
    void DecodePendingClips();

    // Frees every voice and tap and restarts the DSP clock; the device stays (Engine::Reset).
    void Reset();
    // A clip is going away: nothing may mix it after the fact.
    void ForgetClip(const AudioClip* clip);

private:
    struct Voice {
        VoiceState state = VoiceState::Free;
        const AudioClip* clip = nullptr;
        const float* data = nullptr;  // null while the clip's samples are not decoded yet
        int frames = 0;
        int clipChannels = 0;
        int frequency = 0;
        int64_t pos = 0;  // clip frames × kSampleRate: exact for every clip rate
        int64_t startDspFrame = 0;
        float volume = 1.0f;
        bool loop = false;
        bool tapped = false;
        uint32_t epoch = 0;
        // Where the last callback started and how far it went, for smooth positions.
        int64_t snapPos = 0;
        int64_t snapAdvance = 0;
        double snapTime = 0;
    };

    friend class AudioClip;  // writes clip samples under the mutex

    AudioMixer() = default;
    // Returns how many tapped voices' blocks are in tapScratch_.
    int MixBlock(float* out, int frames);
    void RunTaps(const float* out, int frames, int tappedCount);
    // Whether `v` sounds in the `frames` frames from DSP frame `start`, and from which of them
    // (`offset`): a scheduled voice becomes playing in the block its start falls in. Every
    // loop over the voices (mixing, stepping, mixing the history) opens with it.
    static bool Sounds(Voice& v, int64_t start, int64_t frames, int64_t& offset);
    void MixVoice(Voice& v, float* out, int offset, int frames);
    static void AdvanceVoice(Voice& v, int64_t offset, int64_t frames);
    void Touch(Voice& v);  // a main-thread change: bump the epoch, drop the smoothing
    // Under mutex_, after any change to a voice or the device.
    void Changed() { version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
    bool Valid(int voice) const { return voice >= 0 && voice < kMaxVoices && voices_[voice].state != VoiceState::Free; }
    std::mutex& mutex() const { return mutex_; }

    // The voices that sounded at the start of a step of the virtual device, to mix the
    // history after the fact when it is first read. A step runs on over the following ones
    // while nothing but time changes. The kept steps lie oldest first from the first slot,
    // and their voices one after another from the first voice slot, so a long run keeps
    // using the same few pages.
    static constexpr int kStepVoices = 32;
    static constexpr int kSteps = 64;
    struct Step {
        int64_t dspStart = 0;
        int64_t frames = 0;
        int first = 0;  // its voices: stepVoices_[first, first + count)
        int count = 0;
        bool complete = true;  // false when more voices sounded than a step keeps
    };
    // Mixed under mutex_, handed to the taps after it is released.
    struct TappedBlock {
        int voice = -1;
        uint32_t tapEpoch = 0;
        std::array<float, kBlockFrames * kChannels> samples{};
    };
    // The large parts, which a headless run mostly never touches, in one block of fresh zero
    // pages from the system: they cost nothing until used, instead of being zeroed (or
    // constructed) with the mixer at start. Zero bytes are a valid value of each: a voice of
    // zero bytes is free (every voice is set afresh when it is taken), and the other parts
    // are written before they are read. The mixer lives as long as the process.
    struct Storage {
        std::array<uint32_t, kMaxVoices> voiceTapEpoch;  // changes whenever a voice's tap does
        std::array<Voice, kMaxVoices> voices;
        std::array<float, kBlockFrames * kChannels> pullBuffer;
        std::array<Step, kSteps> steps;
        std::array<Voice, kSteps * kStepVoices> stepVoices;
        std::array<TappedBlock, kMaxTappedVoices> tapScratch;  // each block is written before it is read
        std::array<float, kHistoryFrames * kChannels> history;
    };
    static Storage& ZeroedStorage();
    Storage& storage_ = ZeroedStorage();

    mutable std::mutex mutex_;
    std::atomic<uint64_t> version_{0};
    std::array<Voice, kMaxVoices>& voices_ = storage_.voices;
    // One past the highest voice that is not free: the per-block loops stop there, and no
    // voice past it holds anything.
    int voiceEnd_ = 0;
    // Written under mutex_; read without it to tell whether anything reads the output.
    std::atomic<int> tappedVoices_{0};  // voices with a tap set
    std::atomic<bool> historyRead_{false};
    bool realtime_ = false;  // device_->realtime(), kept with the device

    // Taps: owned under tapMutex_, which the mixer holds while it calls them.
    mutable std::mutex tapMutex_;
    struct ListenerTap {
        int id = 0;
        SampleTap fn;
    };
    std::array<ListenerTap, kMaxListenerTaps> listenerTaps_{};
    // Made when the first voice tap is set.
    std::unique_ptr<std::array<SampleTap, kMaxVoices>> voiceTaps_;
    std::array<uint32_t, kMaxVoices>& voiceTapEpoch_ = storage_.voiceTapEpoch;
    int nextTapId_ = 1;
    std::atomic<int> activeTaps_{0};
    std::array<TappedBlock, kMaxTappedVoices>& tapScratch_ = storage_.tapScratch;

    std::array<float, kHistoryFrames* kChannels>& history_ = storage_.history;
    int historyWrite_ = 0;  // next frame to write
    std::atomic<int64_t> dspFrame_{0};
    std::unique_ptr<AudioDevice> device_;
    bool hooked_ = false;

    friend class VirtualAudioDevice;
    std::array<float, kBlockFrames* kChannels>& pullBuffer_ = storage_.pullBuffer;

    std::array<Step, kSteps>& steps_ = storage_.steps;
    std::array<Voice, kSteps* kStepVoices>& stepVoices_ = storage_.stepVoices;
    int stepCount_ = 0;         // steps kept, newest at stepCount_ - 1
    uint64_t stepVersion_ = 0;  // the version the newest step's advance left
    void RecordStep(int64_t frames);
    void MixSkippedHistory();
};

}  // namespace engine

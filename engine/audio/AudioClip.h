#pragma once
// A clip of decoded audio: interleaved float samples with a name, a channel count and a
// sample rate. Clips are shared (std::shared_ptr) by every source and cache that holds them;
// the samples are freed when the last holder lets go.
//
// Loading: Load/LoadFromMemory decode at once on the calling thread (short sounds). The
// InBackground forms return a clip at once in the Loading state and decode it on a worker;
// on a later frame the clip becomes Loaded (samples filled) or Failed, and `onDone` runs on
// the main thread with the clip, or with null when it failed. Use them for songs: a
// four-minute MP3 takes a good part of a second to decode. A source asked to play a clip
// that is still loading starts it once it has loaded.
//
// LoadDeferred reads only the file's header (length, channels, rate) and decodes the samples
// the first time something needs them (the mixer mixing it, GetData, SetData, data()): a
// headless run that never mixes a song never decodes it. LoadInBackground does the same while
// no sound card plays the mix (AudioMixer::realtime() is false). Formats whose header gives
// only an estimate of the length (MP3) are decoded at once. CreateDeferred does the same for
// samples the game makes itself (the interface tones): they are computed on first need.
//
// A file that cannot be decoded logs one line naming the clip and the reason and gives no
// clip (null, or the Failed state); it never throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    using LoadedCallback = std::function<void(const std::shared_ptr<AudioClip>&)>;

    // A silent clip of `lengthSamples` frames; null (and a log line) for sizes out of range.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A clip of that size whose samples `fill` writes (into lengthSamples × channels zeroed
    // values) the first time something needs them, once; null (and a log line) as Create.
    using Fill = std::function<void(std::span<float> values)>;
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int lengthSamples, int channels, int frequency,
                                                     Fill fill);
    // Decodes a file now; the clip is named after the file (without folder and extension).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static std::shared_ptr<AudioClip> LoadDeferred(const std::string& path);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const uint8_t> bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadInBackground(const std::string& path, LoadedCallback onDone = {});
    static std::shared_ptr<AudioClip> LoadFromMemoryInBackground(std::vector<uint8_t> bytes, std::string name,
                                                                 LoadedCallback onDone = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Frames per channel ("samples"), channels, sample rate in Hz and length in seconds.
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
    AudioDataLoadState loadState() const { return loadState_; }
    bool IsLoaded() const { return loadState_ == AudioDataLoadState::Loaded; }

    // Copies out.size() interleaved values starting at frame `offsetSamples`, wrapping round
    // to the clip's start when the request runs past its end. False (and a log line) when the
    // clip is not loaded or the offset lies outside the clip.
    bool GetData(std::span<float> out, int offsetSamples) const;
    // Writes interleaved values from frame `offsetSamples` on, wrapping in the same way.
    // Safe while the clip plays: the mixer never sees a half-written block.
    bool SetData(std::span<const float> values, int offsetSamples);

    // The interleaved samples (samples() × channels() values), decoded first if need be.
    const float* data() const {
        EnsureDecoded();
        return data_.data();
    }
    size_t valueCount() const {
        EnsureDecoded();
        return data_.size();
    }
    // False while a deferred clip's samples are still in its file or not computed yet.
    bool decoded() const { return deferredPath_.empty() && !deferredFill_; }
    // Decodes a deferred clip now (main thread). A file that fails now gives silence of the
    // clip's length, so that everything timed on the clip stays on time (logged).
    void EnsureDecoded() const;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    struct Private {};

public:
    explicit AudioClip(Private) {}

private:
    // A clip of that size without samples; null (and a log line) for sizes out of range.
    static std::shared_ptr<AudioClip> Sized(std::string name, int lengthSamples, int channels, int frequency);
    static std::shared_ptr<AudioClip> Adopt(std::shared_ptr<AudioClip> clip, DecodedAudio& decoded);
    static std::shared_ptr<AudioClip> StartDeferred(const std::string& path, LoadedCallback onDone);
    static std::shared_ptr<AudioClip> StartBackground(std::string name, LoadedCallback onDone,
                                                      std::function<bool(DecodedAudio&, std::string&)> decode);

    std::string name_;
    mutable std::vector<float> data_;
    mutable std::string deferredPath_;  // set while the samples are not decoded yet
    mutable Fill deferredFill_;         // set while the samples are not computed yet
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
};

}  // namespace engine

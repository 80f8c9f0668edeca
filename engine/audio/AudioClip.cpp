/*
 * Builds clips from sizes, files, memory or a fill function. Full loads hand their result to
 * Adopt, which moves the samples in and marks the clip Loaded; a deferred clip is Loaded with its
 * size known but data_ empty until EnsureDecoded fills it. In background loads the worker writes
 * to separate buffers, and a task posted to the main thread updates the clip, then calls onDone.
 * GetData and SetData fill the samples first, then copy under the mixer's mutex.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <mutex>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Worker.h"

namespace engine {
namespace {

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

void LogFailure(const std::string& name, const std::string& why) {
    Log::Error("AudioClip '" + name + "': cannot decode: " + why);
}

}  // namespace

// Only a clip that has samples, or could still get them on need, is forgotten; one that failed to
// load has neither.
AudioClip::~AudioClip() {
    // The mixer may still hold it in the history it can mix after the fact.
    if (!data_.empty() || !decoded()) AudioMixer::Get().ForgetClip(this);
}

std::shared_ptr<AudioClip> AudioClip::Sized(std::string name, int lengthSamples, int channels, int frequency) {
    // One factor is widened to 64 bits before multiplying: 2,000,000,000 samples in 2 channels
    // would overflow an int, but are compared here as 4,000,000,000.
    if (lengthSamples <= 0 || channels < 1 || channels > AudioDecoder::kMaxChannels || frequency < 1 ||
        frequency > AudioDecoder::kMaxFrequency || int64_t{lengthSamples} * channels > AudioDecoder::kMaxValues) {
        Log::Error("AudioClip.Create '" + name + "': invalid size (" + std::to_string(lengthSamples) + " samples, " +
                   std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = std::move(name);
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Loaded already, though data_ is empty: Create fills it, and CreateDeferred stores the
    // function that will.
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto clip = Sized(std::move(name), lengthSamples, channels, frequency);
    if (clip) clip->data_.assign(static_cast<size_t>(lengthSamples) * channels, 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int lengthSamples, int channels, int frequency,
                                                     Fill fill) {
    // Without a function nothing would ever size data_, so a silent clip is made instead.
    if (!fill) return Create(std::move(name), lengthSamples, channels, frequency);
    auto clip = Sized(std::move(name), lengthSamples, channels, frequency);
    if (clip) clip->deferredFill_ = std::move(fill);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    DecodedAudio decoded;
    std::string error;
    if (!AudioDecoder::DecodeFile(path, decoded, error)) {
        LogFailure(path, error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = StemOf(path);
    return Adopt(clip, decoded);
}

std::shared_ptr<AudioClip> AudioClip::LoadDeferred(const std::string& path) {
    DecodedAudio info;
    std::string error;
    bool exactLength = false;
    if (!AudioDecoder::ReadInfoFile(path, info, exactLength, error)) {
        LogFailure(path, error);
        return nullptr;
    }
    // Callers may read samples() before anything is decoded, so an estimated length is not enough
    // and the file is decoded in full.
    if (!exactLength) return Load(path);
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = StemOf(path);
    clip->samples_ = info.frames;
    clip->channels_ = info.channels;
    clip->frequency_ = info.frequency;
    clip->loadState_ = AudioDataLoadState::Loaded;
    clip->deferredPath_ = path;
    return clip;
}

// Takes the pending source out of its member, then gives data_ exactly samples_ × channels_
// values, even when decoding fails. A later call finds no source and returns at once. It can be
// const because the members it changes are mutable.
void AudioClip::EnsureDecoded() const {
    if (deferredFill_) {
        const Fill fill = std::move(deferredFill_);
        // A moved-from std::function is in an unspecified state, and decoded() tests this one, so
        // it is emptied explicitly. Doing it before the call keeps a fill that reads the clip from
        // starting over.
        deferredFill_ = nullptr;
        data_.assign(static_cast<size_t>(samples_) * channels_, 0.0f);
        fill(data_);
        return;
    }
    if (deferredPath_.empty()) return;
    const std::string path = std::move(deferredPath_);
    deferredPath_.clear();
    DecodedAudio decoded;
    std::string error;
    const size_t values = static_cast<size_t>(samples_) * channels_;
    if (!AudioDecoder::DecodeFile(path, decoded, error)) {
        LogFailure(name_, error + " (plays as silence)");
        data_.assign(values, 0.0f);
        return;
    }
    if (decoded.frames != samples_ || decoded.channels != channels_ || decoded.frequency != frequency_) {
        Log::Warning("AudioClip '" + name_ + "': the samples (" + std::to_string(decoded.frames) +
                     " frames) differ from the header (" + std::to_string(samples_) + "); kept to the header");
    }
    // With another channel count the interleaved values would land on the wrong channels, so the
    // clip becomes silent.
    if (decoded.channels != channels_) {
        data_.assign(values, 0.0f);
        return;
    }
    data_ = std::move(decoded.data);
    // Cuts or pads the end to the announced length: for 1,000 frames in 2 channels, 990 decoded
    // frames give 1,980 values and 20 zeros are added.
    data_.resize(values, 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const uint8_t> bytes, std::string name) {
    DecodedAudio decoded;
    std::string error;
    if (!AudioDecoder::DecodeMemory(bytes, decoded, error)) {
        LogFailure(name, error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = std::move(name);
    return Adopt(clip, decoded);
}

std::shared_ptr<AudioClip> AudioClip::LoadInBackground(const std::string& path, LoadedCallback onDone) {
    // No sound card listens (headless runs, tests): the worker reads the header, and the
    // samples are decoded once something reads them, which most such runs never do.
    if (!AudioMixer::Get().realtime()) return StartDeferred(path, std::move(onDone));
    return StartBackground(StemOf(path), std::move(onDone), [path](DecodedAudio& out, std::string& error) {
        return AudioDecoder::DecodeFile(path, out, error);
    });
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemoryInBackground(std::vector<uint8_t> bytes, std::string name,
                                                                 LoadedCallback onDone) {
    // A std::function must be copyable; through the shared pointer its copies share one buffer,
    // which lives at least until the decode is done.
    auto owned = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return StartBackground(std::move(name), std::move(onDone), [owned](DecodedAudio& out, std::string& error) {
        return AudioDecoder::DecodeMemory(*owned, out, error);
    });
}

// The closures hold the clip, so it stays alive while the load is pending even if the caller drops
// it. Until the result arrives it has zero samples, and GetData and SetData refuse it.
std::shared_ptr<AudioClip> AudioClip::StartBackground(std::string name, LoadedCallback onDone,
                                                      std::function<bool(DecodedAudio&, std::string&)> decode) {
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = std::move(name);
    clip->loadState_ = AudioDataLoadState::Loading;
    // The worker decodes into its own buffer; the clip itself changes only on the main thread.
    WorkerPool::Shared().Submit([clip, onDone = std::move(onDone), decode = std::move(decode)]() mutable {
        auto decoded = std::make_shared<DecodedAudio>();
        auto error = std::make_shared<std::string>();
        bool ok = decode(*decoded, *error);
        MainThreadQueue::Post([clip, ok, decoded, error, onDone = std::move(onDone)] {
            if (ok) {
                Adopt(clip, *decoded);
            } else {
                clip->loadState_ = AudioDataLoadState::Failed;
                LogFailure(clip->name_, *error);
            }
            if (onDone) onDone(ok ? clip : nullptr);
        });
    });
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::StartDeferred(const std::string& path, LoadedCallback onDone) {
    auto clip = std::make_shared<AudioClip>(Private{});
    clip->name_ = StemOf(path);
    clip->loadState_ = AudioDataLoadState::Loading;
    WorkerPool::Shared().Submit([clip, path, onDone = std::move(onDone)]() mutable {
        auto read = std::make_shared<DecodedAudio>();
        auto error = std::make_shared<std::string>();
        bool exact = false;
        bool ok = AudioDecoder::ReadInfoFile(path, *read, exact, *error);
        // A header that only estimates the length: decode now, as a plain background load.
        if (ok && !exact) ok = AudioDecoder::DecodeFile(path, *read, *error);
        // The exact flag tells two kinds of success apart: when false, the buffer holds all the
        // samples; when true, only the header's figures.
        MainThreadQueue::Post([clip, ok, exact, read, error, path, onDone = std::move(onDone)] {
            if (!ok) {
                clip->loadState_ = AudioDataLoadState::Failed;
                LogFailure(clip->name_, *error);
            } else if (!exact) {
                Adopt(clip, *read);
            } else {
                clip->samples_ = read->frames;
                clip->channels_ = read->channels;
                clip->frequency_ = read->frequency;
                clip->deferredPath_ = path;
                clip->loadState_ = AudioDataLoadState::Loaded;
            }
            if (onDone) onDone(ok ? clip : nullptr);
        });
    });
    return clip;
}

// Takes the samples out of the decoded buffer and clears any pending path, so that EnsureDecoded
// does not decode over them. The name is left alone: callers set it beforehand.
std::shared_ptr<AudioClip> AudioClip::Adopt(std::shared_ptr<AudioClip> clip, DecodedAudio& decoded) {
    clip->deferredPath_.clear();
    clip->data_ = std::move(decoded.data);
    clip->samples_ = decoded.frames;
    clip->channels_ = decoded.channels;
    clip->frequency_ = decoded.frequency;
    clip->loadState_ = AudioDataLoadState::Loaded;
    return clip;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (!IsLoaded()) {
        Log::Error("AudioClip.GetData '" + name_ + "': the clip is not loaded");
        return false;
    }
    if (offsetSamples < 0 || offsetSamples >= samples_) {
        Log::Error("AudioClip.GetData '" + name_ + "': offset " + std::to_string(offsetSamples) +
                   " is outside the clip (" + std::to_string(samples_) + " samples)");
        return false;
    }
    // Must come before data_.size(), which is 0 on a deferred clip, and stays outside the lock so
    // that the mutex is not held during a decode.
    EnsureDecoded();
    const size_t total = data_.size();
    // Frames become values here: in a stereo clip of 4 frames (8 values), offset 3 starts at index
    // 6, and a request for 4 values reads 6, 7, 0, 1.
    size_t src = static_cast<size_t>(offsetSamples) * channels_;
    std::lock_guard lock(AudioMixer::Get().mutex());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = data_[src];
        if (++src == total) src = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> values, int offsetSamples) {
    if (!IsLoaded()) {
        Log::Error("AudioClip.SetData '" + name_ + "': the clip is not loaded");
        return false;
    }
    if (offsetSamples < 0 || offsetSamples >= samples_) {
        Log::Error("AudioClip.SetData '" + name_ + "': offset " + std::to_string(offsetSamples) +
                   " is outside the clip (" + std::to_string(samples_) + " samples)");
        return false;
    }
    // A deferred clip gets its samples first; a later decode would replace what is written here.
    EnsureDecoded();
    const size_t total = data_.size();
    size_t dst = static_cast<size_t>(offsetSamples) * channels_;
    std::lock_guard lock(AudioMixer::Get().mutex());
    for (float v : values) {
        data_[dst] = v;
        // Input longer than the clip overwrites its own start: 10 values written to an 8-value
        // clip from offset 0 leave the ninth and tenth at indices 0 and 1.
        if (++dst == total) dst = 0;
    }
    return true;
}

}  // namespace engine

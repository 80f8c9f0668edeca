#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AudioMixer::Storage& AudioMixer::ZeroedStorage() {
    static_assert(std::is_aggregate_v<Storage> && std::is_trivially_copyable_v<Storage>);
    // Anonymous pages of their own: zero until written, and no page is touched before then
    // (an allocator's calloc may clear reused heap memory by hand).
    void* block = ::mmap(nullptr, sizeof(Storage), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return *static_cast<Storage*>(block);
}

AudioMixer& AudioMixer::Get() {
    // survives Engine::Reset: the mixer itself; its own reset hook clears what it plays
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

bool AudioMixer::Start(std::unique_ptr<AudioDevice> device) {
    if (!hooked_) {
        hooked_ = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 10, [this] {
            if (device_) device_->Pull(*this);
        });
        Engine::Get().AddResetHook([this] { Reset(); });
    }
    if (!device && device_) return true;
    Stop();
    bool opened = true;
    if (device) {
        opened = device->Open(*this);
        if (!opened) {
            Log::Warning("Audio: no sound device; mixing on the frame clock instead");
            device.reset();
        }
    }
    if (!device) {
        device = std::make_unique<VirtualAudioDevice>();
        device->Open(*this);
    }
    // A sound card mixes on its own thread, where nothing may be decoded.
    if (device->realtime()) DecodePendingClips();
    std::unique_ptr<AudioDevice> previous;
    {
        std::lock_guard lock(mutex_);
        previous = std::move(device_);
        device_ = std::move(device);
        realtime_ = device_->realtime();
        Changed();  // positions are smoothed, or no longer
    }
    return opened;
}

void AudioMixer::Stop() {
    if (device_) device_->Close();  // waits for a running callback
    std::lock_guard lock(mutex_);
    device_.reset();
    realtime_ = false;
    Changed();
}

void AudioMixer::Reset() {
    std::unique_ptr<std::array<SampleTap, kMaxVoices>> droppedVoiceTaps;  // destroyed after the locks are released
    std::array<ListenerTap, kMaxListenerTaps> droppedTaps;
    {
        std::lock_guard taps(tapMutex_);
        std::lock_guard lock(mutex_);
        // Past voiceEnd_ every voice is free already.
        for (int i = 0; i < voiceEnd_; ++i) voices_[i] = Voice{};
        voiceEnd_ = 0;
        droppedVoiceTaps = std::move(voiceTaps_);
        for (uint32_t& epoch : voiceTapEpoch_) ++epoch;
        for (int i = 0; i < kMaxListenerTaps; ++i) {
            droppedTaps[i] = std::move(listenerTaps_[i]);
            listenerTaps_[i] = ListenerTap{};
        }
        activeTaps_ = 0;
        tappedVoices_ = 0;
        historyRead_ = false;
        stepCount_ = 0;
        history_.fill(0.0f);
        historyWrite_ = 0;
        dspFrame_.store(0, std::memory_order_release);
        Changed();
    }
    if (device_) device_->Restarted();  // the frame clock restarts at 0 after a reset
}

// ---- devices ----

bool VirtualAudioDevice::Open(AudioMixer& mixer) {
    base_ = Time::unscaledTimeAsDouble() - mixer.dspTime();
    return true;
}

void VirtualAudioDevice::Restarted() {
    base_ = 0;
}

void VirtualAudioDevice::Pull(AudioMixer& mixer) {
    const double elapsed = Time::unscaledTimeAsDouble() - base_;
    // The frames of all the time stepped so far, to the nearest frame (frame lengths are floats:
    // 0.01f is a hair under 480 frames). What is left over carries into the next frame, so the
    // DSP clock never drifts from the frame clock.
    const double exact = elapsed * AudioMixer::kSampleRate;
    if (!(exact > 0.0)) return;  // nothing stepped yet (the clock never goes below frame 0)
    // std::llround of a positive value, without the library call: the whole frames, and one
    // more from a half up (the difference is exact).
    auto target = static_cast<int64_t>(exact);
    if (exact - static_cast<double>(target) >= 0.5) ++target;
    int64_t remaining = target - mixer.dspFrame();
    if (remaining <= 0) return;
    if (!mixer.HasReaders()) {
        mixer.Advance(remaining);
        return;
    }
    mixer.DecodePendingClips();
    while (remaining > 0) {
        int n = static_cast<int>(std::min<int64_t>(remaining, AudioMixer::kBlockFrames));
        mixer.Mix(mixer.pullBuffer_.data(), n);
        remaining -= n;
    }
}

bool SdlAudioDevice::Open(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: cannot start SDL audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = AudioMixer::kBlockFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // SDL converts rate, format and channels to whatever the hardware wants, so the mixer always
    // sees 48 kHz float stereo. The buffer size is the device's when it has its own: taking it
    // spares SDL a second buffer in between (a block's delay more); Mix splits what it asks
    // for into blocks.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("Audio: cannot open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    id_ = id;
    Log::Info("Audio: device open, " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) +
              " frames per buffer");
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);  // waits for a running callback
    id_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
}

// ---- voices (main thread) ----

int AudioMixer::AllocateVoice() {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        if (voices_[i].state == VoiceState::Free) {
            voices_[i] = Voice{};
            voices_[i].state = VoiceState::Stopped;
            voiceEnd_ = std::max(voiceEnd_, i + 1);
            Changed();
            return i;
        }
    }
    Log::Error("Audio: all " + std::to_string(kMaxVoices) + " voices are in use; a sound is dropped");
    return -1;
}

void AudioMixer::ReleaseVoice(int voice) {
    SetTap(voice, nullptr);
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    voices_[voice] = Voice{};
    while (voiceEnd_ > 0 && voices_[voiceEnd_ - 1].state == VoiceState::Free) --voiceEnd_;
    Changed();
}

void AudioMixer::Touch(Voice& v) {
    ++v.epoch;
    v.snapPos = v.pos;
    v.snapAdvance = 0;
    Changed();
}

void AudioMixer::SetClip(int voice, const AudioClip* clip) {
    bool usable = clip && clip->IsLoaded() && clip->samples() > 0;
    // A sound card's thread must find the samples there; the virtual device decodes them
    // when it first mixes.
    if (usable && realtime()) clip->EnsureDecoded();
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.state = VoiceState::Stopped;
    v.pos = 0;
    v.clip = usable ? clip : nullptr;
    v.data = usable && clip->decoded() ? clip->data() : nullptr;
    v.frames = usable ? clip->samples() : 0;
    v.clipChannels = usable ? clip->channels() : 0;
    v.frequency = usable ? clip->frequency() : 0;
    Touch(v);
}

void AudioMixer::DecodePendingClips() {
    // Main thread: clips are only changed there, so they can be decoded outside the lock.
    // Voices are only taken on the main thread too: none past the last one in use has a clip.
    int end = 0;
    {
        std::lock_guard lock(mutex_);
        end = voiceEnd_;
    }
    for (int i = 0; i < end; ++i) {
        const AudioClip* clip = nullptr;
        {
            std::lock_guard lock(mutex_);
            const Voice& v = voices_[i];
            if (v.state == VoiceState::Free || !v.clip || v.data) continue;
            clip = v.clip;
        }
        clip->EnsureDecoded();
        std::lock_guard lock(mutex_);
        Voice& v = voices_[i];
        if (v.clip == clip && clip->decoded() && clip->samples() == v.frames) {
            v.data = clip->data();
            Changed();
        }
    }
}

void AudioMixer::Start(int voice, int64_t startDspFrame) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice) || voices_[voice].frames <= 0) return;
    Voice& v = voices_[voice];
    if (startDspFrame >= 0 && startDspFrame > dspFrame()) {
        v.state = VoiceState::Scheduled;
        v.startDspFrame = startDspFrame;
    } else {
        v.state = VoiceState::Playing;
    }
    Touch(v);
    v.snapTime = SteadySeconds();
}

void AudioMixer::Pause(int voice) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    if (v.state == VoiceState::Playing || v.state == VoiceState::Scheduled) {
        v.state = VoiceState::Paused;
        Touch(v);
    }
}

void AudioMixer::Resume(int voice) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    if (v.state == VoiceState::Paused) {
        v.state = VoiceState::Playing;
        Touch(v);
        v.snapTime = SteadySeconds();
    }
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.state = VoiceState::Stopped;
    v.pos = 0;
    Touch(v);
}

void AudioMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice) || voices_[voice].volume == volume) return;
    voices_[voice].volume = volume;
    Changed();
}

void AudioMixer::SetLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice) || voices_[voice].loop == loop) return;
    voices_[voice].loop = loop;
    Changed();
}

void AudioMixer::SetPosition(int voice, int64_t frame) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    int64_t last = std::max<int64_t>(0, v.frames - 1);
    v.pos = std::clamp<int64_t>(frame, 0, last) * kSampleRate;
    Touch(v);
    v.snapTime = SteadySeconds();
}

void AudioMixer::SetTap(int voice, SampleTap tap) {
    if (voice < 0 || voice >= kMaxVoices) return;
    const bool on = static_cast<bool>(tap);
    {
        std::lock_guard taps(tapMutex_);
        if (on && !voiceTaps_) voiceTaps_ = std::make_unique<std::array<SampleTap, kMaxVoices>>();
        // Without the table no voice was ever tapped: there is no tap to drop, nor a tapped
        // block in flight to disown.
        if (voiceTaps_) {
            std::swap((*voiceTaps_)[voice], tap);  // the old one is destroyed below, unlocked
            ++voiceTapEpoch_[voice];
        }
    }
    std::lock_guard lock(mutex_);
    if (!Valid(voice) && on) return;
    Voice& v = voices_[voice];
    if (v.tapped == on) return;
    tappedVoices_.fetch_add(on ? 1 : -1, std::memory_order_release);
    v.tapped = on;
    Changed();
}

AudioMixer::VoiceStatus AudioMixer::Status(int voice) const {
    VoiceStatus s;
    int64_t snapPos = 0, snapAdvance = 0, framesSub = 0;
    double snapTime = 0;
    int frequency = 0;
    {
        // With the virtual device every voice is mixed on this (the main) thread, as it is
        // changed, so what is read here is read without the lock; a sound card's thread mixes
        // under it. (Other threads only take clips away, which Status does not read.)
        std::unique_lock lock(mutex_, std::defer_lock);
        if (realtime_) lock.lock();
        if (!Valid(voice)) return s;
        const Voice& v = voices_[voice];
        s.state = v.state;
        s.epoch = v.epoch;
        s.looping = v.loop;
        s.clipFrames = v.frames;
        s.exactPosition = v.pos / kSampleRate;
        s.position = static_cast<double>(v.pos) / kSampleRate;
        if (!realtime_ || s.state != VoiceState::Playing || v.frequency <= 0) return s;
        snapPos = v.snapPos;
        snapAdvance = v.snapAdvance;
        snapTime = v.snapTime;
        frequency = v.frequency;
        framesSub = int64_t{v.frames} * kSampleRate;
    }
    // On a device the mixer runs ahead in blocks; between two callbacks the position moves on
    // with the steady clock, never past what the last callback mixed.
    double elapsed = std::max(0.0, SteadySeconds() - snapTime);
    auto advance = static_cast<int64_t>(elapsed * frequency * kSampleRate);
    int64_t est = snapPos + std::min(advance, snapAdvance);
    if (framesSub > 0 && est >= framesSub) est = s.looping ? est % framesSub : framesSub;
    s.position = static_cast<double>(est) / kSampleRate;
    return s;
}

// ---- listener ----

int AudioMixer::AddListenerTap(SampleTap tap) {
    std::lock_guard taps(tapMutex_);
    for (auto& t : listenerTaps_) {
        if (t.id == 0) {
            t.id = nextTapId_++;
            t.fn = std::move(tap);
            ++activeTaps_;
            return t.id;
        }
    }
    Log::Error("Audio: too many sample taps (" + std::to_string(kMaxListenerTaps) + ")");
    return 0;
}

void AudioMixer::RemoveListenerTap(int id) {
    if (id == 0) return;
    SampleTap dropped;  // destroyed after the lock is released
    std::lock_guard taps(tapMutex_);
    for (auto& t : listenerTaps_) {
        if (t.id == id) {
            dropped = std::move(t.fn);
            t = ListenerTap{};
            --activeTaps_;
        }
    }
}

bool AudioMixer::HasReaders() const {
    return activeTaps_.load(std::memory_order_acquire) > 0 || historyRead_.load(std::memory_order_acquire) ||
           tappedVoices_.load(std::memory_order_acquire) > 0;
}

void AudioMixer::CopyHistory(int channel, float* out, int frames) {
    frames = std::clamp(frames, 0, kHistoryFrames);
    channel = std::clamp(channel, 0, kChannels - 1);
    if (!historyRead_ && stepCount_ > 0) DecodePendingClips();  // for the history mixed below
    std::lock_guard lock(mutex_);
    if (!historyRead_) {
        MixSkippedHistory();
        historyRead_.store(true, std::memory_order_release);
    }
    int start = historyWrite_ - frames;
    if (start < 0) start += kHistoryFrames;
    for (int i = 0; i < frames; ++i) {
        int f = start + i;
        if (f >= kHistoryFrames) f -= kHistoryFrames;
        out[i] = history_[f * kChannels + channel];
    }
}

// ---- mixing ----

void AudioMixer::Mix(float* out, int frames) {
    {
        std::lock_guard lock(mutex_);
        stepCount_ = 0;  // the history is mixed from here on
        const double now = SteadySeconds();
        for (int i = 0; i < voiceEnd_; ++i) {
            Voice& v = voices_[i];
            if (v.state == VoiceState::Playing || v.state == VoiceState::Scheduled) {
                v.snapPos = v.pos;
                v.snapAdvance = 0;
                v.snapTime = now;
            }
        }
        Changed();
    }
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        int tapped = 0;
        {
            std::lock_guard lock(mutex_);
            tapped = MixBlock(out, n);
        }
        RunTaps(out, n, tapped);
        out += n * kChannels;
        frames -= n;
    }
}

int AudioMixer::MixBlock(float* out, int frames) {
    const int64_t blockStart = dspFrame();
    int tapped = 0;
    std::fill(out, out + frames * kChannels, 0.0f);
    for (int i = 0; i < voiceEnd_; ++i) {
        Voice& v = voices_[i];
        int64_t start = 0;
        if (!Sounds(v, blockStart, frames, start)) continue;
        const int offset = static_cast<int>(start);
        if (!v.data) {
            // Samples not decoded (or undecodable): silent, but on time.
            AdvanceVoice(v, offset, frames);
        } else if (v.tapped && tapped < kMaxTappedVoices) {
            TappedBlock& b = tapScratch_[tapped++];
            b.voice = i;
            b.tapEpoch = voiceTapEpoch_[i];  // read racily; checked again under the tap lock
            std::fill(b.samples.begin(), b.samples.begin() + frames * kChannels, 0.0f);
            MixVoice(v, b.samples.data(), offset, frames);
            for (int k = 0; k < frames * kChannels; ++k) out[k] += b.samples[k];
        } else {
            MixVoice(v, out, offset, frames);
        }
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    for (int i = 0; i < frames; ++i) {
        history_[historyWrite_ * kChannels] = out[i * kChannels];
        history_[historyWrite_ * kChannels + 1] = out[i * kChannels + 1];
        if (++historyWrite_ == kHistoryFrames) historyWrite_ = 0;
    }
    dspFrame_.store(blockStart + frames, std::memory_order_release);
    Changed();
    return tapped;
}

void AudioMixer::RunTaps(const float* out, int frames, int tappedCount) {
    if (tappedCount == 0 && activeTaps_.load(std::memory_order_acquire) == 0) return;
    std::lock_guard taps(tapMutex_);
    for (int k = 0; k < tappedCount; ++k) {
        const TappedBlock& b = tapScratch_[k];
        // A voice whose tap changed since it was mixed (released, given to another source)
        // is not reported to the new tap.
        if (voiceTapEpoch_[b.voice] == b.tapEpoch && voiceTaps_ && (*voiceTaps_)[b.voice])
            (*voiceTaps_)[b.voice](b.samples.data(), frames, kChannels);
    }
    for (auto& t : listenerTaps_)
        if (t.id != 0 && t.fn) t.fn(out, frames, kChannels);
}

bool AudioMixer::Sounds(Voice& v, int64_t start, int64_t frames, int64_t& offset) {
    offset = 0;
    if (v.state == VoiceState::Playing) return true;
    if (v.state != VoiceState::Scheduled || v.startDspFrame >= start + frames) return false;
    offset = std::max<int64_t>(0, v.startDspFrame - start);
    v.state = VoiceState::Playing;
    return true;
}

void AudioMixer::MixVoice(Voice& v, float* out, int offset, int frames) {
    const int64_t step = v.frequency;  // clip frames × kSampleRate per output frame
    const int64_t endSub = int64_t{v.frames} * kSampleRate;
    const int ch = v.clipChannels;
    const int right = ch > 1 ? 1 : 0;  // mono plays on both sides; channels past two are dropped
    const float vol = v.volume;
    const float* data = v.data;
    int64_t pos = v.pos;
    int mixed = 0;
    for (int i = offset; i < frames; ++i) {
        if (pos >= endSub) {
            if (!v.loop) {
                v.state = VoiceState::Stopped;
                pos = 0;
                break;
            }
            pos -= endSub;
        }
        const int64_t frame = pos / kSampleRate;
        const int64_t frac = pos - frame * kSampleRate;
        const float* s0 = data + frame * ch;
        float l = s0[0], r = s0[right];
        if (frac != 0) {
            // Linear interpolation towards the next frame (the first one when looping).
            int64_t next = frame + 1;
            if (next >= v.frames) next = v.loop ? 0 : frame;
            const float* s1 = data + next * ch;
            const float t = static_cast<float>(frac) / kSampleRate;
            l += (s1[0] - l) * t;
            r += (s1[right] - r) * t;
        }
        out[i * kChannels] += l * vol;
        out[i * kChannels + 1] += r * vol;
        pos += step;
        ++mixed;
    }
    v.pos = pos;
    v.snapAdvance += int64_t{mixed} * step;
}

void AudioMixer::AdvanceVoice(Voice& v, int64_t offset, int64_t frames) {
    // What MixVoice does to the position, in closed form: before each output frame a position
    // at or past the end stops the voice (or, looping, goes back by one clip length), then the
    // position moves on by one step.
    const int64_t step = v.frequency;
    const int64_t endSub = int64_t{v.frames} * kSampleRate;
    const int64_t count = frames - offset;
    if (count <= 0 || step <= 0 || endSub <= 0) return;
    int64_t pos = v.pos;
    if (!v.loop) {
        if (pos >= endSub) {
            v.state = VoiceState::Stopped;
            v.pos = 0;
            return;
        }
        const int64_t toEnd = (endSub - pos + step - 1) / step;  // frames until the end is reached
        if (toEnd < count) {
            v.state = VoiceState::Stopped;
            v.pos = 0;
            v.snapAdvance += toEnd * step;
            return;
        }
        v.pos = pos + count * step;
        v.snapAdvance += count * step;
        return;
    }
    if (step >= endSub) {
        // A clip shorter than one output frame's step: rare enough to walk it.
        for (int64_t i = 0; i < count; ++i) {
            if (pos >= endSub) pos -= endSub;
            pos += step;
        }
        v.pos = pos;
        v.snapAdvance += count * step;
        return;
    }
    // Each frame wraps at most once; the position before the last step ends in [0, endSub).
    const int64_t beforeLast = pos + (count - 1) * step;
    const int64_t wraps = beforeLast >= 0 ? beforeLast / endSub : 0;
    v.pos = beforeLast - wraps * endSub + step;
    v.snapAdvance += count * step;
}

void AudioMixer::RecordStep(int64_t frames) {
    if (stepCount_ > 0) {
        // Nothing but time changed since the newest step (its voices, moved on by its frames,
        // are the voices now): it runs on, up to the length of the history, so that at most
        // two steps are mixed when the history is first read.
        Step& newest = steps_[stepCount_ - 1];
        if (version_.load(std::memory_order_relaxed) == stepVersion_ && newest.complete &&
            newest.dspStart + newest.frames == dspFrame() && newest.frames < kHistoryFrames) {
            newest.frames += frames;
            return;
        }
    }
    // The oldest steps that the history no longer reaches are dropped (all but the newest
    // that cover it); so is the oldest one when every slot is taken. The rest move down.
    int kept = 0;
    for (int64_t covered = 0; kept < stepCount_ && covered < kHistoryFrames; ++kept)
        covered += steps_[stepCount_ - 1 - kept].frames;
    kept = std::min(kept, kSteps - 1);
    if (kept < stepCount_) {
        const int dropped = stepCount_ - kept;
        const int voiceShift = steps_[dropped].first;
        const int voiceEnd = steps_[stepCount_ - 1].first + steps_[stepCount_ - 1].count;
        std::copy(stepVoices_.begin() + voiceShift, stepVoices_.begin() + voiceEnd, stepVoices_.begin());
        std::copy(steps_.begin() + dropped, steps_.begin() + stepCount_, steps_.begin());
        for (int i = 0; i < kept; ++i) steps_[i].first -= voiceShift;
        stepCount_ = kept;
    }
    Step& step = steps_[stepCount_];
    step.dspStart = dspFrame();
    step.frames = frames;
    step.first = stepCount_ > 0 ? steps_[stepCount_ - 1].first + steps_[stepCount_ - 1].count : 0;
    step.count = 0;
    step.complete = true;
    ++stepCount_;
    for (int i = 0; i < voiceEnd_; ++i) {
        const Voice& v = voices_[i];
        if (v.state != VoiceState::Playing && v.state != VoiceState::Scheduled) continue;
        if (step.count == kStepVoices) {
            step.complete = false;
            break;
        }
        stepVoices_[step.first + step.count++] = v;
    }
}

void AudioMixer::MixSkippedHistory() {
    // Only when nothing was mixed since the steps were kept: the history then ends with them.
    if (stepCount_ == 0) return;
    const Step& newest = steps_[stepCount_ - 1];
    if (newest.dspStart + newest.frames != dspFrame()) {
        stepCount_ = 0;
        return;
    }
    // The oldest step needed to fill the history.
    int first = stepCount_ - 1;
    for (int64_t covered = newest.frames; first > 0 && covered < kHistoryFrames;) covered += steps_[--first].frames;
    std::array<float, kBlockFrames * kChannels> block{};
    for (int i = first; i < stepCount_; ++i) {
        const Step& step = steps_[i];
        Voice* voices = stepVoices_.data() + step.first;
        for (int k = 0; k < step.count; ++k) {
            Voice& v = voices[k];
            if (!v.data && v.clip && v.clip->decoded() && v.clip->samples() == v.frames) v.data = v.clip->data();
        }
        int64_t blockStart = step.dspStart;
        for (int64_t left = step.frames; left > 0;) {
            const int n = static_cast<int>(std::min<int64_t>(left, kBlockFrames));
            std::fill(block.begin(), block.begin() + n * kChannels, 0.0f);
            for (int k = 0; k < step.count; ++k) {
                Voice& v = voices[k];
                int64_t offset = 0;
                if (!Sounds(v, blockStart, n, offset)) continue;
                if (v.data) {
                    MixVoice(v, block.data(), static_cast<int>(offset), n);
                } else {
                    AdvanceVoice(v, offset, n);
                }
            }
            for (int f = 0; f < n; ++f) {
                history_[historyWrite_ * kChannels] = std::clamp(block[f * kChannels], -1.0f, 1.0f);
                history_[historyWrite_ * kChannels + 1] = std::clamp(block[f * kChannels + 1], -1.0f, 1.0f);
                if (++historyWrite_ == kHistoryFrames) historyWrite_ = 0;
            }
            blockStart += n;
            left -= n;
        }
    }
    stepCount_ = 0;
}

void AudioMixer::ForgetClip(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    // Past voiceEnd_ no voice holds a clip; only the kept steps are ever mixed.
    for (int i = 0; i < voiceEnd_; ++i) {
        Voice& v = voices_[i];
        if (v.clip == clip) {
            v.clip = nullptr;
            v.data = nullptr;
        }
    }
    const int stepVoiceEnd = stepCount_ > 0 ? steps_[stepCount_ - 1].first + steps_[stepCount_ - 1].count : 0;
    for (int i = 0; i < stepVoiceEnd; ++i) {
        Voice& v = stepVoices_[i];
        if (v.clip == clip) {
            v.clip = nullptr;
            v.data = nullptr;
        }
    }
    Changed();
}

void AudioMixer::Advance(int64_t frames) {
    std::lock_guard lock(mutex_);
    RecordStep(frames);
    if (frames <= 0) return;
    // All the frames at once: AdvanceVoice moves a voice frame by frame in closed form, so one
    // pass gives what the blocks of Mix give (a voice that ends stops where it ends, one that
    // is scheduled starts at its frame).
    const int64_t start = dspFrame();
    for (int i = 0; i < voiceEnd_; ++i) {
        Voice& v = voices_[i];
        int64_t offset = 0;
        if (Sounds(v, start, frames, offset)) AdvanceVoice(v, offset, frames);
    }
    dspFrame_.store(start + frames, std::memory_order_release);
    Changed();
    stepVersion_ = version_.load(std::memory_order_relaxed);
}

}  // namespace engine

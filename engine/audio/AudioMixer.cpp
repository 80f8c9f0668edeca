#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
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

bool HeadlessRequested() {
    if (Application::IsHeadless()) return true;
    const char* env = std::getenv("TOLVA_HEADLESS");
    return env && *env && std::string(env) != "0";
}

}  // namespace

AudioMixer& AudioMixer::Get() {
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

void AudioMixer::EnsureStarted() {
    if (started_) return;
    started_ = true;
    if (!hooked_) {
        hooked_ = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 10, [this] {
            if (started_ && !usesDevice()) PullVirtual();
        });
        Engine::Get().AddResetHook([this] { Reset(); });
    }
    dspFrame_.store(0, std::memory_order_release);
    virtualBase_ = Time::unscaledTimeAsDouble();
    if (HeadlessRequested()) return;
    if (!OpenDevice()) Log::Warning("Audio: no sound device; mixing on the frame clock instead");
}

bool AudioMixer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: cannot start SDL audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBlockFrames;
    want.callback = &AudioMixer::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, we always see 48 kHz
    // float stereo in blocks of 512 frames or fewer.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("Audio: cannot open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    Log::Info("Audio: device open, " + std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) +
              " frames per buffer");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::DeviceCallback(void* user, uint8_t* stream, int len) {
    auto* self = static_cast<AudioMixer*>(user);
    self->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

void AudioMixer::Reset() {
    CloseDevice();
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v = Voice{};
    for (auto& t : listenerTaps_) t = ListenerTap{};
    activeTaps_ = 0;
    history_.fill(0.0f);
    historyWrite_ = 0;
    dspFrame_.store(0, std::memory_order_release);
    virtualBase_ = 0;  // the frame clock restarts at 0 after a reset
    started_ = false;
}

// ---- voices (main thread) ----

int AudioMixer::AllocateVoice() {
    EnsureStarted();
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        if (voices_[i].state == VoiceState::Free) {
            voices_[i] = Voice{};
            voices_[i].state = VoiceState::Stopped;
            return i;
        }
    }
    Log::Error("Audio: all " + std::to_string(kMaxVoices) + " voices are in use; a sound is dropped");
    return -1;
}

void AudioMixer::ReleaseVoice(int voice) {
    std::lock_guard lock(mutex_);
    if (Valid(voice)) voices_[voice] = Voice{};
}

void AudioMixer::Touch(Voice& v) {
    ++v.epoch;
    v.snapPos = v.pos;
    v.snapAdvance = 0;
}

void AudioMixer::SetClip(int voice, const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.state = VoiceState::Stopped;
    v.pos = 0;
    bool usable = clip && clip->IsLoaded() && clip->samples() > 0;
    v.data = usable ? clip->data() : nullptr;
    v.frames = usable ? clip->samples() : 0;
    v.clipChannels = usable ? clip->channels() : 0;
    v.frequency = usable ? clip->frequency() : 0;
    Touch(v);
}

void AudioMixer::Start(int voice, int64_t startDspFrame) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice) || !voices_[voice].data) return;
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
    if (Valid(voice)) voices_[voice].volume = volume;
}

void AudioMixer::SetLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Valid(voice)) voices_[voice].loop = loop;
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

void AudioMixer::SetTap(int voice, const SampleTap* tap) {
    std::lock_guard lock(mutex_);
    if (Valid(voice)) voices_[voice].tap = tap;
}

AudioMixer::VoiceStatus AudioMixer::Status(int voice) const {
    VoiceStatus s;
    int64_t snapPos = 0, snapAdvance = 0, pos = 0, framesSub = 0;
    double snapTime = 0;
    int frequency = 0;
    {
        std::lock_guard lock(mutex_);
        if (!Valid(voice)) return s;
        const Voice& v = voices_[voice];
        s.state = v.state;
        s.epoch = v.epoch;
        s.looping = v.loop;
        s.clipFrames = v.frames;
        pos = v.pos;
        snapPos = v.snapPos;
        snapAdvance = v.snapAdvance;
        snapTime = v.snapTime;
        frequency = v.frequency;
        framesSub = int64_t{v.frames} * kSampleRate;
    }
    s.exactPosition = pos / kSampleRate;
    s.position = static_cast<double>(pos) / kSampleRate;
    if (device_ == 0 || s.state != VoiceState::Playing || frequency <= 0) return s;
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
    EnsureStarted();
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    for (auto& t : listenerTaps_) {
        if (t.id == id) {
            dropped = std::move(t.fn);
            t = ListenerTap{};
            --activeTaps_;
        }
    }
}

void AudioMixer::CopyHistory(int channel, float* out, int frames) const {
    frames = std::clamp(frames, 0, kHistoryFrames);
    channel = std::clamp(channel, 0, kChannels - 1);
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    const double now = SteadySeconds();
    for (auto& v : voices_) {
        if (v.state == VoiceState::Playing || v.state == VoiceState::Scheduled) {
            v.snapPos = v.pos;
            v.snapAdvance = 0;
            v.snapTime = now;
        }
    }
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        MixBlock(out, n);
        out += n * kChannels;
        frames -= n;
    }
}

void AudioMixer::MixBlock(float* out, int frames) {
    const int64_t blockStart = dspFrame();
    std::fill(out, out + frames * kChannels, 0.0f);
    for (auto& v : voices_) {
        if (v.state != VoiceState::Playing && v.state != VoiceState::Scheduled) continue;
        int offset = 0;
        if (v.state == VoiceState::Scheduled) {
            if (v.startDspFrame >= blockStart + frames) continue;
            offset = static_cast<int>(std::max<int64_t>(0, v.startDspFrame - blockStart));
            v.state = VoiceState::Playing;
        }
        if (v.tap && *v.tap) {
            std::fill(voiceScratch_.begin(), voiceScratch_.begin() + frames * kChannels, 0.0f);
            MixVoice(v, voiceScratch_.data(), offset, frames);
            (*v.tap)(voiceScratch_.data(), frames, kChannels);
            for (int i = 0; i < frames * kChannels; ++i) out[i] += voiceScratch_[i];
        } else {
            MixVoice(v, out, offset, frames);
        }
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    if (activeTaps_ > 0) {
        for (auto& t : listenerTaps_)
            if (t.id != 0 && t.fn) t.fn(out, frames, kChannels);
    }
    for (int i = 0; i < frames; ++i) {
        history_[historyWrite_ * kChannels] = out[i * kChannels];
        history_[historyWrite_ * kChannels + 1] = out[i * kChannels + 1];
        if (++historyWrite_ == kHistoryFrames) historyWrite_ = 0;
    }
    dspFrame_.store(blockStart + frames, std::memory_order_release);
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

void AudioMixer::PullVirtual() {
    const double elapsed = Time::unscaledTimeAsDouble() - virtualBase_;
    // The frames of all the time stepped so far, to the nearest frame (frame lengths are floats:
    // 0.01f is a hair under 480 frames). What is left over carries into the next frame, so the
    // DSP clock never drifts from the frame clock.
    const auto target = static_cast<int64_t>(std::llround(elapsed * kSampleRate));
    int64_t remaining = target - dspFrame();
    while (remaining > 0) {
        int n = static_cast<int>(std::min<int64_t>(remaining, kBlockFrames));
        Mix(pullBuffer_.data(), n);
        remaining -= n;
    }
}

}  // namespace engine

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<AudioSource*>& Sources() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<AudioSource*> sources;
    return sources;
}

// How many sources have something to look after at the next upkeep.
int& Waiting() {
    // survives Engine::Reset: counts flags of live sources; each takes its own off when destroyed
    static int waiting = 0;
    return waiting;
}

void HookUpkeep() {
    // survives Engine::Reset: its per-frame work and reset hook stay registered
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Right after the virtual device has mixed the frame (order 10).
    Engine::Get().AddSystem(FramePhase::EarlyUpdate, 11, [] { AudioSource::UpkeepAll(); });
}

bool Sounding(VoiceState s) {
    return s == VoiceState::Playing || s == VoiceState::Scheduled;
}

}  // namespace

AudioSource::AudioSource() {
    Sources().push_back(this);
    HookUpkeep();
}

AudioSource::~AudioSource() {
    ReleaseAll();
    if (upkept_) --Waiting();
    auto& all = Sources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::UpkeepAll() {
    // Most frames no source waits for anything.
    if (Waiting() == 0) return;
    // By index and without a copy (this runs every frame): an upkeep may start sounds but
    // never creates or destroys sources. In the order the sources were made, as always.
    auto& all = Sources();
    for (size_t i = 0; i < all.size(); ++i) {
        AudioSource* s = all[i];
        if (!s->upkept_) continue;
        s->Upkeep();
        if ((s->clipBound_ || !s->clip_) && s->pendingStart_ == -2 && s->oneShots_.empty()) {
            s->upkept_ = false;
            --Waiting();
        }
    }
}

void AudioSource::WaitForUpkeep() {
    if (upkept_) return;
    upkept_ = true;
    ++Waiting();
}

void AudioSource::EnsureVoice() {
    if (voice_ >= 0) return;
    AudioMixer& m = AudioMixer::Get();
    voice_ = m.AllocateVoice();
    if (voice_ < 0) return;
    m.SetVolume(voice_, volume_);
    m.SetLoop(voice_, loop_);
    if (tap_) m.SetTap(voice_, tap_);
}

void AudioSource::BindClip() {
    if (clipBound_ || !clip_ || !clip_->IsLoaded()) return;
    EnsureVoice();
    if (voice_ < 0) return;
    AudioMixer& m = AudioMixer::Get();
    m.SetClip(voice_, clip_.get());
    m.SetPosition(voice_, parkedPosition_);
    clipBound_ = true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (voice_ >= 0) AudioMixer::Get().SetClip(voice_, nullptr);  // the mixer lets go first
    clip_ = std::move(clip);
    clipBound_ = false;
    parkedPosition_ = 0;
    pendingStart_ = -2;
    BindClip();
    if (!clipBound_ && clip_) WaitForUpkeep();  // bound once it has loaded
}

void AudioSource::StartMain(int64_t dspFrame) {
    if (!clip_) return;
    if (clip_->loadState() == AudioDataLoadState::Failed || clip_->loadState() == AudioDataLoadState::Unloaded) {
        Log::Warning("AudioSource '" + name() + "': clip '" + clip_->name() + "' has no samples to play");
        return;
    }
    if (!clip_->IsLoaded()) {
        pendingStart_ = dspFrame;  // starts once the clip has loaded
        WaitForUpkeep();
        return;
    }
    BindClip();
    if (voice_ < 0) return;
    AudioMixer& m = AudioMixer::Get();
    if (Sounding(m.Status(voice_).state)) m.SetPosition(voice_, 0);
    m.Start(voice_, dspFrame);
}

void AudioSource::Play() {
    StartMain(-1);
}

void AudioSource::PlayScheduled(double dspTime) {
    StartMain(std::max<int64_t>(0, std::llround(dspTime * AudioMixer::kSampleRate)));
}

void AudioSource::Pause() {
    pendingStart_ = -2;
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0) m.Pause(voice_);
    for (auto& o : oneShots_) m.Pause(o.voice);
}

void AudioSource::UnPause() {
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0) m.Resume(voice_);
    for (auto& o : oneShots_) m.Resume(o.voice);
}

void AudioSource::Stop() {
    pendingStart_ = -2;
    parkedPosition_ = 0;
    if (voice_ >= 0) AudioMixer::Get().Stop(voice_);
    StopOneShots();
}

void AudioSource::StopOneShots() {
    AudioMixer& m = AudioMixer::Get();
    for (auto& o : oneShots_) m.ReleaseVoice(o.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !clip->IsLoaded()) {
        Log::Warning("AudioSource '" + name() + "': PlayOneShot without a loaded clip");
        return;
    }
    AudioMixer& m = AudioMixer::Get();
    int voice = m.AllocateVoice();
    if (voice < 0) return;
    m.SetClip(voice, clip.get());
    m.SetVolume(voice, volume_ * volumeScale);
    if (tap_) m.SetTap(voice, tap_);
    m.Start(voice);
    oneShots_.push_back({voice, volumeScale, std::move(clip)});
    WaitForUpkeep();  // its voice is freed when it ends
}

bool AudioSource::isPlaying() const {
    if (pendingStart_ != -2) return true;
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0 && Sounding(m.Status(voice_).state)) return true;
    for (const auto& o : oneShots_)
        if (Sounding(m.Status(o.voice).state)) return true;
    return false;
}

double AudioSource::PositionFrames() const {
    if (!clipBound_ || voice_ < 0) return static_cast<double>(parkedPosition_);
    const AudioMixer& m = AudioMixer::Get();
    // Read before the status: a change in between only makes the next read a fresh one.
    const uint64_t version = m.voiceVersion();
    // No voice changed since the last answer, which the guard below would give again. On a
    // sound card the position also moves with the clock between callbacks: read every time.
    if (version == readVersion_ && voice_ == readVoice_ && !m.realtime()) return lastPosition_;
    readVersion_ = version;
    readVoice_ = voice_;
    AudioMixer::VoiceStatus s = m.Status(voice_);
    double p = s.position;
    if (s.epoch == lastEpoch_ && s.state == VoiceState::Playing && p < lastPosition_) {
        // Only a loop's wrap may go back; any other dip is clock jitter between callbacks.
        bool wrapped = s.looping && lastPosition_ - p > s.clipFrames / 2.0;
        if (!wrapped) p = lastPosition_;
    }
    lastEpoch_ = s.epoch;
    lastPosition_ = p;
    return p;
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0.0f;
    return static_cast<float>(PositionFrames() / clip_->frequency());
}

int AudioSource::timeSamples() const {
    return static_cast<int>(std::floor(PositionFrames()));
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || clip_->frequency() <= 0) return;
    SetTimeSamples(static_cast<int>(std::floor(std::max(0.0f, seconds) * static_cast<double>(clip_->frequency()))));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    int last = std::max(0, clip_->samples() - 1);
    int frame = std::clamp(samples, 0, clip_->IsLoaded() ? last : std::max(0, samples));
    if (clipBound_ && voice_ >= 0)
        AudioMixer::Get().SetPosition(voice_, frame);
    else
        parkedPosition_ = frame;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0) m.SetVolume(voice_, volume_);
    for (auto& o : oneShots_) m.SetVolume(o.voice, volume_ * o.volumeScale);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ >= 0) AudioMixer::Get().SetLoop(voice_, loop_);
}

void AudioSource::SetSampleTap(SampleTap tap) {
    // The mixer keeps its own copy for each voice and swaps it under its tap lock.
    tap_ = std::move(tap);
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0) m.SetTap(voice_, tap_);
    for (auto& o : oneShots_) m.SetTap(o.voice, tap_);
}

void AudioSource::Upkeep() {
    if (!clipBound_ && clip_ && clip_->IsLoaded()) BindClip();
    if (pendingStart_ != -2 && clip_) {
        if (clip_->IsLoaded()) {
            int64_t start = pendingStart_;
            pendingStart_ = -2;
            StartMain(start);
        } else if (clip_->loadState() != AudioDataLoadState::Loading) {
            pendingStart_ = -2;  // the load failed and said so
        }
    }
    if (oneShots_.empty()) return;
    AudioMixer& m = AudioMixer::Get();
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (m.Status(it->voice).state == VoiceState::Stopped) {
            m.ReleaseVoice(it->voice);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSource::ReleaseAll() {
    AudioMixer& m = AudioMixer::Get();
    if (voice_ >= 0) m.ReleaseVoice(voice_);
    voice_ = -1;
    clipBound_ = false;
    if (clip_) WaitForUpkeep();  // bound again at the next upkeep
    StopOneShots();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseAll();
}

}  // namespace engine

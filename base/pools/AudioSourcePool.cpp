#include "base/pools/AudioSourcePool.h"

#include <algorithm>

#include "base/core/MyDebug.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void AudioSourcePool::Awake() {
    if (AudioSourcePool* live = _instance.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    const int size = std::max(1, _poolSize);
    for (int i = 0; i < size; ++i) {
        auto* child = engine::GameObject::Create("AudioSource_" + std::to_string(i), transform());
        auto* source = child->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        _audioSourcePool.emplace_back(source);
    }
    for (const ClipPtr& clip : _sfxClips)
        if (clip) _sfxClipMap.emplace(clip->name(), clip);  // the first clip of a name wins
    _loopingSources.clear();
}

engine::AudioSource* AudioSourcePool::GetNextAvailableSource() {
    const int count = static_cast<int>(_audioSourcePool.size());
    for (int looked = 0; looked < count; ++looked) {
        const int index = _currentPoolIndex;
        _currentPoolIndex = (_currentPoolIndex + 1) % count;
        engine::AudioSource* source = _audioSourcePool[static_cast<size_t>(index)].get();
        if (source && !source->isPlaying()) return source;
    }
    return nullptr;
}

engine::AudioSource* AudioSourcePool::Start(const ClipPtr& clip, float volume, bool loop) {
    if (!clip) return nullptr;
    engine::AudioSource* source = GetNextAvailableSource();
    if (!source) return nullptr;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetLoop(loop);
    source->PlayScheduled(engine::AudioSettings::dspTime() + _scheduleDelay);
    return source;
}

void AudioSourcePool::PlaySFX(const ClipPtr& clip, float volume) {
    Start(clip, volume, false);
}

void AudioSourcePool::PlaySFXLoop(const ClipPtr& clip, float volume) {
    if (engine::AudioSource* source = Start(clip, volume, true))
        _loopingSources.insert_or_assign(clip->name(), engine::WeakRef<engine::AudioSource>(source));
}

void AudioSourcePool::PlaySFXByName(const std::string& clipName, float volume) {
    auto it = clipName.empty() ? _sfxClipMap.end() : _sfxClipMap.find(clipName);
    if (it == _sfxClipMap.end()) {
        MyDebug::LogWarning("SFX clip '" + clipName + "' not found in pool.");
        return;
    }
    PlaySFX(it->second, volume);
}

void AudioSourcePool::PlaySFXLoopByName(const std::string& clipName, float volume) {
    auto it = _sfxClipMap.find(clipName);
    if (it == _sfxClipMap.end()) {
        MyDebug::LogWarning("SFX clip '" + clipName + "' not found in pool.");
        return;
    }
    if (_loopingSources.count(clipName)) StopSFXLoopByName(clipName);
    PlaySFXLoop(it->second, volume);
}

void AudioSourcePool::StopSFXLoopByName(const std::string& clipName) {
    if (clipName.empty()) return;
    auto it = _loopingSources.find(clipName);
    if (it == _loopingSources.end()) return;
    if (engine::AudioSource* source = it->second.get(); source && source->isPlaying()) {
        source->Stop();
        source->SetLoop(false);
    }
    _loopingSources.erase(it);
}

void AudioSourcePool::StopAllLoopSfx() {
    for (auto& [name, ref] : _loopingSources) {
        if (engine::AudioSource* source = ref.get(); source && source->isPlaying()) {
            source->Stop();
            source->SetLoop(false);
        }
    }
    _loopingSources.clear();
}

void AudioSourcePool::Play(const ClipPtr& clip, float volume) {
    if (AudioSourcePool* pool = Live()) pool->PlaySFX(clip, volume);
}
void AudioSourcePool::PlayByName(const std::string& clipName, float volume) {
    if (AudioSourcePool* pool = Live()) pool->PlaySFXByName(clipName, volume);
}
void AudioSourcePool::PlayLoop(const ClipPtr& clip, float volume) {
    if (AudioSourcePool* pool = Live()) pool->PlaySFXLoop(clip, volume);
}
void AudioSourcePool::PlayLoopByName(const std::string& clipName, float volume) {
    if (AudioSourcePool* pool = Live()) pool->PlaySFXLoopByName(clipName, volume);
}
void AudioSourcePool::StopLoopByName(const std::string& clipName) {
    if (AudioSourcePool* pool = Live()) pool->StopSFXLoopByName(clipName);
}
void AudioSourcePool::StopAllLoops() {
    if (AudioSourcePool* pool = Live()) pool->StopAllLoopSfx();
}

#pragma once
// A process-wide set of audio players for short sounds, started a little ahead on the audio
// clock, with named loops. The first pool lives for the whole process; a later one removes
// itself. When every player is busy a sound is dropped without a log line.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AudioSourcePool : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // Scene values (read when the pool is created).
    int _poolSize = 5;
    float _scheduleDelay = 0.01f;
    std::vector<ClipPtr> _sfxClips;

    void PlaySFX(const ClipPtr& clip, float volume);
    void PlaySFXByName(const std::string& clipName, float volume);
    void PlaySFXLoop(const ClipPtr& clip, float volume);
    void PlaySFXLoopByName(const std::string& clipName, float volume);
    void StopSFXLoopByName(const std::string& clipName);
    void StopAllLoopSfx();

    // On the live pool; nothing when there is none.
    static void Play(const ClipPtr& clip, float volume);
    static void PlayByName(const std::string& clipName, float volume);
    static void PlayLoop(const ClipPtr& clip, float volume);
    static void PlayLoopByName(const std::string& clipName, float volume);
    static void StopLoopByName(const std::string& clipName);
    static void StopAllLoops();

    static AudioSourcePool* Live() { return _instance.get(); }
    size_t LoopCount() const { return _loopingSources.size(); }
    const std::vector<engine::WeakRef<engine::AudioSource>>& Sources() const { return _audioSourcePool; }

protected:
    void Awake() override;

private:
    engine::AudioSource* GetNextAvailableSource();
    engine::AudioSource* Start(const ClipPtr& clip, float volume, bool loop);

    std::vector<engine::WeakRef<engine::AudioSource>> _audioSourcePool;
    int _currentPoolIndex = 0;
    std::map<std::string, ClipPtr> _sfxClipMap;
    std::map<std::string, engine::WeakRef<engine::AudioSource>> _loopingSources;
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<AudioSourcePool> _instance;
};

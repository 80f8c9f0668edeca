#pragma once
// The home music player: song previews with cross-fades, faded out whenever the game leaves
// home. At most one fade runs at a time; a new request replaces the running one without its
// completion (so a fade-out replaced by Play does not stop the source).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class CfgSong;

class HomeAudioManager : public engine::Component {
public:
    // Scene values: the source and the default fade time. The source's volume when it is set
    // becomes the volume every fade-in goes to.
    void SetSource(engine::AudioSource* source);
    float _fadeTime = 0.5f;

    // Plays a preview with a cross-fade; a given song becomes the last previewed song.
    void Play(std::shared_ptr<engine::AudioClip> clip, const std::shared_ptr<CfgSong>& song);
    // 0 stops at once; a negative time means the default fade time.
    void Stop(float fadeTime);
    void Resume();
    // A duration of 0 or less means the default fade time; a target of 0 or less pauses the
    // source when the fade completes.
    void DimVolume(float targetVolume, float duration, std::function<void()> onFinish);
    void SetVolume(float volume);
    float GetCurrentVolume() const;
    float GetMaxVolume() const { return _maxVolume; }
    bool IsPlaying() const;
    std::shared_ptr<engine::AudioClip> Clip() const;
    void SetClip(std::shared_ptr<engine::AudioClip> clip);

protected:
    void OnDestroy() override;

private:
    void KillFade();
    engine::TweenPtr FadeTo(float volume, float duration);

    engine::WeakRef<engine::AudioSource> _music;
    float _maxVolume = 1.0f;
    engine::TweenPtr _curTween;
};

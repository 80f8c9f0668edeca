#pragma once
// The interface sounds (click, dialog close, end of loading, tooltip and logo sounds) on one
// source, and the background music on another with fades. `Music` is the home music player.
// When it wakes it fills the foundation's click hook, so the dialogs' buttons click.
#include <memory>

#include "base/core/SingletonMono.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class HomeAudioManager;

class UIAudioManager : public SingletonMono<UIAudioManager> {
public:
    static constexpr float MUSIC_FADE_IN = 2.0f;
    static constexpr float MUSIC_FADE_OUT = 0.5f;

    engine::AudioSource* soundSource() const { return _soundSource.get(); }
    engine::AudioSource* musicSource() const { return _musicSource.get(); }
    HomeAudioManager* Music() const { return _music.get(); }

    // Scene values: the three interface clips.
    std::shared_ptr<engine::AudioClip> _audioBtnClick;
    std::shared_ptr<engine::AudioClip> _audioPopupClose;
    std::shared_ptr<engine::AudioClip> _audioStopLoading;

    // Plays the clip once on the sound source; nothing when sound is muted or there is no clip.
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayClick() { PlayOneShot(_audioBtnClick); }
    void PlayClose() { PlayOneShot(_audioPopupClose); }
    void PlayStopLoading() { PlayOneShot(_audioStopLoading); }

    bool MuteSound() const { return _muteSound; }
    void SetMuteSound(bool mute) { _muteSound = mute; }
    bool MuteMusic() const { return _muteMusic; }
    // A new true stops all audio, a new false starts the music; the same value does nothing.
    void SetMuteMusic(bool mute);
    float SfxVolume() const { return _sfxVolume; }
    void SetSfxVolume(float volume);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);

    void PlayMusic();
    void StopMusic();
    // Stops the sound source at once and fades the music out.
    void Stop();
    void ChangeMusicSound(float targetVolume);
    void PlayMusicIfNot();
    bool IsStartingMusic() const { return _isStartingMusic; }
    bool IsStoppingMusic() const { return _isStoppingMusic; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TweenPtr FadeMusic(float to, float duration);
    static void KillTween(engine::TweenPtr& tween);

    bool _muteSound = false;
    bool _muteMusic = false;
    float _musicVolume = 0.8f;
    float _sfxVolume = 0.8f;
    bool _isStoppingMusic = false;
    bool _isStartingMusic = false;
    engine::TweenPtr _stopTween;
    engine::TweenPtr _startTween;
    engine::TweenPtr _changingTween;
    engine::WeakRef<engine::AudioSource> _soundSource;
    engine::WeakRef<engine::AudioSource> _musicSource;
    engine::WeakRef<HomeAudioManager> _music;
};

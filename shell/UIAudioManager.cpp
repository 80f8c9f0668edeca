/*
 * Plays interface sounds on one audio source and fades looping background music on another. Awake
 * builds the sources as child objects and hooks the dialogs' click to this manager. Music starts
 * and stops through volume tweens, with a flag for each direction that is set when the fade begins
 * and cleared when it completes or the opposite call cancels it. The tween callbacks hold weak
 * references, so one that runs after its object is gone does nothing.
 */
#include "shell/UIAudioManager.h"

#include "base/dialogs/UIAudioHook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shell/HomeAudioManager.h"

void UIAudioManager::Awake() {
    engine::GameObject* self = gameObject();
    // Only a root object is kept across scene loads here; with a parent, its lifetime follows that
    // parent.
    if (!self->transform()->parent()) engine::SceneManager::DontDestroyOnLoad(self);
    auto child = [self](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetParent(self->transform(), false);
        return object;
    };
    _soundSource = child("SoundSource")->AddComponent<engine::AudioSource>();
    _musicSource = child("MusicSource")->AddComponent<engine::AudioSource>();
    _musicSource->SetLoop(true);
    // A volume set before Awake was only stored, so it is applied now that the source exists. The
    // music source gets its volume in PlayMusic.
    _soundSource->SetVolume(_sfxVolume);
    engine::GameObject* home = child("HomeMusic");
    auto* homeSource = home->AddComponent<engine::AudioSource>();
    homeSource->SetLoop(true);
    _music = home->AddComponent<HomeAudioManager>();
    _music->SetSource(homeSource);

    engine::WeakRef<UIAudioManager> weak(this);
    UIAudioHook::SetPlayClick([weak] {
        if (UIAudioManager* live = weak.get()) live->PlayClick();
    });
}

// The tweens go first, then the hook is emptied so that clicks no longer reach this manager.
void UIAudioManager::OnDestroy() {
    KillTween(_stopTween);
    KillTween(_startTween);
    KillTween(_changingTween);
    UIAudioHook::SetPlayClick(nullptr);
}

// Callers clear the matching flag themselves and do not count on OnComplete running for a killed
// tween.
void UIAudioManager::KillTween(engine::TweenPtr& tween) {
    if (tween) tween->Kill(false);
    tween.reset();
}

// Starts from the volume the source has at that moment, so a fade can take over from one cut
// short.
engine::TweenPtr UIAudioManager::FadeMusic(float to, float duration) {
    engine::WeakRef<engine::AudioSource> music = _musicSource;
    return engine::Tweens::To<float>([music] { return music ? music->volume() : 0.0f; },
                                     [music](float v) {
                                         if (music) music->SetVolume(v);
                                     },
                                     to, duration)
        ->SetTarget(this, this)
        ->SetEase(engine::Ease::Linear);
}

void UIAudioManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
    if (_muteSound || !clip) return;
    if (engine::AudioSource* source = _soundSource.get()) source->PlayOneShot(clip);
}

void UIAudioManager::SetMuteMusic(bool mute) {
    if (mute == _muteMusic) return;
    // Stored before PlayMusic is called, which returns at once while the flag is still true.
    _muteMusic = mute;
    if (mute)
        Stop();
    else
        PlayMusic();
}

void UIAudioManager::SetSfxVolume(float volume) {
    _sfxVolume = volume;
    if (engine::AudioSource* source = _soundSource.get()) source->SetVolume(volume);
}

void UIAudioManager::SetMusicVolume(float volume) {
    _musicVolume = volume;
    ChangeMusicSound(volume);
}

// Cancels a running fade-out first, or its completion would stop the source. A second call during
// the fade-in changes nothing. Otherwise the volume drops to 0 and rises to _musicVolume, by
// default 0.8 over 2 seconds, even when the source was already playing.
void UIAudioManager::PlayMusic() {
    if (_muteMusic) return;
    engine::AudioSource* music = _musicSource.get();
    if (!music) return;
    KillTween(_stopTween);
    _isStoppingMusic = false;
    if (_isStartingMusic) return;
    _isStartingMusic = true;
    music->SetVolume(0.0f);
    if (!music->isPlaying()) music->Play();
    engine::WeakRef<UIAudioManager> weak(this);
    _startTween = FadeMusic(_musicVolume, MUSIC_FADE_IN)->OnComplete([weak] {
        if (UIAudioManager* me = weak.get()) me->_isStartingMusic = false;
    });
}

// The source stops only when the 0.5 second fade has ended, so isPlaying stays true until then.
void UIAudioManager::StopMusic() {
    KillTween(_startTween);
    _isStartingMusic = false;
    if (_isStoppingMusic) return;
    _isStoppingMusic = true;
    engine::WeakRef<UIAudioManager> weak(this);
    _stopTween = FadeMusic(0.0f, MUSIC_FADE_OUT)->OnComplete([weak] {
        UIAudioManager* me = weak.get();
        if (!me) return;
        me->_isStoppingMusic = false;
        if (engine::AudioSource* music = me->_musicSource.get()) music->Stop();
    });
}

void UIAudioManager::Stop() {
    if (engine::AudioSource* source = _soundSource.get()) source->Stop();
    StopMusic();
}

void UIAudioManager::ChangeMusicSound(float targetVolume) {
    engine::AudioSource* music = _musicSource.get();
    // Silent music asked to be audible needs a start and not just a volume. PlayMusic fades to
    // _musicVolume, which SetMusicVolume stores before it calls here.
    if (targetVolume > 0.0f && music && !music->isPlaying()) {
        PlayMusic();
        return;
    }
    KillTween(_startTween);
    _isStartingMusic = false;
    KillTween(_changingTween);
    _changingTween = FadeMusic(targetVolume, MUSIC_FADE_OUT);
}

void UIAudioManager::PlayMusicIfNot() {
    engine::AudioSource* music = _musicSource.get();
    // During a fade-out the source still reports playing, so the stopping flag is tested too.
    if (!music || !music->isPlaying() || _isStoppingMusic) PlayMusic();
}

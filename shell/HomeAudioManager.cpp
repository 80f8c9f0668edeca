/*
 * Plays previews through one audio source and drives its volume with a single tween. Play, Stop,
 * Resume and DimVolume all go through KillFade and FadeTo, and what must happen after a fade hangs
 * on that tween's completion. The source is held weakly, so each method checks that it still
 * exists.
 */
#include "shell/HomeAudioManager.h"

#include <algorithm>

#include "content/CfgSong.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "shell/PlayerMe.h"

void HomeAudioManager::SetSource(engine::AudioSource* source) {
    _music = source;
    if (source) _maxVolume = source->volume();
}

void HomeAudioManager::KillFade() {
    // Killed without completing, so the old fade's callback, such as a clip swap or a stop, never
    // runs.
    if (_curTween) _curTween->Kill(false);
    _curTween.reset();
}

engine::TweenPtr HomeAudioManager::FadeTo(float volume, float duration) {
    KillFade();
    // The tween reads and writes through a weak reference, so a source destroyed during the fade
    // is not touched.
    engine::WeakRef<engine::AudioSource> music = _music;
    _curTween = engine::Tweens::To<float>([music] { return music ? music->volume() : 0.0f; },
                                          [music](float v) {
                                              if (music) music->SetVolume(v);
                                          },
                                          volume, duration)
                    ->SetTarget(this, this)
                    ->SetEase(engine::Ease::Linear);
    return _curTween;
}

void HomeAudioManager::Play(std::shared_ptr<engine::AudioClip> clip, const std::shared_ptr<CfgSong>& song) {
    // The last previewed song is recorded before the source is checked, so it is kept even when
    // nothing can be played.
    if (song && PlayerMe::IsInstanceValid()) PlayerMe::Instance()->SetLastReviewMp3Song(song->ID);
    engine::AudioSource* music = _music.get();
    if (!music) return;
    if (music->isPlaying()) {
        engine::WeakRef<HomeAudioManager> self(this);
        // The clip changes only once the old one is silent. A second Play during this fade
        // replaces the callback too, so only the latest clip starts.
        FadeTo(0.0f, _fadeTime)->OnComplete([self, clip] {
            HomeAudioManager* me = self.get();
            engine::AudioSource* source = me ? me->_music.get() : nullptr;
            if (!source) return;
            source->SetClip(clip);
            source->Play();
            me->FadeTo(me->_maxVolume, me->_fadeTime);
        });
    } else {
        KillFade();
        music->SetClip(std::move(clip));
        music->SetVolume(0.0f);
        music->Play();
        // From silence the fade-in lasts as long as a whole cross-fade: with 0.5 s, one second
        // here against 0.5 s out and 0.5 s in above.
        FadeTo(_maxVolume, 2.0f * _fadeTime);
    }
}

void HomeAudioManager::Stop(float fadeTime) {
    // Killed before the playing check, so a cross-fade still waiting to swap clips cannot start
    // its new clip after a stop.
    KillFade();
    engine::AudioSource* music = _music.get();
    if (!music || !music->isPlaying()) return;
    if (fadeTime == 0.0f) {
        music->Stop();
        return;
    }
    if (fadeTime < 0.0f) fadeTime = _fadeTime;
    engine::WeakRef<engine::AudioSource> weak = _music;
    FadeTo(0.0f, fadeTime)->OnComplete([weak] {
        if (weak) weak->Stop();
    });
}

void HomeAudioManager::Resume() {
    engine::AudioSource* music = _music.get();
    if (!music) return;
    KillFade();
    // Silenced before playback starts, so the music rises from zero instead of sounding at its
    // former volume.
    music->SetVolume(0.0f);
    music->Play();
    FadeTo(_maxVolume, 2.0f * _fadeTime);
}

void HomeAudioManager::DimVolume(float targetVolume, float duration, std::function<void()> onFinish) {
    if (duration <= 0.0f) duration = _fadeTime;
    KillFade();
    engine::AudioSource* music = _music.get();
    if (!music) {
        if (onFinish) onFinish();
        return;
    }
    // A source that is not playing but has a position above zero was paused midway; it must run
    // again for the fade to be heard.
    if (!music->isPlaying() && music->time() > 0.0f) music->UnPause();
    engine::WeakRef<engine::AudioSource> weak = _music;
    // onFinish runs when the fade completes, or at once when there is no source; a fade replaced
    // by a newer request drops it.
    FadeTo(targetVolume, duration)->OnComplete([weak, targetVolume, onFinish = std::move(onFinish)] {
        if (targetVolume <= 0.0f && weak) weak->Pause();
        if (onFinish) onFinish();
    });
}

void HomeAudioManager::SetVolume(float volume) {
    if (engine::AudioSource* music = _music.get()) music->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

float HomeAudioManager::GetCurrentVolume() const {
    const engine::AudioSource* music = _music.get();
    return music ? music->volume() : 0.0f;
}

bool HomeAudioManager::IsPlaying() const {
    const engine::AudioSource* music = _music.get();
    return music && music->isPlaying();
}

std::shared_ptr<engine::AudioClip> HomeAudioManager::Clip() const {
    const engine::AudioSource* music = _music.get();
    return music ? music->clip() : nullptr;
}

void HomeAudioManager::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (engine::AudioSource* music = _music.get()) music->SetClip(std::move(clip));
}

void HomeAudioManager::OnDestroy() {
    // Ends the fade first, so no callback restarts or changes the source after this teardown.
    KillFade();
    // The preview clip is held only by the source: dropping it frees its samples.
    if (engine::AudioSource* music = _music.get(); music && music->isPlaying()) {
        music->Stop();
        music->SetClip(nullptr);
    }
}

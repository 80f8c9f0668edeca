/*
 * Plays the in-game sounds in two ways. Fixed effects have a source each and simply start it,
 * while three others share the dynamic source and set its loop flag and volume on each use,
 * because the previous sound may have left different values.
 */
#include "gameplay/effects/ActionPhaseSoundFXManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// An unset or destroyed source resolves to null and is skipped.
void ActionPhaseSoundFXManager::Play(const engine::WeakRef<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get()) s->Play();
}

void ActionPhaseSoundFXManager::Play_StreakGet() {
    Play(_asStreakGet);
}
void ActionPhaseSoundFXManager::Play_StreakLost() {
    Play(_asStreakLost);
}
void ActionPhaseSoundFXManager::Play_FinishedStage() {
    Play(_asFinishedStage);
}
void ActionPhaseSoundFXManager::Play_Miss() {
    Play(_asMiss);
}
void ActionPhaseSoundFXManager::Play_TapNow() {
    Play(_asTapNow);
}
void ActionPhaseSoundFXManager::Play_TapPerfect() {
    Play(_asTapPerfect);
}

void ActionPhaseSoundFXManager::Play_ReturnNote() {
    engine::AudioSource* s = _asDynamic.get();
    if (!s || !_returnNote) return;
    // Looping is switched off because the tap-to-start sound leaves it on.
    s->SetLoop(false);
    s->SetVolume(RETURN_NOTE_VOLUME);
    s->PlayOneShot(_returnNote);
}

void ActionPhaseSoundFXManager::Play_ThumbStart() {
    engine::AudioSource* s = _asDynamic.get();
    if (!s || !_twoThumbStart) return;
    s->SetLoop(false);
    s->SetVolume(THUMB_START_VOLUME);
    s->PlayOneShot(_twoThumbStart);
}

// Loops until the dynamic source is stopped, so StopDynamicSFX must follow when the prompt ends.
void ActionPhaseSoundFXManager::Play_TapToStart() {
    engine::AudioSource* s = _asDynamic.get();
    if (!s || !_tapToStart) return;
    s->SetLoop(true);
    s->SetVolume(TAP_TO_START_VOLUME);
    s->SetClip(_tapToStart);
    s->Play();
}

void ActionPhaseSoundFXManager::StopDynamicSFX() {
    if (engine::AudioSource* s = _asDynamic.get()) s->Stop();
}

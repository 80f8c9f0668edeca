/*
 * Passes the start prompt's sounds, haptic pulse and analytics on to the scene's sound manager and
 * the play controller's seams. Each call looks up its weak reference afresh and does nothing when
 * that object is gone.
 */
#include "gameplay/scene/PlayTapPromptServices.h"

#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/play/TouchLimitation.h"
#include "gameplay/scene/NBLiteManager.h"

void PlayTapPromptServices::PlayStartGameSound() {
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) {
        sfx->StopDynamicSFX();
        sfx->Play_ThumbStart();
    }
}

void PlayTapPromptServices::PlayTapPerfectSound() {
    if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get()) sfx->Play_TapPerfect();
}

void PlayTapPromptServices::StartGameHaptic() {
    NBLiteManager* manager = _gameManager.get();
    // The seam pointers are used without a null test, so the controller must hold a set with every
    // seam filled.
    if (manager && manager->Seams().progress->Vibrations()) TouchLimitation::Haptic();
}

void PlayTapPromptServices::SendStartPromptAppeared() {
    if (NBLiteManager* manager = _gameManager.get())
        manager->Seams().analytics->LogFunnelEventOnce("fn_start_1_game_appear");
}

void PlayTapPromptServices::SendStartGameEvents() {
    if (NBLiteManager* manager = _gameManager.get()) manager->Seams().analytics->LogStartGame();
}

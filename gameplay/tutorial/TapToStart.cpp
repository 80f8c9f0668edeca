/*
 * Waits for the tap that starts a game. Start sets a timer; when it fires, BecomeInteractable
 * shows the overlay and schedules the song intro. A button click or a key press then reaches
 * OnSelectMe, which acts once: it hides notes and overlay, plays effects and sends the delayed
 * start message. The end of the hide animation destroys the prompt, so it serves a single start.
 */
#include "gameplay/tutorial/TapToStart.h"

#include "base/core/MyDebug.h"
#include "common/InGameMessageType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/tween/Tweens.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/INBLiteManager.h"
#include "gameplay/tutorial/TapPromptServices.h"

void TapToStart::Start() {
    for (const auto& note : _notes)
        if (NoteViewBase* view = note.get()) view->ApplyThemeColor();
    engine::Timers::Set(this, INTERACTABLE_DELAY, this, &TapToStart::BecomeInteractable);
}

void TapToStart::Update() {
    // A key that would be a finger on a phone starts the game as the tap on the prompt does.
    if (!_interactable || _called) return;
    if (engine::KeyboardTouches::LaneKeyPressed() || engine::KeyboardTouches::ConfirmPressed()) OnSelectMe();
}

void TapToStart::BecomeInteractable() {
    _interactable = true;
    MyDebug::Log("Start prompt: tap to play");
    ShowAnimation();
    engine::WeakRef<TapToStart> self = this;
    // The call is kept in _tween so that a tap, a disable or a destroy can stop the intro from
    // opening later.
    _tween = engine::Tweens::DelayedCall(
                 SONG_INTRO_DELAY,
                 [self] {
                     if (TapToStart* prompt = self.get()) prompt->ShowSongIntro();
                 },
                 true)
                 ->SetTarget(this, this);
    if (TapPromptServices* services = _soundFXManager.get()) services->SendStartPromptAppeared();
}

bool TapToStart::SongIntroPending() const {
    return _tween && _tween->IsActive();
}

bool TapToStart::IsRunningTutorial() const {
    // Without a game manager this counts as no tutorial, so the intro shows its details.
    INBLiteManager* game = _gameManager.get();
    return game && game->IsRunningTutorial();
}

void TapToStart::ShowSongIntro() {
    if (TapPromptServices* services = _soundFXManager.get()) services->ShowSongIntro(!IsRunningTutorial());
}

void TapToStart::OnSelectMe() {
    // Killed before anything else, so the intro cannot open over a game that has started.
    if (_tween) _tween->Kill();
    _tween.reset();
    // The button and the keyboard both lead here, possibly in the same frame; _called lets the
    // first one through and drops the rest.
    if (!_interactable || _called) return;
    _called = true;

    for (const auto& note : _notes)
        if (NoteViewBase* view = note.get()) view->InActiveMesh();
    HideAnimation();
    TapPromptServices* services = _soundFXManager.get();
    if (services) services->HideSongIntro();
    if (NoteTapEffectManager* effects = _effectManager.get()) {
        // Hiding the meshes leaves the transforms in place, so the effects still appear where the
        // notes stood.
        for (const auto& note : _notes)
            if (NoteViewBase* view = note.get())
                effects->Show_Delay(NoteType::Tap, view->transform()->position(), 1, 0.0f, false, 0.0f, false, nullptr);
    }
    if (services) {
        services->PlayStartGameSound();
        services->StartGameHaptic();
    }
    engine::Messenger::Send(InGameMessageType::START_NEW_GAME, {}, START_GAME_MESSAGE_DELAY);
    if (services) services->SendStartGameEvents();
}

void TapToStart::OnHide_Completed() {
    engine::Object::Destroy(gameObject());
}

void TapToStart::OnDisable() {
    if (_tween) _tween->Kill();
    _tween.reset();
    // Closes an intro that is already open when the prompt is switched off without a tap.
    if (TapPromptServices* services = _soundFXManager.get()) services->HideSongIntro();
}

void TapToStart::OnDestroy() {
    if (_tween) _tween->Kill();
    // The base step kills the band tweens and must stay in this override.
    TapOverlayAnimation::OnDestroy();
}

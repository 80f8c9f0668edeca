#pragma once
// The start prompt: two start notes over a dark overlay, waiting for the tap that starts the
// game. Taps count from 0.2 s after the scene starts; the first one hides the prompt, shows a
// tap effect at each start note and announces "START_NEW_GAME" 0.15 s later. At a desktop a
// lane key, Space or Enter is that tap too. The song intro
// dialog opens 0.5 s after the prompt shows unless the tap came first. Once its hide
// animation has ended the prompt removes itself.
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "gameplay/tutorial/TapOverlayAnimation.h"

class INBLiteManager;
class NoteTapEffectManager;
class NoteViewBase;
class TapPromptServices;

class TapToStart : public TapOverlayAnimation {
public:
    // Taps before this (seconds after the scene starts) are ignored.
    static constexpr float INTERACTABLE_DELAY = 0.2f;
    // The song intro opens this long after the prompt shows.
    static constexpr float SONG_INTRO_DELAY = 0.5f;
    static constexpr float START_GAME_MESSAGE_DELAY = 0.15f;

    // Scene values.
    std::vector<engine::WeakRef<NoteViewBase>> _notes;
    engine::WeakRef<NoteTapEffectManager> _effectManager;
    engine::WeakRef<TapPromptServices> _soundFXManager;
    engine::WeakRef<INBLiteManager> _gameManager;

    // The tap on the prompt (bound to the prompt's full-screen button).
    void OnSelectMe();
    void ShowSongIntro();

    bool Interactable() const { return _interactable; }
    bool Called() const { return _called; }
    bool SongIntroPending() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnHide_Completed() override;

private:
    void BecomeInteractable();
    bool IsRunningTutorial() const;

    bool _called = false;
    bool _interactable = false;
    engine::TweenPtr _tween;
};

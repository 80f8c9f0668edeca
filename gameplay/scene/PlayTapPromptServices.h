#pragma once
// The prompt services of a play: the in-game sound effects, the haptic pulse of the start tap
// (when the player's vibration setting is on) and the start-of-game analytics, through the
// play controller's seams. The song intro dialog is the base class's.
#include "engine/core/Object.h"
#include "gameplay/tutorial/TapPromptServices.h"

class ActionPhaseSoundFXManager;
class NBLiteManager;

class PlayTapPromptServices final : public TapPromptServices {
public:
    engine::WeakRef<ActionPhaseSoundFXManager> _soundFXManager;
    engine::WeakRef<NBLiteManager> _gameManager;

    void PlayStartGameSound() override;
    void PlayTapPerfectSound() override;
    void StartGameHaptic() override;
    void SendStartPromptAppeared() override;
    void SendStartGameEvents() override;
};

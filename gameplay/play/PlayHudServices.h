#pragma once
// What the in-game controller asks of the heads-up display and its pause button. The HUD
// fills it in by deriving from it; until then its first call is logged once per run and every
// call does nothing, except that ForcePause still runs the controller's pause handler (which
// opens the pause dialog), so a play sent to the background pauses with or without a HUD.
#include <functional>
#include <string_view>

#include "common/GameEnums.h"
#include "engine/core/Component.h"

class PlayHudServices : public engine::Component {
public:
    using Action = std::function<void()>;

    virtual void OnStartGame() { NotFilled("OnStartGame"); }
    virtual void UpdateScoreView(float /*score*/) { NotFilled("UpdateScoreView"); }
    virtual void UpdateStreakBonusView(int /*streakBonus*/) { NotFilled("UpdateStreakBonusView"); }
    virtual void ShowStreak(int /*streak*/) { NotFilled("ShowStreak"); }
    virtual void ShowLoseStreak() { NotFilled("ShowLoseStreak"); }
    virtual void ShowStage(int /*stage*/) { NotFilled("ShowStage"); }
    virtual void ShowTapResult(TapResult /*result*/) { NotFilled("ShowTapResult"); }
    virtual void SetRemainShield(int /*numOfShield*/, bool /*isLose*/, float /*shieldTime*/) {
        NotFilled("SetRemainShield");
    }

    // The pause button.
    virtual void Listen(Action onPause, Action onResume, Action onQuit);
    virtual void SetPauseButtonVisible(bool /*visible*/) { NotFilled("SetPauseButtonVisible"); }
    virtual void SetPauseInteractable(bool /*interactable*/) { NotFilled("SetPauseInteractable"); }
    // Pauses as a tap on the pause button would.
    virtual void ForcePause();

protected:
    // Logs the first call of an operation that nothing has filled in yet.
    static void NotFilled(std::string_view operation);

    Action _onPause;
    Action _onResume;
    Action _onQuit;
};

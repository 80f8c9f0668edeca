#pragma once
// The play HUD: one facade over the score panel, streak badges and banners, tap ratings,
// progress dial, pause button and shield counters, called by the in-game controller through
// PlayHudServices and recoloured by the stage theming through ChangeColor.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/play/PlayHudServices.h"

class ButtonPause;
class CenterShieldView;
class LeftShieldView;
class ProgressBarView;
class ScoreView;
class StreakView;
class TapResultView;

class ActionPhaseUI : public PlayHudServices {
public:
    engine::WeakRef<StreakView> _streakView;
    engine::WeakRef<TapResultView> _tapResultView;
    engine::WeakRef<ScoreView> _scoreView;
    engine::WeakRef<LeftShieldView> _leftShieldView;
    engine::WeakRef<CenterShieldView> _centerShieldView;
    engine::WeakRef<ProgressBarView> _progressBarView;
    engine::WeakRef<ButtonPause> _buttonPause;

    void OnStartGame() override;
    void UpdateScoreView(float score) override;
    void UpdateStageView(int stage);
    void UpdateStreakBonusView(int streakBonus) override;
    void ShowStreak(int streak) override;
    void ShowLoseStreak() override;
    void ShowStage(int stage) override;
    void ShowTapResult(TapResult result) override;
    void SetRemainShield(int numOfShield, bool isLose, float shieldTime) override;
    void ChangeColor(engine::Color color);
    engine::Color CurPhaseColor() const { return _curPhaseColor; }

    void Listen(Action onPause, Action onResume, Action onQuit) override;
    void SetPauseButtonVisible(bool visible) override;
    void SetPauseInteractable(bool interactable) override;
    void ForcePause() override;

protected:
    void Start() override;

private:
    engine::Color _curPhaseColor{0, 0, 0, 0};
};

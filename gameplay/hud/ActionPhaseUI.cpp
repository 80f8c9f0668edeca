/*
 * Passes the controller's calls on to the views that show them. The views are held by weak
 * references and looked up on every call, so one that is absent or gone is skipped. Counts and
 * texts live in the views; the value kept here is the current phase colour, which ChangeColor
 * compares with a new one.
 */
#include "gameplay/hud/ActionPhaseUI.h"

#include "engine/core/GameObject.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/hud/HudViews.h"

void ActionPhaseUI::Start() {
    UpdateScoreView(0);
    UpdateStageView(1);
    UpdateStreakBonusView(1);
}

void ActionPhaseUI::OnStartGame() {
    if (ProgressBarView* dial = _progressBarView.get()) dial->OnStartGame();
    if (LeftShieldView* corner = _leftShieldView.get()) corner->OnStartGame();
}

void ActionPhaseUI::UpdateScoreView(float score) {
    if (ScoreView* view = _scoreView.get()) view->UpdateScoreView(score);
}

void ActionPhaseUI::UpdateStageView(int stage) {
    if (ScoreView* view = _scoreView.get()) view->UpdateStageView(stage);
}

void ActionPhaseUI::UpdateStreakBonusView(int streakBonus) {
    if (ScoreView* view = _scoreView.get()) view->UpdateStreakBonusView(streakBonus);
}

void ActionPhaseUI::ShowStreak(int streak) {
    if (StreakView* view = _streakView.get()) view->ShowStreak(streak);
}

void ActionPhaseUI::ShowLoseStreak() {
    if (StreakView* view = _streakView.get()) view->ShowStreakLose();
}

void ActionPhaseUI::ShowStage(int stage) {
    if (StreakView* view = _streakView.get()) view->ShowStage(stage);
    UpdateStageView(stage);
}

void ActionPhaseUI::ShowTapResult(TapResult result) {
    if (TapResultView* view = _tapResultView.get()) view->Show(result);
}

// The counts go out before the banner opens: CenterShieldView::Show prints the count it holds,
// copies it to the corner counter and switches that counter off until the countdown ends. With
// `isLose` false only the counts change.
void ActionPhaseUI::SetRemainShield(int numOfShield, bool isLose, float shieldTime) {
    CenterShieldView* center = _centerShieldView.get();
    if (center) center->SetRemainShield(numOfShield);
    if (LeftShieldView* corner = _leftShieldView.get()) corner->SetRemainShield(numOfShield);
    if (isLose && center) center->Show(shieldTime);
}

void ActionPhaseUI::ChangeColor(engine::Color color) {
    const float dr = color.r - _curPhaseColor.r, dg = color.g - _curPhaseColor.g, db = color.b - _curPhaseColor.b,
                da = color.a - _curPhaseColor.a;
    // The squared distance over all four channels is compared, so 1e-10 stands for a distance of
    // 0.00001. Without this return a repeated colour would restart the dial's dot pulse and delay
    // its glows.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
    _curPhaseColor = color;
    if (ProgressBarView* dial = _progressBarView.get()) dial->ChangeColor(color);
    if (ScoreView* view = _scoreView.get()) view->ChangeColor(color);
}

void ActionPhaseUI::Listen(Action onPause, Action onResume, Action onQuit) {
    PlayHudServices::Listen(onPause, onResume, onQuit);
    if (ButtonPause* button = _buttonPause.get()) button->Listen(onPause, onResume, onQuit);
}

void ActionPhaseUI::SetPauseButtonVisible(bool visible) {
    if (ButtonPause* button = _buttonPause.get()) button->gameObject()->SetActive(visible);
}

void ActionPhaseUI::SetPauseInteractable(bool interactable) {
    ButtonPause* button = _buttonPause.get();
    if (!button) return;
    button->SetInteractable(interactable);
    // The pause dialog resumes through the controller, not the button: once play goes on
    // again the button shows its pause sprite.
    if (interactable && !button->IsPauseSprite()) button->ShowSprite(true);
}

// Going through the button also flips its sprite to resume, and works even while the button
// refuses taps. Without a button the base class takes the call.
void ActionPhaseUI::ForcePause() {
    if (ButtonPause* button = _buttonPause.get())
        button->ForcePause();
    else
        PlayHudServices::ForcePause();
}

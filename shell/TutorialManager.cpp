/*
 * Walks the player through the result-screen tooltip and the two home tooltips, driven by the step
 * in the player record. The two show methods each read the step, write the following one and fade
 * the matching tooltip in. A first-finger tap then hides the result tooltip, or calls ShowAtHome
 * again from inside to move on. When no home tooltip is left, the stored callback runs and the
 * permission request is sent.
 */
#include "shell/TutorialManager.h"

#include "common/GameEnums.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/input/Input.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/UIAudioManager.h"

namespace {

// Delay of the permission request after the last home tooltip.
constexpr float REQUEST_PERMISSION_DELAY = 0.15f;

// Without a player record the tutorial counts as done, so no tooltip starts.
SequenceTutorialStep CurrentStep() {
    PlayerMe* me = PlayerMe::Instance();
    return me ? me->GetSequenceTutorialStep() : SequenceTutorialStep::Step7_DONE;
}

void SetStep(SequenceTutorialStep step) {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetSequenceTutorialStep(step);
}

TutorialTooltip* At(const TutorialManager::Tooltips& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// The listener id doubles as the "registered" mark: 0 means none, so enabling twice adds one
// listener. The listener holds a bare `this`, which is why OnDisable has to remove it.
void TutorialManager::OnEnable() {
    engine::Input::EnableTouch(this);
    if (!_fingerListener)
        _fingerListener = engine::Input::AddFingerDownListener([this](const engine::Touch& t) { OnFingerDown(t); });
}

void TutorialManager::OnDisable() {
    if (_fingerListener) engine::Input::RemoveListener(_fingerListener);
    _fingerListener = 0;
    engine::Input::DisableTouch(this);
}

void TutorialManager::PlayTooltipSound() {
    if (!_clipTooltipSFX) return;
    if (UIAudioManager* audio = UIAudioManager::Instance()) audio->PlayOneShot(_clipTooltipSFX);
}

// A tooltip still fading in does not count, so a tap during the fade leaves it up.
bool TutorialManager::IsShowingTutorial(const Tooltips& list) {
    for (const auto& view : list)
        if (view && view->IsVisiblingAndCompletedTween()) return true;
    return false;
}

void TutorialManager::ShowAtResultDialog() {
    if (CurrentStep() != SequenceTutorialStep::Step4_Tooltip_Result_GoHome) return;
    if (TutorialTooltip* view = At(_stepInResultDialog, 0)) view->TweenShow();
    // Goes from step 4 straight to step 6, so after the result tooltip the home screen starts with
    // element 1.
    SetStep(SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong);
    PlayTooltipSound();
    ShellAnalytics::Get().FunnelOnce("fn_result_screen_tooltip");
}

// From step 5, the outside call shows element 0 and returns true, the first tap swaps it for
// element 1, and the second finds step 7, hides it and finishes. Only an outside call stops at
// step 7, since the inside one still has that last tooltip to hide.
bool TutorialManager::ShowAtHome(bool isInternalCall, std::function<void()> onHide) {
    const SequenceTutorialStep step = CurrentStep();
    if (!isInternalCall) {
        if (step == SequenceTutorialStep::Step7_DONE) return false;
        _onHideAtHome = std::move(onHide);
    }
    int toShow = -1;
    bool result = false;
    if (step == SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong) {
        SetStep(SequenceTutorialStep::Step7_DONE);
        PlayTooltipSound();
        ShellAnalytics::Get().FunnelOnce("fn_home_screen_tooltip2");
        toShow = 1;
    } else if (step == SequenceTutorialStep::Step5_Tooltip_Home_ReviewMp3) {
        SetStep(SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong);
        PlayTooltipSound();
        ShellAnalytics::Get().FunnelOnce("fn_home_screen_tooltip1");
        toShow = 0;
        result = true;
    }
    for (size_t i = 0; i < _stepInHome.size(); ++i) {
        TutorialTooltip* view = _stepInHome[i].get();
        if (!view) continue;
        // The tooltip shown last fades out; the others that are not due are hidden at once.
        if (static_cast<int>(i) == _lastInHomeStep)
            view->TweenHide();
        else if (static_cast<int>(i) == toShow)
            view->TweenShow();
        else
            view->Hide();
    }
    _lastInHomeStep = toShow;
    if (toShow < 0) {
        if (_onHideAtHome) _onHideAtHome();
        engine::Messenger::Send(InGameMessageType::REQUEST_PERMISSION, {}, REQUEST_PERMISSION_DELAY);
        return false;
    }
    return result;
}

void TutorialManager::OnFingerDown(const engine::Touch& touch) {
    if (touch.fingerId != 0) return;
    if (IsShowingTutorial(_stepInResultDialog)) {
        if (TutorialTooltip* view = At(_stepInResultDialog, 0)) view->TweenHide();
    } else if (IsShowingTutorial(_stepInHome)) {
        ShowAtHome(true, {});
    }
    if (OnTap) OnTap();
}

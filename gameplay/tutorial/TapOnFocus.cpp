/*
 * Shows the tutorial prompt that asks for a tap or swipe, and resumes play when HIDE_TAP_ON_FOCUS
 * arrives. Show hides the listed objects and fades the text in; ResumeGame undoes both and sends
 * the delayed CONTINUE_GAME. The _shown flag links them, so a resume counts only once per Show.
 */
#include "gameplay/tutorial/TapOnFocus.h"

#include "common/InGameMessageType.h"
#include "engine/tween/Tweens.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/tutorial/TapPromptServices.h"

void TapOnFocus::OnEnable() {
    // Zero means not subscribed; the check keeps a second enable from adding another listener.
    if (_listener == 0)
        _listener = engine::Messenger::AddListener(InGameMessageType::HIDE_TAP_ON_FOCUS, this,
                                                   [this](const std::any& message) { ResumeGame(message); });
}

void TapOnFocus::OnDisable() {
    if (_listener != 0) engine::Messenger::RemoveListener(InGameMessageType::HIDE_TAP_ON_FOCUS, _listener);
    _listener = 0;
}

void TapOnFocus::ShowHideObjects(bool show) {
    for (const auto& object : _hideObjects)
        if (engine::GameObject* go = object.get()) go->SetActive(show);
}

// Replaces any fade in progress, so two tweens never drive the same alpha. With no animation
// length the text jumps straight to its final alpha.
void TapOnFocus::FadeText(float from, float to) {
    if (_textTween) _textTween->Kill();
    _textTween.reset();
    engine::Label* label = _textTutorial.get();
    if (!label) return;
    label->color.a = from;
    if (_animatorLength <= 0.0f) {
        label->color.a = to;
        return;
    }
    // Held weakly because the label may be gone while the tween still runs.
    engine::WeakRef<engine::Label> target = label;
    _textTween = engine::Tweens::Value(from, to, _animatorLength, [target](float alpha) {
                     if (engine::Label* l = target.get()) l->color.a = alpha;
                 })->SetTarget(label, this);
}

void TapOnFocus::Show(bool isSwipe, const std::string& keyHint) {
    gameObject()->SetActive(true);
    _shown = true;
    ShowHideObjects(false);
    if (engine::Label* label = _textTutorial.get()) {
        const std::string text = isSwipe ? SWIPE_TEXT : TAP_TEXT;
        // The key hint goes on a second line and is left out, break included, when empty.
        label->SetText(keyHint.empty() ? text : text + "<br>" + keyHint);
    }
    FadeText(0.0f, 1.0f);
    ShowAnimation();
    engine::Messenger::Send(InGameMessageType::AP_TUTORIAL_ACTION,
                            AP_TutorialMsgData(nullptr, "Show-TapTilesOnPerfect",
                                               {ActionPhaseTutorialStep::Step4_Tap_TapTilesOnPerfect_1,
                                                ActionPhaseTutorialStep::Step7_Tap_TapTilesOnPerfect_2}));
}

void TapOnFocus::ResumeGame(const std::any& /*message*/) {
    // Only the prompt on screen resumes play; a repeated resume during the hide animation
    // would continue the game twice.
    if (!_shown) return;
    _shown = false;
    ShowHideObjects(true);
    HideAnimation();
    // Starts from the current alpha, so a resume at 0.4 during the fade-in goes from 0.4 to 0
    // without a jump.
    if (_textTutorial) FadeText(_textTutorial->color.a, 0.0f);
    engine::Messenger::Send(InGameMessageType::CONTINUE_GAME, {}, CONTINUE_GAME_DELAY);
    engine::Messenger::Send(InGameMessageType::AP_TUTORIAL_ACTION,
                            AP_TutorialMsgData(nullptr, "Pause->Resume: Show TapIn3s", {}));
    // The tap sound is played only when the overlay is not shown.
    if (!ShowOverlay())
        if (TapPromptServices* services = _soundFXManager.get()) services->PlayTapPerfectSound();
}

// Closes the prompt without sending CONTINUE_GAME; with _shown cleared, a later hide message does
// nothing.
void TapOnFocus::Hide() {
    _shown = false;
    HideAnimation();
}

void TapOnFocus::OnShowOverlayChanged() {
    if (engine::Label* label = _textTutorial.get()) label->SetEnabled(ShowOverlay());
}

void TapOnFocus::OnHide_Completed() {
    gameObject()->SetActive(false);
}

/*
 * Switches between five guiding labels so that at most one is active, over an overlay animated by
 * the base class. Start sets a timer that brings the overlay in, while Show stores the play
 * session and a frame later turns off the bands of the start and resume prompts. The key hint is
 * read when a text is shown, so SetKeyHint has to come before the text call it is meant for.
 * HideTutorial gives the resume prompt its bands back, hides the overlay and sends the delayed end
 * message.
 */
#include "gameplay/tutorial/TapOnFocusTutorial.h"

#include "common/InGameMessageType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Routine.h"
#include "engine/core/Timers.h"
#include "gameplay/play/CountdownSeconds.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapToStart.h"

namespace {

// The action is taken by value so that the coroutine keeps its own copy across the yield; a
// reference could dangle once the caller has returned.
engine::Routine AfterOneFrame(std::function<void()> action) {
    co_await engine::Yield();
    action();
}

}  // namespace

void TapOnFocusTutorial::Start() {
    engine::Timers::Set(this, SHOW_OVERLAY_DELAY, this, &TapOnFocusTutorial::ShowOwnOverlay);
}

void TapOnFocusTutorial::ShowOwnOverlay() {
    ShowAnimation();
}

void TapOnFocusTutorial::Show(std::shared_ptr<PlaySession> session) {
    _session = std::move(session);
    engine::StartRoutine(this, AfterOneFrame([this] { HideOtherPromptBands(); }));
}

void TapOnFocusTutorial::HideOtherPromptBands() {
    if (TapToStart* start = _tapToStart.get()) start->SetShowOverlay(false);
    if (TapOnFocus* resume = _tapOnFocus.get()) resume->SetShowOverlay(false);
}

void TapOnFocusTutorial::OnStartNewGame() {
    ShowTextGetReady();
}

void TapOnFocusTutorial::ShowOnly(engine::Label* shown) {
    // Labels that are not set are skipped. With a null argument no existing label matches, so all
    // of them go off.
    for (engine::Label* label : {_txtReady.get(), _txtTapNow.get(), _txtTapInSeconds.get(), _txtTapTilesOnPerfect.get(),
                                 _txtSwipeInArrowDirection.get()})
        if (label) label->gameObject()->SetActive(label == shown);
}

void TapOnFocusTutorial::ShowTextGetReady() {
    ShowOnly(_txtReady.get());
}

void TapOnFocusTutorial::SetKeyHint(const std::string& hint) {
    _keyHint = hint;
}

void TapOnFocusTutorial::ShowWithKeyHint(engine::Label* label) {
    ShowOnly(label);
    if (!label) return;
    // The wording is saved before the first hint is appended and reused afterwards, so hints don't
    // pile up: "Tap the tile now!" with hint "S" and later "D" ends as "Tap the tile now!<br>D".
    auto own = _ownWording.find(label);
    if (own == _ownWording.end()) own = _ownWording.emplace(label, label->text()).first;
    label->SetText(_keyHint.empty() ? own->second : own->second + "<br>" + _keyHint);
}

void TapOnFocusTutorial::ShowTextTapNow() {
    ShowWithKeyHint(_txtTapNow.get());
}

void TapOnFocusTutorial::ShowTextTapInSeconds() {
    ShowOnly(_txtTapInSeconds.get());
    if (CountdownSeconds* countdown = _countdownSeconds.get()) countdown->SetCountdown(TAP_IN_SECONDS, nullptr);
}

void TapOnFocusTutorial::ShowTextTapTileOnPerfect() {
    ShowWithKeyHint(_txtTapTilesOnPerfect.get());
}

void TapOnFocusTutorial::ShowTextSwipeInArrowDirection() {
    ShowWithKeyHint(_txtSwipeInArrowDirection.get());
}

void TapOnFocusTutorial::HideAllTexts() {
    ShowOnly(nullptr);
}

// Looks at the label's own active flag, so a label counts as shown even while a parent object is
// inactive.
engine::Label* TapOnFocusTutorial::ShownText() const {
    for (engine::Label* label : {_txtReady.get(), _txtTapNow.get(), _txtTapInSeconds.get(), _txtTapTilesOnPerfect.get(),
                                 _txtSwipeInArrowDirection.get()})
        if (label && label->gameObject()->activeSelf()) return label;
    return nullptr;
}

void TapOnFocusTutorial::HideTutorial() {
    if (TapOnFocus* resume = _tapOnFocus.get()) resume->SetShowOverlay(true);
    // A show still pending from the scene start must not come after this hide.
    engine::Timers::Cancel(this, &TapOnFocusTutorial::ShowOwnOverlay);
    HideAnimation();
    engine::Messenger::Send(InGameMessageType::AP_END_SHORT_TUTORIAL, {}, END_SHORT_TUTORIAL_DELAY);
}

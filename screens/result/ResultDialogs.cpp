/*
 * Opens the result dialog for a finished play and lets a driver query and press the result
 * dialogs. The accessors fetch an open dialog from UIManager at each call and keep no pointer, so
 * they follow dialogs as they open and close. The press methods build on them and return false
 * when a dialog or button is not ready.
 */
#include "screens/result/ResultDialogs.h"

#include "base/dialogs/UIManager.h"
#include "common/UIDialogName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/seams/PlayDialogs.h"
#include "screens/result/DialogFeedback.h"
#include "screens/result/DialogRating.h"
#include "screens/result/DialogResult.h"
#include "screens/result/DialogResult1.h"
#include "screens/result/ResultDialogTemplates.h"

namespace {

// The cast gives null both when no dialog is open under the name and when it is of another type.
template <typename D>
D* Open(UIDialogName name) {
    return dynamic_cast<D*>(UIManager::GetOpenDialog(name));
}

// Invokes the click directly and not through a touch, so whatever lies over the button plays no
// part.
bool Press(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace

void ResultDialogs::Register() {
    ResultDialogTemplates::Register();
}

void ResultDialogs::Show(const PlayResultData& data) {
    UIManager::ShowDialog(UIDialogName::DialogResult, DialogResult::Data::From(data));
}

DialogResult* ResultDialogs::Result() {
    return Open<DialogResult>(UIDialogName::DialogResult);
}

DialogResult1* ResultDialogs::Reveal() {
    return Open<DialogResult1>(UIDialogName::DialogResult1);
}

DialogRating* ResultDialogs::Rating() {
    return Open<DialogRating>(UIDialogName::DialogRating);
}

DialogFeedback* ResultDialogs::Feedback() {
    return Open<DialogFeedback>(UIDialogName::DialogFeedback);
}

bool ResultDialogs::IsRevealDone() {
    // Without an open result this is false, even if no reveal is showing.
    return Result() && !UIManager::IsDialogShowing(UIDialogName::DialogResult1);
}

bool ResultDialogs::IsFlowDone() {
    DialogResult* result = Result();
    return result && result->CanTouch();
}

bool ResultDialogs::PressRate(int32_t stars) {
    DialogRating* rating = Rating();
    if (!rating) return false;
    if (stars <= 0) return Press(rating->_btnLater.get());
    // SetValue notifies the dialog of the rating, so it must come before the press on submit.
    if (auto* slider = rating->_sliderRating.get()) slider->SetValue(static_cast<float>(stars));
    return Press(rating->_btnSubmit.get());
}

bool ResultDialogs::PressFeedbackSkip() {
    DialogFeedback* feedback = Feedback();
    return feedback && Press(feedback->_btnSkip.get());
}

bool ResultDialogs::PressHome() {
    DialogResult* result = Result();
    // CanTouch is asked first, so the press fails while the rating flow still runs.
    return result && result->CanTouch() && Press(result->_btnHome.get());
}

bool ResultDialogs::PressRetry() {
    DialogResult* result = Result();
    return result && result->CanTouch() && Press(result->_btnRetry.get());
}

bool ResultDialogs::PressNext() {
    DialogResult* result = Result();
    return result && result->CanTouch() && Press(result->_btnNext.get());
}

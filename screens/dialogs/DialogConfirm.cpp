/*
 * Fills the question from the parameter it was shown with and passes the player's answer to the
 * matching action. `_answered` is reset on each show and set by the first answer, so later touches
 * do nothing.
 */
#include "screens/dialogs/DialogConfirm.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "screens/kit/DialogSounds.h"

void DialogConfirm::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    // The pointer form of any_cast gives null for another type, which leaves empty texts and no
    // actions.
    _data = data ? *data : Data{};
    _answered = false;
    if (engine::Transform* overlay = _overlay.get()) overlay->gameObject()->SetActive(_data.showOverlay);
    if (engine::Label* title = _txtTile.get()) title->SetText(_data.title);
    if (engine::Label* message = _txtDescription.get()) message->SetText(_data.message);
    FadeIn(0.0f);
}

void DialogConfirm::OnTouchCancel() {
    // A second touch during the closing fade would answer twice.
    if (_answered) return;
    _answered = true;
    DialogSounds::Close();
    FadeOutAndClose(CLOSE_FADE);
    if (auto action = _data.OnCancel) action();
}

void DialogConfirm::OnTouchConfirm() {
    if (_answered) return;
    _answered = true;
    DialogSounds::Click();
    FadeOutAndClose(CLOSE_FADE);
    // Runs a copy, which stays alive even if the action shows this dialog again and `_data` is
    // replaced.
    if (auto action = _data.OnConfirm) action();
}

void DialogConfirm::OnKeyBack() {
    OnTouchCancel();
}

/*
 * Fills a message box from the Data passed as the dialog parameter and takes one answer from it.
 * Shown copies the data, re-arms the answer flag and calls Setup, which writes the texts and
 * starts the delayed layout pass. Both touch handlers share _answered, so the first touch wins
 * until the next Shown.
 */
#include "screens/kit/DialogMessageBox.h"

#include <any>

#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "screens/kit/DialogSounds.h"

namespace {

void SetButton(engine::Transform* button, engine::Label* label, const std::string& text) {
    if (!button) return;
    button->gameObject()->SetActive(!text.empty());
    if (label && !text.empty()) label->SetText(text);
}

}  // namespace

void DialogMessageBox::Shown() {
    // A parameter of another type gives null here, and the box then shows empty defaults.
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    _answered = false;
    Setup();
    PopIn();
}

void DialogMessageBox::Setup() {
    if (engine::Transform* overlay = _overlay.get()) overlay->gameObject()->SetActive(_data.showOverlay);
    if (engine::Label* title = _txtTile.get()) title->SetText(_data.title);
    if (engine::Label* content = _txtContent.get()) content->SetText(_data.message);
    SetButton(_btnPrimaryTransform.get(), _txtPrimaryButton.get(), _data.textPrimaryButton);
    SetButton(_btnSecondaryTransform.get(), _txtSecondaryButton.get(), _data.textSecondaryButton);
    if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, RebuildLayoutNextFrame());
}

engine::Routine DialogMessageBox::RebuildLayoutNextFrame() {
    // Setup has just switched buttons on or off and changed texts; the rebuild waits one frame
    // after that.
    co_await engine::NextFrame{};
    for (auto& rect : _dynamicObjects)
        if (engine::RectTransform* r = rect.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void DialogMessageBox::OnTouchPrimary() {
    // A second touch during the closing fade would answer twice.
    if (_answered) return;
    _answered = true;
    DialogSounds::Close();
    FadeOutAndClose(CLOSE_FADE);
    // The local copy keeps the callable alive even if the action leads to _data being replaced.
    if (auto action = _data.onTouchPrimary) action();
}

void DialogMessageBox::OnTouchSecondary() {
    if (_answered) return;
    _answered = true;
    DialogSounds::Click();
    FadeOutAndClose(CLOSE_FADE);
    if (auto action = _data.onTouchSecondary) action();
}

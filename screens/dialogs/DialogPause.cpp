#include "screens/dialogs/DialogPause.h"

#include <any>

#include "screens/kit/DialogSounds.h"

void DialogPause::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    CanvasAlpha(1.0f);
}

void DialogPause::OnTouchQuit() {
    DialogSounds::Click();
    // The action may leave the scene; it runs on a copy, after the dialog is closed.
    auto action = _data.onTapQuit;
    Close();
    if (action) action();
}

void DialogPause::OnTouchResume() {
    DialogSounds::Close();
    auto action = _data.onTapResume;
    Close();
    if (action) action();
}

void DialogPause::OnKeyBack() {
    OnTouchResume();
}

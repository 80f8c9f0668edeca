#pragma once
// The pause dialog over a paused play: resume or quit. Shown at once, without a fade or pop;
// each button closes the dialog first and then runs its action.
#include <functional>

#include "base/dialogs/BaseDialog.h"

class DialogPause : public BaseDialog {
public:
    // The back key does as RESUME: the dialog closes and the play goes on.
    void OnKeyBack() override;
    struct Data {
        std::function<void()> onTapQuit;
        std::function<void()> onTapResume;
    };

    static constexpr const char* RESUME_BUTTON = "ButtonResume";
    static constexpr const char* QUIT_BUTTON = "ButtonQuit";

    void Shown() override;
    void OnTouchQuit();
    void OnTouchResume();

private:
    Data _data;
};

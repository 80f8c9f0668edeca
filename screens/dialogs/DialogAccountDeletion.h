#pragma once
// The account deletion dialog: it explains what deleting means, asks once more through the
// confirm dialog, then asks the backend to delete the account and logs the player out on
// this device. Whether the backend deleted it or not, the log-out follows; a deletion that
// failed is told to the player once home is back.
#include <string>

#include "base/dialogs/FadeDialog.h"

class DialogAccountDeletion : public FadeDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    static constexpr float CONTINUE_FADE = 0.25f;
    static constexpr const char* CONFIRM_TITLE = "CONFIRM MESSAGE";
    static constexpr const char* CONFIRM_MESSAGE = "Are you sure you want to delete\n your account?";
    static constexpr const char* EXPLANATION =
        "Deleting your account removes your progress, your songs and your results from our server "
        "and from this device. This cannot be undone.";
    static constexpr const char* FAILED_NOTICE =
        "Your account could not be deleted from our server. You have been logged out on this device.";
    static constexpr float NOTICE_SECONDS = 4.0f;

    void Shown() override;
    void OnTouchClose();
    void OnTouchContinue();

    // The notice of a failed deletion, waiting for the next home screen; taking it clears it.
    static bool HasPendingNotice();
    static std::string TakePendingNotice();

private:
    void _OnConfirm();
};

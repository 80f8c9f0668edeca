#include "screens/dialogs/DialogAccountDeletion.h"

#include "base/dialogs/UIManager.h"
#include "engine/core/ResetRegistrar.h"
#include "screens/dialogs/DialogConfirm.h"
#include "screens/kit/DialogSounds.h"
#include "shell/cloud/AccountDeletion.h"

namespace {

// Process-wide: the log-out in between reloads every scene.
std::string pendingNotice;
const engine::ResetRegistrar kResetPendingNotice([] { pendingNotice.clear(); });

}  // namespace

bool DialogAccountDeletion::HasPendingNotice() {
    return !pendingNotice.empty();
}

std::string DialogAccountDeletion::TakePendingNotice() {
    std::string notice;
    notice.swap(pendingNotice);
    return notice;
}

void DialogAccountDeletion::Shown() {
    FadeIn(0.0f);
}

void DialogAccountDeletion::OnTouchClose() {
    DialogSounds::Close();
    FadeOutAndClose(0.15f);
}

void DialogAccountDeletion::OnTouchContinue() {
    DialogSounds::Click();
    // The dialog stays open behind the confirmation, faded out.
    FadeOut(CONTINUE_FADE);
    engine::WeakRef<DialogAccountDeletion> self(this);
    DialogConfirm::Data data;
    data.title = CONFIRM_TITLE;
    data.message = CONFIRM_MESSAGE;
    data.showOverlay = true;
    data.OnConfirm = [self] {
        if (DialogAccountDeletion* dialog = self.get()) dialog->_OnConfirm();
    };
    data.OnCancel = [self] {
        if (DialogAccountDeletion* dialog = self.get()) dialog->Close();
    };
    UIManager::ShowDialog(UIDialogName::DialogConfirm, data);
}

void DialogAccountDeletion::_OnConfirm() {
    // The uid's token is derived inside the deletion; the log-out follows either way (it
    // hides every dialog, this one included).
    AccountDeletion::DeleteAndLogOut([](bool deleted) {
        if (!deleted) pendingNotice = FAILED_NOTICE;
    });
    Close();
}

void DialogAccountDeletion::OnKeyBack() {
    OnTouchClose();
}

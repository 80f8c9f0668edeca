/*
 * Takes show and hide requests for one dialog name and applies them according to the state of the
 * bound instance. The instance is kept in the manager's state map under dialogName, not here, so
 * each lookup goes through the manager. DoShow waits out a running hide, repeats the show on a
 * visible dialog, or passes on to DoShowDialog, which obtains an instance if there is none, places
 * it, activates it and shows it.
 */
#include "base/dialogs/UIDialogController.h"

#include "base/core/MyDebug.h"
#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/UIDialogManager.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

::BaseDialog* UIDialogController::BaseDialog() const {
    UIDialogManager* manager = dialogManager.get();
    if (!manager) return nullptr;
    auto& states = manager->DialogState();
    auto it = states.find(dialogName);
    return it == states.end() ? nullptr : it->second.get();
}

void UIDialogController::SetBaseDialog(::BaseDialog* dialog) {
    // Adds the entry or replaces the instance bound before.
    if (UIDialogManager* manager = dialogManager.get()) manager->DialogState()[dialogName] = dialog;
}

::BaseDialog* UIDialogController::LiveDialog() const {
    ::BaseDialog* dialog = BaseDialog();
    return LiveComponent::Is(dialog) ? dialog : nullptr;
}

void UIDialogController::Init(UIDialogManager* uIDialogManage, UIDialogName dlgName) {
    dialogManager = uIDialogManage;
    dialogName = dlgName;
    // Comes last so that an override already finds the manager and the name set.
    InitEx();
}

bool UIDialogController::DoShow(UIDialogName dlgName, std::any ps) {
    dialogName = dlgName;
    ::BaseDialog* dialog = LiveDialog();
    if (dialog && dialog->state == DialogState::Hiding) {
        if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, WaitToShow(dlgName, std::move(ps)));
        return true;
    }
    if (!dialog || dialog->state == DialogState::None || dialog->state == DialogState::Hidden)
        return DoShowDialog(std::move(ps));
    MyDebug::LogWarning("Already Show " + engine::EnumName(dialogName));
    // A visible dialog gets the new parameters in place; its drawing order is left as it is.
    dialog->OnShow(std::move(ps));
    return true;
}

engine::Routine UIDialogController::WaitToShow(UIDialogName dlgName, std::any ps) {
    for (;;) {
        ::BaseDialog* dialog = LiveDialog();
        if (!dialog || dialog->state != DialogState::Hiding) break;
        co_await engine::NextFrame{};
    }
    // Goes through DoShow again because the state is open after the wait: the instance may be
    // hidden, destroyed or already shown by another request.
    DoShow(dlgName, std::move(ps));
}

bool UIDialogController::DoShowDialog(std::any ps) {
    UIDialogManager* manager = dialogManager.get();
    ::BaseDialog* dialog = LiveDialog();
    if (!dialog && LiveComponent::Is(manager)) {
        ::BaseDialog* made = manager->GetDialogFromCacheOrCreateDefault(dialogName);
        if (LiveComponent::Is(made)) {
            // Bound before OnInit, so a lookup made during initialisation already finds the
            // instance.
            SetBaseDialog(made);
            made->OnInit(this);
            dialog = made;
        }
    }
    if (!dialog || dialog->state == DialogState::Showing || dialog->state == DialogState::Shown) return false;
    if (LiveComponent::Is(manager)) manager->PlaceInDrawingOrder(dialog, alwaysOnTop);
    // Activated before OnShow, since work such as the no-internet test loop starts only on an
    // active object.
    dialog->gameObject()->SetActive(true);
    if (!useShowHideEffect) dialog->CanvasAlpha(1.0f);
    dialog->OnShow(std::move(ps));
    return true;
}

void UIDialogController::DoHide(bool /*noAnim*/) {
    // Dialogs play their own closing effect before they close, so every hide finishes here.
    ::BaseDialog* dialog = LiveDialog();
    if (!dialog) return;
    if (dialog->state == DialogState::Showing) {
        // A hide during the opening is not carried out here, only noted on the dialog.
        dialog->hideAskedWhileShowing_ = true;
        return;
    }
    if (dialog->state == DialogState::Hiding || dialog->state == DialogState::Hidden) return;
    dialog->OnHide();
    dialog->OnTweenHideCompleted();
}

void UIDialogController::DoDestroy() {
    ::BaseDialog* dialog = BaseDialog();
    // A pending destruction counts as done, so a second call neither logs nor destroys again.
    if (!dialog || !dialog->gameObject() || dialog->gameObject()->IsDestroyPending()) return;
    MyDebug::LogWarning("Destroy " + engine::EnumName(dialog->dialogName));
    engine::Object::Destroy(dialog->gameObject());
}

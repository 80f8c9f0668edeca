#include "base/dialogs/BaseDialog.h"

#include "base/core/MyDebug.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"

bool BaseDialog::AlwaysOnTop() const {
    UIDialogController* c = controller_.get();
    return LiveComponent::Is(c) && c->alwaysOnTop;
}

bool BaseDialog::IsModelBox() const {
    UIDialogController* c = controller_.get();
    return LiveComponent::Is(c) && c->showOverlay;
}

void BaseDialog::OnInit(UIDialogController* controller) {
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    controller_ = controller;
    state = DialogState::None;
    if (LiveComponent::Is(controller)) dialogName = controller->dialogName;
    // A template may be built inactive; its first show activates it, and the base Init has
    // nothing to do before then.
    if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, Init());
}

engine::Routine BaseDialog::Init() {
    while (state == DialogState::None) co_await engine::NextFrame{};
}

void BaseDialog::OnShow(std::any ps) {
    UIDialogController* c = controller_.get();
    if (LiveComponent::Is(c)) dialogName = c->dialogName;
    if (state == DialogState::Showing) return;
    parameter_ = std::move(ps);
    if (state == DialogState::Shown) {
        Shown();
        return;
    }
    state = DialogState::Showing;
    hideAskedWhileShowing_ = false;
    Shown();
    state = DialogState::Shown;
    if (hideAskedWhileShowing_) {
        hideAskedWhileShowing_ = false;
        c = controller_.get();
        if (LiveComponent::Is(c) && c->BaseDialog() == this) c->DoHide(true);
    }
}

void BaseDialog::CanvasAlpha(float value) {
    if (auto* group = canvasGroup.get()) group->alpha = value;
}

void BaseDialog::OnHide() {
    state = DialogState::Hiding;
    StopAllRoutines();
    Hidden();
}

void BaseDialog::OnTweenHideCompleted() {
    state = DialogState::Hidden;
    gameObject()->SetActive(false);
    UIDialogController* c = controller_.get();
    if (LiveComponent::Is(c) && c->hideAction == UIDialogController::HideAction::Destroy) {
        StopAllRoutines();
        engine::Object::Destroy(gameObject());
    }
}

void BaseDialog::Close() {
    UIManager::HideDialog(dialogName);
}

void BaseDialog::OnKeyBack() {
    // One step back: the dialog closes. Dialogs whose close has more to it (a resume, a
    // cancel, a way home) override this with their own button's action.
    Close();
}

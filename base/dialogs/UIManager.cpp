/*
 * Forwards static dialog calls to the UIDialogManager of the live UIManager and raises the shown
 * and hidden events on success. Calls go through Manager(), which finds the live front end, and
 * for a show or a hide may run the registered maker first. The exception is the member
 * IsHaveDialogShow, which asks its own object's dialog manager. A null from Manager() turns the
 * operation into a no-op, or into a false or null answer.
 */
#include "base/dialogs/UIManager.h"

#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/DialogMessage.h"
#include "base/dialogs/DialogNoInternet.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/NetworkCheck.h"
#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"

void UIManager::Awake() {
    // The static front end needs the scene's manager without creating one; the first live
    // manager is the one the statics talk to.
    if (!LiveComponent::Is(current_.get())) current_ = this;
}

void UIManager::Start() {
    // Claims the role again, in case the manager that held it during Awake is gone by now.
    if (!LiveComponent::Is(current_.get())) current_ = this;
    if (uiDialogManage) return;
    if (auto* found = GetComponentInChildren<UIDialogManager>()) {
        uiDialogManage = found;
        found->transform()->SetAsFirstSibling();
    }
}

UIDialogManager* UIManager::Manager(bool make) {
    UIManager* manager = current_.get();
    // Instance() is reached only once IsInstanceValid() agrees, so that a mere query does not
    // bring a manager into being.
    if (!LiveComponent::Is(manager) && IsInstanceValid()) manager = Instance();
    if (!LiveComponent::Is(manager) && make && makeFrontEnd_) {
        // The maker may clear or replace itself: it runs on its own copy.
        const std::function<void()> makeNow = makeFrontEnd_;
        makeNow();
        // The maker reports nothing back, so the lookup is repeated: `current_` is set if the new
        // manager's Awake has run, and the singleton is the fallback.
        manager = current_.get();
        if (!LiveComponent::Is(manager) && IsInstanceValid()) manager = Instance();
    }
    if (!LiveComponent::Is(manager)) return nullptr;
    UIDialogManager* dialogs = manager->uiDialogManage.get();
    return LiveComponent::Is(dialogs) ? dialogs : nullptr;
}

// Replaces the earlier maker; an empty function turns creation on demand off.
void UIManager::MakeFrontEndWhenNeeded(std::function<void()> make) {
    makeFrontEnd_ = std::move(make);
}

void UIManager::ShowDialog(UIDialogName dlgName, std::any ps) {
    UIDialogManager* dialogs = Manager(true);
    if (!dialogs) return;
    if (dialogs->ShowDialog(dlgName, std::move(ps))) onDialogShown.Invoke(dlgName);
}

void UIManager::HideDialog(UIDialogName dlgName) {
    // Made for a hide too: a hide of a name with a controller is announced whether or not the
    // dialog was open.
    UIDialogManager* dialogs = Manager(true);
    if (!dialogs) return;
    if (dialogs->HideDialog(dlgName, false)) onDialogHidden.Invoke(dlgName);
}

bool UIManager::IsDialogShowing(UIDialogName name) {
    UIDialogManager* dialogs = Manager();
    return dialogs && dialogs->IsDialogShowing(name);
}

BaseDialog* UIManager::GetOpenDialog(UIDialogName dlgName) {
    UIDialogManager* dialogs = Manager();
    return dialogs ? dialogs->GetOpenDialog(dlgName) : nullptr;
}

void UIManager::HideAllDialog() {
    // Asks without `make`: with no front end there is nothing to hide, so none is built for it.
    if (UIDialogManager* dialogs = Manager()) dialogs->HideAllDialog();
}

void UIManager::DestroyAllDialog() {
    if (UIDialogManager* dialogs = Manager()) dialogs->DestroyAllDialog();
}

void UIManager::ShowLoading() {
    ShowDialog(UIDialogName::DialogShowLoading);
}

void UIManager::HideLoading() {
    HideDialog(UIDialogName::DialogShowLoading);
}

void UIManager::ShowMessageText(const std::string& text, float showTime) {
    DialogMessage::Data data;
    data.message = text;
    data.OnCompleted = [] {};
    data.showOverlay = true;
    data.showTime = showTime;
    ShowDialog(UIDialogName::DialogMessage, std::move(data));
}

bool UIManager::CheckAndShowNoInternetDialog(std::function<void()> onClose) {
    const bool online = NetworkCheck::IsOnline();
    // `onClose` is moved into the dialog's data only when the dialog is really requested. The
    // answer comes from the single check above, so it stays the same whatever the dialog does.
    if (!online && !IsDialogShowing(UIDialogName::DialogNoInternet))
        ShowDialog(UIDialogName::DialogNoInternet, DialogNoInternet::Data(std::move(onClose)));
    return online;
}

// Works on this object's own dialog manager, whereas RouteBackKey goes through the static lookup
// and may reach another UIManager's.
bool UIManager::IsHaveDialogShow() {
    UIDialogManager* dialogs = uiDialogManage.get();
    return LiveComponent::Is(dialogs) && dialogs->IsHaveDialogShow();
}

bool UIManager::RouteBackKey() {
    UIDialogManager* dialogs = Manager();
    return LiveComponent::Is(dialogs) && dialogs->RouteBackKey();
}

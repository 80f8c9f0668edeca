#pragma once
// The dialog front end of a scene. Every dialog operation the game calls is a static method
// here; without a live manager in the scene they do nothing (queries answer false or null).
//
//   UIManager::ShowDialog(UIDialogName::DialogSettings);
//   UIManager::ShowMessageText("Saved");
//   if (!UIManager::CheckAndShowNoInternetDialog([] { Retry(); })) return;
#include <any>
#include <functional>
#include <string>

#include "base/core/SingletonMono.h"
#include "common/UIDialogName.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/ui/UIEvent.h"

class BaseDialog;
class UIDialogManager;

class UIManager : public SingletonMono<UIManager> {
public:
    // Set in the scene, else the first dialog manager below this object when it starts.
    engine::WeakRef<UIDialogManager> uiDialogManage;

    // Raised after a show request that succeeded, and after a hide request that found a
    // controller (whether or not the dialog was open).
    static inline engine::UIEvent<UIDialogName> onDialogShown;
    static inline engine::UIEvent<UIDialogName> onDialogHidden;

    // Shows the dialog and runs its Shown before returning.
    static void ShowDialog(UIDialogName dlgName, std::any ps = {});
    static void HideDialog(UIDialogName dlgName);
    static bool IsDialogShowing(UIDialogName name);
    static BaseDialog* GetOpenDialog(UIDialogName dlgName);
    // Leaves no dialog open.
    static void HideAllDialog();
    static void DestroyAllDialog();
    static void ShowLoading();
    static void HideLoading();
    // A toast with an overlay, visible for showTime + 0.5 s.
    static void ShowMessageText(const std::string& text, float showTime = 1.0f);
    // Whether the device is online. When it is not, opens the no-internet dialog (unless it
    // is already open, in which case `onClose` is dropped); `onClose` runs later, when the
    // connection is back or the player dismisses the dialog.
    static bool CheckAndShowNoInternetDialog(std::function<void()> onClose = {});

    // The back key: the topmost open modal dialog handles it; false when there is none.
    bool IsHaveDialogShow();
    // The back key as the game routes it (BackKey): true when an open modal dialog took it.
    static bool RouteBackKey();

    // How the front end is made when a show or a hide finds no live manager: the game sets it
    // at start-up instead of making the front end before anything is shown. The other
    // operations make nothing; without a manager they answer as with no dialog open.
    static void MakeFrontEndWhenNeeded(std::function<void()> make);

protected:
    void Awake() override;
    void Start() override;

private:
    // The live manager's dialog manager; with `make`, the front end is made first when there
    // is none and a maker is set.
    static UIDialogManager* Manager(bool make = false);
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<UIManager> current_;
    static inline std::function<void()> makeFrontEnd_;
};

// A fresh game after Engine::Reset: nobody listens to the dialog events, and no front end is
// made on demand until the game's start-up asks for it again.
inline const engine::ResetRegistrar kResetUIManagerEvents([] {
    UIManager::onDialogShown.RemoveAllListeners();
    UIManager::onDialogHidden.RemoveAllListeners();
    UIManager::MakeFrontEndWhenNeeded({});
});

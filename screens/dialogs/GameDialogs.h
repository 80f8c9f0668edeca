#pragma once
// The game's dialog front end (base/dialogs/DialogFrontEnd) kept across scene loads: one
// canvas drawn above the play's HUD and prompts, with the UIManager, its dialog manager, a
// controller for every dialog id and the container the dialog instances live in. Each dialog's template is a builder
// registered under "Prefabs/Dialogs/" + its name; a dialog whose template is not registered fails to show with a log
// line, as a missing template would.
//
//   GameDialogs::Register();          // at start-up: the templates of the game's dialogs
//   GameDialogs::Ensure();            // once the engine runs: the front end (made once)
//   GameDialogs::EnsureWhenNeeded();  // or: the front end made by the first show or hide
//   UIManager::ShowDialog(UIDialogName::DialogPause, DialogPause::Data{...});
#include <string>

#include "common/UIDialogName.h"

namespace engine {
class GameObject;
}
class UIManager;

class GameDialogs {
public:
    static constexpr const char* OBJECT_NAME = "GameDialogs";

    // Registers the templates of the foundation's dialogs and of the small dialogs (again:
    // replaces them).
    static void Register();
    // The live front end, made (and kept across scene loads) when there is none.
    static UIManager* Ensure();
    // The front end made by the first dialog shown or hidden (UIManager::ShowDialog,
    // HideDialog) rather than before anything is shown; what it holds that works with no
    // dialog, the event system and the back key's routing, is there at once.
    static void EnsureWhenNeeded();
    // The dialog's scene object when its instance exists (shown or not), else null; tests and
    // the tour find its buttons under it by name.
    static engine::GameObject* DialogObject(UIDialogName name);
    // The object of that name inside the dialog's instance (a button, a label), else null.
    static engine::GameObject* FindInDialog(UIDialogName name, const std::string& objectName);
};

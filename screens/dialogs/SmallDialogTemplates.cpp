#include "screens/dialogs/SmallDialogTemplates.h"

#include <string>

#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/DialogKit.h"
#include "screens/dialogs/DialogPause.h"

using engine::GameObject;

namespace {

std::string TemplateName(const char* dialog) {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + dialog;
}

// The dialog's handlers run only while it is alive.
template <typename D, typename F>
auto On(D* dialog, F member) {
    engine::WeakRef<D> weak(dialog);
    return [weak, member] {
        if (D* live = weak.get()) (live->*member)();
    };
}

GameObject* BuildPause(engine::Transform* parent) {
    GameObject* root = DialogKit::Root("DialogPause", parent);
    auto* dialog = root->AddComponent<DialogPause>();
    dialog->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    DialogKit::Dim(root->transform(), 0.6f);

    // The resume button sits at the middle of the screen, where the thumb rests after the
    // pause; quit is below it, out of the way.
    GameObject* panel = DialogKit::Centered("Panel", root->transform(), {760, 720}, {0, 40});
    DialogKit::Panel(panel, DialogKit::PANEL_COLOR);
    DialogKit::Text(DialogKit::Centered("Title", panel->transform(), {680, 90}, {0, 230}),
                    SmallDialogTemplates::PAUSE_TITLE, 64, DialogKit::TEXT_COLOR, true);
    DialogKit::MakeButton(DialogPause::RESUME_BUTTON, panel->transform(), {560, 150}, {0, -40},
                          SmallDialogTemplates::PAUSE_RESUME, DialogKit::ACCENT_COLOR,
                          On(dialog, &DialogPause::OnTouchResume));
    DialogKit::MakeButton(DialogPause::QUIT_BUTTON, panel->transform(), {560, 130}, {0, -230},
                          SmallDialogTemplates::PAUSE_QUIT, DialogKit::SECONDARY_COLOR,
                          On(dialog, &DialogPause::OnTouchQuit));
    return root;
}

}  // namespace

void SmallDialogTemplates::Register() {
    engine::Templates::Register(TemplateName("DialogPause"), BuildPause);
}

void SmallDialogTemplates::Unregister() {
    engine::Templates::Unregister(TemplateName("DialogPause"));
}

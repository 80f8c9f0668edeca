#include "screens/dialogs/GameDialogs.h"

#include "base/devtools/DevToolDialogTemplates.h"
#include "base/dialogs/BackKey.h"
#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/DialogFrontEnd.h"
#include "base/dialogs/FoundationDialogTemplates.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "screens/dialogs/SmallDialogTemplates.h"
#include "screens/result/ResultDialogs.h"

namespace {

// survives Engine::Reset: a weak handle, empty once its object is destroyed
engine::WeakRef<UIManager> host;
// survives Engine::Reset: a weak handle, empty once its object is destroyed
engine::WeakRef<UIDialogManager> hostDialogs;

engine::GameObject* FindByName(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindByName(t->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

void GameDialogs::Register() {
    FoundationDialogTemplates::Register();
    SmallDialogTemplates::Register();
    ResultDialogs::Register();
    DevToolDialogTemplates::Register();
}

UIManager* GameDialogs::Ensure() {
    if (UIManager* live = host.get(); LiveComponent::Is(live) && LiveComponent::Is(hostDialogs.get())) return live;
    UIManager* manager = DialogFrontEnd::Build();
    UIDialogManager* dialogs = manager->uiDialogManage.get();
    engine::GameObject* root = manager->transform()->root()->gameObject();
    root->SetName(OBJECT_NAME);
    // The pause dialog is there at once, without an effect; the toast, the song intro card and
    // the content tool are not modal (the back key passes them by).
    for (auto& [name, ref] : dialogs->IndicesDialogControllers()) {
        UIDialogController* controller = ref.get();
        if (!controller) continue;
        if (name == UIDialogName::DialogPause) controller->useShowHideEffect = false;
        if (name == UIDialogName::DialogMessage || name == UIDialogName::DialogSongIntro ||
            name == UIDialogName::DialogContentTool)
            controller->showOverlay = false;
    }
    engine::SceneManager::DontDestroyOnLoad(root);
    host = manager;
    hostDialogs = dialogs;
    return manager;
}

void GameDialogs::EnsureWhenNeeded() {
    if (UIManager* live = host.get(); LiveComponent::Is(live) && LiveComponent::Is(hostDialogs.get())) return;
    // The front end's event system and its back-key router, at the place in the start-up (and
    // so in the frame's order) where the whole front end was made before: the key is routed,
    // or said to lead nowhere, in a scene without a handler of its own as before.
    engine::EventSystem::EnsureExists();
    engine::GameObject* router = engine::GameObject::Create("BackKeyRouter");
    router->AddComponent<BackKeyHandler>();
    engine::SceneManager::DontDestroyOnLoad(router);
    UIManager::MakeFrontEndWhenNeeded([] {
        Ensure();
        // Laid out for the screen at once, as a front end made frames earlier would be.
        engine::Canvas::ForceUpdateCanvases();
    });
}

engine::GameObject* GameDialogs::DialogObject(UIDialogName name) {
    UIDialogManager* dialogs = hostDialogs.get();
    if (!LiveComponent::Is(dialogs)) return nullptr;
    auto& cache = dialogs->CacheDialogPrefabs();
    auto it = cache.find(name);
    if (it == cache.end()) return nullptr;
    BaseDialog* dialog = it->second.get();
    return LiveComponent::Is(dialog) ? dialog->gameObject() : nullptr;
}

engine::GameObject* GameDialogs::FindInDialog(UIDialogName name, const std::string& objectName) {
    engine::GameObject* dialog = DialogObject(name);
    return dialog ? FindByName(dialog->transform(), objectName) : nullptr;
}

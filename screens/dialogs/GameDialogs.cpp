#include "screens/dialogs/GameDialogs.h"

#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/FoundationDialogTemplates.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/SmallDialogTemplates.h"
#include "screens/result/ResultDialogs.h"

namespace {

engine::WeakRef<UIManager> host;
engine::WeakRef<UIDialogManager> hostDialogs;

struct ControllerSetup {
    UIDialogName name;
    bool alwaysOnTop = false;
    bool showOverlay = true;
    bool useShowHideEffect = true;
};

// Every dialog of the game. The toast and the busy overlay stay above the others; the toast
// and the song intro card are not modal (the back key passes them by); the pause dialog is
// shown at once, without an effect.
constexpr ControllerSetup CONTROLLERS[] = {
    {UIDialogName::DialogMessage, true, false},
    {UIDialogName::DialogShowLoading, true},
    {UIDialogName::DialogReconnecting},
    {UIDialogName::DialogResult},
    {UIDialogName::DialogConfirm},
    {UIDialogName::DialogDownloadAssets},
    {UIDialogName::DialogThemeList},
    {UIDialogName::DialogPracticeModeTutorial},
    {UIDialogName::DialogRename},
    {UIDialogName::DialogSettings},
    {UIDialogName::DialogNoInternet},
    {UIDialogName::DialogPause, false, true, false},
    {UIDialogName::DialogContinue},
    {UIDialogName::DialogDevMode},
    {UIDialogName::DialogTutorialSelectSong},
    {UIDialogName::DialogResult1},
    {UIDialogName::DialogSongIntro, false, false},
    {UIDialogName::DialogProfile},
    {UIDialogName::DialogContentTool, false, false},
    {UIDialogName::DialogAccountDeletion},
    {UIDialogName::DialogSyncAudio},
    {UIDialogName::DialogFilterSongList},
    {UIDialogName::DialogRating},
    {UIDialogName::DialogFeedback},
    {UIDialogName::DialogMessageBox},
    {UIDialogName::DialogCrossPromo},
};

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
}

UIManager* GameDialogs::Ensure() {
    if (UIManager* live = host.get(); LiveComponent::Is(live) && LiveComponent::Is(hostDialogs.get())) return live;
    engine::EventSystem::EnsureExists();
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(OBJECT_NAME);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    engine::GameObject* managerObject =
        engine::GameObject::CreateWith<engine::RectTransform>("UIManager", root->transform());
    auto* manager = managerObject->AddComponent<UIManager>();
    engine::GameObject* dialogsObject =
        engine::GameObject::CreateWith<engine::RectTransform>("UIDialogManager", managerObject->transform());
    auto* dialogs = dialogsObject->AddComponent<UIDialogManager>();
    engine::GameObject* view = engine::GameObject::CreateWith<engine::RectTransform>("RectView", root->transform());
    static_cast<engine::RectTransform*>(view->transform())->StretchToParent();
    dialogs->rectView = view->transform();
    for (const ControllerSetup& setup : CONTROLLERS) {
        auto* go = engine::GameObject::Create("Controller-" + engine::EnumName(setup.name), dialogsObject->transform());
        auto* controller = go->AddComponent<UIDialogController>();
        controller->dialogName = setup.name;
        controller->alwaysOnTop = setup.alwaysOnTop;
        controller->showOverlay = setup.showOverlay;
        controller->useShowHideEffect = setup.useShowHideEffect;
    }
    // Usable at once, without waiting for the objects' first frame.
    dialogs->RegisterControllers();
    manager->uiDialogManage = dialogs;
    engine::SceneManager::DontDestroyOnLoad(root);
    host = manager;
    hostDialogs = dialogs;
    return manager;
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

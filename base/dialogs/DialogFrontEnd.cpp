#include "base/dialogs/DialogFrontEnd.h"

#include "base/dialogs/BackKey.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "common/UIDialogName.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

UIManager* DialogFrontEnd::Build() {
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("DialogCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The whole reference layout shows on any screen; the canvas grows along the longer side.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->matchWidthOrHeight = 0.5f;
    engine::EventSystem::EnsureExists();
    auto* managerObject = engine::GameObject::CreateWith<engine::RectTransform>("UIManager", canvas->transform());
    auto* uiManager = managerObject->AddComponent<UIManager>();
    // The back key reaches the open dialogs wherever the game is, even with no scene handler.
    managerObject->AddComponent<BackKeyHandler>();
    auto* dialogsObject =
        engine::GameObject::CreateWith<engine::RectTransform>("UIDialogManager", managerObject->transform());
    auto* dialogManager = dialogsObject->AddComponent<UIDialogManager>();
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("RectView", canvas->transform());
    static_cast<engine::RectTransform*>(view->transform())->StretchToParent();
    dialogManager->rectView = view->transform();
    uiManager->uiDialogManage = dialogManager;
    for (const auto& entry : engine::EnumTable<UIDialogName>::entries) {
        // The loading overlay is the scene manager's own, kept across scenes.
        if (entry.value == UIDialogName::None || entry.value == UIDialogName::MessageDialog ||
            entry.value == UIDialogName::DialogLoading)
            continue;
        auto* go = engine::GameObject::Create("Controller-" + std::string(entry.name), dialogsObject->transform());
        auto* controller = go->AddComponent<UIDialogController>();
        controller->dialogName = entry.value;
        // The toast, the busy overlay and the no-internet dialog stay above whatever opened them.
        controller->alwaysOnTop = entry.value == UIDialogName::DialogMessage ||
                                  entry.value == UIDialogName::DialogShowLoading ||
                                  entry.value == UIDialogName::DialogNoInternet;
    }
    // At once, not when the manager starts: the scene's controller may open a dialog in its
    // own start, before the manager's.
    dialogManager->RegisterControllers();
    return uiManager;
}

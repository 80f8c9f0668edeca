/*
 * Builds a small dialog hierarchy in code and runs one frame over it, so a test starts with
 * managers that already know their controllers. The setup list drives the build: each
 * ControllerSetup turns into a child object of the dialog manager, its fields copied over before
 * that frame. The scene keeps raw pointers and has no destructor, so it destroys nothing itself.
 */
#pragma once
// A scene with the dialog front end for tests: a canvas, the UIManager with its dialog
// manager and one controller per requested name, and the dialog container.
#include <map>
#include <string>
#include <vector>

#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

struct ControllerSetup {
    UIDialogName name;
    bool alwaysOnTop = false;
    UIDialogController::HideAction hideAction = UIDialogController::HideAction::Disable;
    bool showOverlay = true;
    bool useShowHideEffect = true;
};

struct DialogTestScene {
    engine::GameObject* canvas = nullptr;
    UIManager* uiManager = nullptr;
    UIDialogManager* dialogManager = nullptr;
    engine::Transform* rectView = nullptr;
    // Two setups with the same name make two controller objects, and this map keeps the later one.
    std::map<UIDialogName, UIDialogController*> controllers;

    explicit DialogTestScene(const std::vector<ControllerSetup>& setups) {
        canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        auto* managerObject = engine::GameObject::CreateWith<engine::RectTransform>("UIManager", canvas->transform());
        uiManager = managerObject->AddComponent<UIManager>();
        auto* dialogsObject =
            engine::GameObject::CreateWith<engine::RectTransform>("UIDialogManager", managerObject->transform());
        dialogManager = dialogsObject->AddComponent<UIDialogManager>();
        auto* view = engine::GameObject::CreateWith<engine::RectTransform>("RectView", canvas->transform());
        static_cast<engine::RectTransform*>(view->transform())->StretchToParent();
        rectView = view->transform();
        // The container is handed over before the first frame, so it is already set when the
        // manager starts.
        dialogManager->rectView = rectView;
        for (const auto& setup : setups) {
            auto* go =
                engine::GameObject::Create("Controller-" + engine::EnumName(setup.name), dialogsObject->transform());
            auto* c = go->AddComponent<UIDialogController>();
            // The fields are set after AddComponent but before the frame below, so a controller
            // started by that frame sees the setup's values and not its defaults.
            c->dialogName = setup.name;
            c->alwaysOnTop = setup.alwaysOnTop;
            c->hideAction = setup.hideAction;
            c->showOverlay = setup.showOverlay;
            c->useShowHideEffect = setup.useShowHideEffect;
            controllers[setup.name] = c;
        }
        // Managers register their controllers when they start.
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
    }

    // A plain child of the container (a widget that is not a dialog).
    engine::GameObject* AddFiller(const std::string& name, bool active = true) {
        // It shares the container with the dialogs, so it takes up a sibling index and shifts what
        // IndexOf reports for dialogs placed after it.
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, rectView);
        go->SetActive(active);
        return go;
    }

    int IndexOf(const BaseDialog* dialog) const { return dialog->transform()->GetSiblingIndex(); }
};

/*
 * Times showing and hiding one dialog through UIManager's static calls once its instance exists.
 * BuildScene registers the dialog's template, wires manager, dialog manager, view and controller
 * together, and does one untimed show and hide so that the timed loop doesn't pay for building the
 * dialog. Scene and templates are process-wide, so the benchmark resets the engine before and
 * after and removes its template at the end.
 */
#include <benchmark/benchmark.h>

#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/UIDialogController.h"
#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"

namespace {

class BenchDialog : public BaseDialog {};

// A dialog container with `others` open dialogs below the one that is shown and hidden, so
// that layering walks a realistic number of children.
void BuildScene(int others) {
    engine::Templates::Register("Prefabs/Dialogs/DialogConfirm", [](engine::Transform* p) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Confirm", p);
        go->AddComponent<BenchDialog>();
        return go;
    });
    auto* managerObject = engine::GameObject::CreateWith<engine::RectTransform>("UIManager");
    auto* manager = managerObject->AddComponent<UIManager>();
    auto* dialogsObject = engine::GameObject::CreateWith<engine::RectTransform>("Dialogs", managerObject->transform());
    auto* dialogs = dialogsObject->AddComponent<UIDialogManager>();
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("RectView");
    dialogs->rectView = view->transform();
    manager->uiDialogManage = dialogs;
    auto* controller =
        engine::GameObject::Create("Controller", dialogsObject->transform())->AddComponent<UIDialogController>();
    controller->dialogName = UIDialogName::DialogConfirm;
    // The extra objects go under the view, not under the Dialogs object, and exist before the
    // first show. With `others` at 0 the view starts out empty.
    for (int i = 0; i < others; ++i) engine::GameObject::CreateWith<engine::RectTransform>("Open", view->transform());
    // One frame lets the new components start before a dialog is asked of them.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    UIManager::ShowDialog(UIDialogName::DialogConfirm);  // the first show builds the instance
    UIManager::HideDialog(UIDialogName::DialogConfirm);
}

}  // namespace

// Showing and hiding a dialog whose instance is cached: the path every reopened dialog takes.
static void BM_ShowHideCachedDialog(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine::Get().Reset();
    BuildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        UIManager::ShowDialog(UIDialogName::DialogConfirm);
        UIManager::HideDialog(UIDialogName::DialogConfirm);
    }
    // The "ok" counter appears only if the last hide left the dialog neither open nor showing, so
    // a report without it means the loop didn't time complete show and hide pairs.
    if (!UIManager::GetOpenDialog(UIDialogName::DialogConfirm) &&
        !UIManager::IsDialogShowing(UIDialogName::DialogConfirm))
        state.counters["ok"] = 1;
    engine::Engine::Get().Reset();
    engine::Templates::Unregister("Prefabs/Dialogs/DialogConfirm");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ShowHideCachedDialog)->Arg(0)->Arg(8)->Arg(32);

/*
 * Switches objects and buttons on or off from component hooks, mostly through two SetAll helpers
 * that walk lists of weak references and skip entries whose target is gone. The order of the two
 * calls decides what happens to an object named in both lists: PlatformObjects hides first, so it
 * ends shown, while the other show/hide components show first, so it ends hidden.
 * ShowHideObjectsByStep checks a step number before using it as an index.
 */
#include "base/ui/VisibilityComponents.h"

#include "base/core/MyDebug.h"
#include "base/core/SystemHelper.h"
#include "engine/core/Scene.h"

namespace {
void SetAll(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (engine::GameObject* go = o.get()) go->SetActive(active);
}
void SetAll(const std::vector<engine::WeakRef<engine::Transform>>& objects, bool active) {
    for (const auto& o : objects)
        if (engine::Transform* t = o.get()) t->gameObject()->SetActive(active);
}
}  // namespace

void DontDestroyMe::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void HideInAwake::Awake() {
    SetAll(_hideObjects, false);
}

void HideMyChildren::Awake() {
    // Switching a child off can run hooks that move children, so the live count is read again on
    // each pass to keep GetChild in range, and the starting count caps the loop.
    const int count = transform()->childCount();
    for (int i = 0; i < count && i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(false);
}

void IosOnly::Awake() {
    if (!SystemHelper::IsIOSPlatform()) gameObject()->SetActive(false);
}

void PlatformObjects::Start() {
    Do(Mobile.get());
}

void PlatformObjects::Do(PlatformObjectsData* data) {
    if (!data) return;
    SetAll(data->HideObjects, false);
    SetAll(data->ShowObjects, true);
    for (const auto& b : data->DisableComponents)
        if (engine::Button* button = b.get()) button->SetEnabled(false);
    for (const auto& b : data->EnableComponents)
        if (engine::Button* button = b.get()) button->SetEnabled(true);
}

void ShowHideInEnable::Awake() {
    // The state must be read before OnEnable first switches the lists. try_emplace keeps one entry
    // for an object in both lists, and the raw pointer is only a key: the object is reached
    // through the weak reference beside it.
    for (const auto* list : {&_showObjects, &_hideObjects})
        for (const auto& o : *list)
            if (engine::GameObject* go = o.get()) _originalStatus.try_emplace(go, o, go->activeSelf());
}

void ShowHideInEnable::OnEnable() {
    SetAll(_showObjects, true);
    SetAll(_hideObjects, false);
}

void ShowHideInEnable::OnDisable() {
    if (!_revertStateWhenHideMe) return;
    for (auto& [key, entry] : _originalStatus)
        if (engine::GameObject* go = entry.first.get()) go->SetActive(entry.second);
}

void ShowHideInStartup::Awake() {
    if (_actionInAwait) Do(true);
}

void ShowHideInStartup::Start() {
    if (!_actionInAwait) Do(true);
}

void ShowHideInStartup::Do(bool active) {
    SetAll(_showObjects, active);
    SetAll(_hideObjects, !active);
}

void ShowHideObjectsByStep::Start() {
    if (data.empty()) return;
    if (hideAllObjIfNotInActiveStep)
        for (int32_t i = 0; i < static_cast<int32_t>(data.size()); ++i) HideAllObjectOfStep(i);
    if (ValidStep(curStep))
        ApplyStep(curStep);
    else
        MyDebug::LogWarning("ShowHideObjectsByStep: step " + std::to_string(curStep) + " is not a step");
}

// Indexes without a check, so callers must pass ValidStep first.
void ShowHideObjectsByStep::ApplyStep(int32_t step) {
    const auto& s = data[static_cast<size_t>(step)];
    SetAll(s.showObjects, true);
    SetAll(s.hideObjects, false);
}

void ShowHideObjectsByStep::HideAllObjectOfStep(int32_t step) {
    const auto& s = data[static_cast<size_t>(step)];
    SetAll(s.showObjects, false);
    SetAll(s.hideObjects, false);
}

void ShowHideObjectsByStep::NextStep(bool onlyMe) {
    SetStep(curStep + 1, onlyMe);
}

void ShowHideObjectsByStep::SetStep(int32_t step, bool onlyMe) {
    if (!ValidStep(step)) {
        MyDebug::LogWarning("ShowHideObjectsByStep: step " + std::to_string(step) + " is not a step");
        return;
    }
    curStep = step;
    // Without onlyMe, what earlier steps showed stays on unless this step hides it.
    if (onlyMe)
        for (int32_t i = 0; i < static_cast<int32_t>(data.size()); ++i) HideAllObjectOfStep(i);
    ApplyStep(step);
}

/*
 * Resolves dialog names to live controllers and dialog instances, and orders those instances under
 * `rectView`. Start registers the controllers once; ShowDialog and HideDialog then look a name up
 * and hand the work to its controller, while GetDialogFromCacheOrCreateDefault supplies an
 * instance from the cache or from a template. The maps hold weak references, so an entry can
 * outlast its object and lookups check liveness first. Back key handling and drawing order work on
 * the children of `rectView` directly.
 */
#include "base/dialogs/UIDialogManager.h"

#include <algorithm>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/dialogs/BaseDialog.h"
#include "base/dialogs/LiveComponent.h"
#include "base/dialogs/UIDialogController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace {

// Looks up with find, so a miss adds no entry. An absent name and a controller that is no longer
// live both come back as null, which leaves callers a single test.
UIDialogController* LiveController(const std::map<UIDialogName, engine::WeakRef<UIDialogController>>& map,
                                   UIDialogName name) {
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    UIDialogController* c = it->second.get();
    return LiveComponent::Is(c) ? c : nullptr;
}

BaseDialog* LiveDialog(const std::map<UIDialogName, engine::WeakRef<BaseDialog>>& map, UIDialogName name) {
    auto it = map.find(name);
    if (it == map.end()) return nullptr;
    BaseDialog* d = it->second.get();
    return LiveComponent::Is(d) ? d : nullptr;
}

// A copy of the registered controllers, so that a hide that runs dialog code may change the
// maps without disturbing the walk.
std::vector<engine::WeakRef<UIDialogController>> Snapshot(
    const std::map<UIDialogName, engine::WeakRef<UIDialogController>>& map) {
    std::vector<engine::WeakRef<UIDialogController>> out;
    out.reserve(map.size());
    for (const auto& [name, controller] : map) out.push_back(controller);
    return out;
}

}  // namespace

void UIDialogManager::Start() {
    RegisterControllers();
}

void UIDialogManager::RegisterControllers() {
    if (registered_) return;
    // Set before the walk, so a second or nested call returns at once. Controllers added below
    // this object later are not picked up.
    registered_ = true;
    std::vector<UIDialogController*> found;
    gameObject()->GetComponentsInChildren<UIDialogController>(found, false);
    for (UIDialogController* controller : found) {
        // A disabled controller is neither initialised nor registered, so its name stays unknown
        // unless an enabled controller carries it too.
        if (!controller->enabled()) continue;
        controller->Init(this, controller->dialogName);
        if (_indicesDialogControllers.count(controller->dialogName)) {
            // Two controllers for one name is a scene error: stop here, as the later ones
            // could not be told apart by name anyway.
            MyDebug::LogError("Duplicate dialog controller " + engine::EnumName(controller->dialogName) + " on " +
                              controller->gameObject()->name());
            return;
        }
        _indicesDialogControllers[controller->dialogName] = controller;
    }
}

bool UIDialogManager::ShowDialog(UIDialogName dlgName, std::any ps) {
    UIDialogController* controller = LiveController(_indicesDialogControllers, dlgName);
    if (!controller) {
        MyDebug::LogWarning("Can't show dialog " + engine::EnumName(dlgName));
        return false;
    }
    return controller->DoShow(dlgName, std::move(ps));
}

bool UIDialogManager::HideDialog(UIDialogName dlgName, bool noAnim) {
    UIDialogController* controller = LiveController(_indicesDialogControllers, dlgName);
    if (!controller) return false;
    controller->DoHide(noAnim);
    return true;
}

void UIDialogManager::HideMessageDialog() {
    HideDialog(UIDialogName::MessageDialog, false);
}

// Hides without animation. Liveness is tested on each turn, not once up front, because hiding one
// dialog may run code that destroys a controller later in the snapshot.
void UIDialogManager::HideAllDialog() {
    for (auto& controller : Snapshot(_indicesDialogControllers))
        if (LiveComponent::Is(controller.get())) controller->DoHide(true);
}

void UIDialogManager::DestroyAllDialog() {
    for (auto& controller : Snapshot(_indicesDialogControllers))
        if (LiveComponent::Is(controller.get())) controller->DoDestroy();
}

// Reads the instance cache and accepts Shown alone, so a dialog that is still opening gives null
// here although IsDialogShowing, which reads `_dialogState`, can already answer true for it.
BaseDialog* UIDialogManager::GetOpenDialog(UIDialogName dialogName) {
    BaseDialog* dialog = LiveDialog(_cacheDialogPrefabs, dialogName);
    return dialog && dialog->state == ::DialogState::Shown ? dialog : nullptr;
}

bool UIDialogManager::IsDialogShowing(UIDialogName dlgName) {
    BaseDialog* dialog = LiveDialog(_dialogState, dlgName);
    return dialog && (dialog->state == ::DialogState::Showing || dialog->state == ::DialogState::Shown);
}

// A dialog destroyed since its last use fails the live check, so a new copy is made and overwrites
// the stale entry.
BaseDialog* UIDialogManager::GetDialogFromCacheOrCreateDefault(UIDialogName dialogName) {
    if (BaseDialog* cached = LiveDialog(_cacheDialogPrefabs, dialogName)) {
        MyDebug::Log("Load dialog from cache " + engine::EnumName(dialogName));
        return cached;
    }
    BaseDialog* made = CreateDefault(dialogName);
    if (LiveComponent::Is(made)) _cacheDialogPrefabs[dialogName] = made;
    return made;
}

BaseDialog* UIDialogManager::CreateDefault(UIDialogName dialogName) {
    const std::string name = engine::EnumName(dialogName);
    const std::string path = DIALOG_PREFAB_LOCATION + name;
    // A missing or broken template is a failed show, reported in the log; the caller gets
    // null and a later show tries the template again.
    engine::GameObject* copy = engine::Templates::Has(path) ? engine::Templates::Instantiate(path) : nullptr;
    if (!copy) {
        MyDebug::Error("cannot load resource " + name);
        MyDebug::LogError(path + " not found!");
        return nullptr;
    }
    auto* dialog = copy->GetComponent<BaseDialog>();
    if (!dialog) {
        // The copy has been made by now and is not handed to the caller, so it has to be destroyed
        // before giving up.
        engine::Object::Destroy(copy);
        MyDebug::Error("cannot instance " + name);
        MyDebug::LogError(path + " doesn't have component UIDialog!");
        return nullptr;
    }
    copy->transform()->SetParent(rectView.get(), false);
    return dialog;
}

// Walks from the last child, drawn on top, down to the first, and passes over dialogs that are not
// Shown. With modal A Shown at index 0 and modal B Showing at index 1, A receives the key;
// RouteBackKey would let B absorb it.
bool UIDialogManager::IsHaveDialogShow() {
    engine::Transform* view = rectView.get();
    if (!view) return false;
    for (int i = view->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = view->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        auto* dialog = child->GetComponent<BaseDialog>();
        if (dialog && dialog->IsModelBox() && dialog->state == ::DialogState::Shown) {
            dialog->OnKeyBack();
            return true;
        }
    }
    return false;
}

bool UIDialogManager::RouteBackKey() {
    engine::Transform* view = rectView.get();
    if (!view) return false;
    for (int i = view->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = view->GetChild(i)->gameObject();
        // A dialog waiting for destruction can still be listed and active, and must not swallow
        // the press.
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        auto* dialog = child->GetComponent<BaseDialog>();
        if (!dialog || !dialog->IsModelBox()) continue;
        switch (dialog->state) {
            case ::DialogState::Shown:
                dialog->OnKeyBack();
                return true;
            case ::DialogState::Showing:
            case ::DialogState::Hiding:
                return true;
            case ::DialogState::None:
            case ::DialogState::Hidden:
                // Leaves only the switch: the walk goes on to the next child below.
                break;
        }
    }
    return false;
}

// Calls f with each open child's sibling index and whether it is an always-on-top dialog. The
// index counts skipped children too, so it can serve as a SetSiblingIndex target. A child without
// a BaseDialog is reported as not on top. f must not reorder the children, or the indices go
// stale.
template <typename F>
void UIDialogManager::ForEachOpenChild(F&& f) const {
    engine::Transform* view = rectView.get();
    if (!view) return;
    const auto& children = view->children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject* child = children[i]->gameObject();
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        auto* dialog = child->GetComponent<BaseDialog>();
        f(static_cast<int>(i), dialog && dialog->AlwaysOnTop());
    }
}

int UIDialogManager::AlwaysOnTopDialogFrontDepth() const {
    int front = -1;
    ForEachOpenChild([&](int index, bool onTop) {
        if (onTop) front = std::max(front, index);
    });
    return front;
}

int UIDialogManager::AlwaysOnTopDialogBackDepth() const {
    int back = -1;
    ForEachOpenChild([&](int index, bool onTop) {
        // Indices arrive in ascending order, so the first hit is the lowest and later ones are
        // ignored.
        if (onTop && back < 0) back = index;
    });
    return back;
}

int UIDialogManager::ActiveFrontDepth() const {
    int front = 0;
    ForEachOpenChild([&](int index, bool onTop) {
        if (!onTop) front = std::max(front, index);
    });
    return front;
}

void UIDialogManager::PlaceInDrawingOrder(BaseDialog* dialog, bool alwaysOnTop) {
    engine::Transform* t = dialog->transform();
    if (!t->parent()) return;
    if (alwaysOnTop) {
        t->SetAsLastSibling();
        return;
    }
    const int back = AlwaysOnTopDialogBackDepth();
    if (back >= 0) {
        // Just below the lowest open always-on-top dialog. Taking the dialog out first shifts
        // the indices above it by one, so the target depends on which side it sits.
        const int own = t->GetSiblingIndex();
        // With own 1 and back 3, removal moves the on-top dialog to 2, and inserting at 2 pushes
        // it back to 3. With own 4 and back 2, the on-top dialog does not shift, and inserting at
        // 2 pushes it to 3.
        t->SetSiblingIndex(own < back ? back - 1 : back);
        return;
    }
    // No always-on-top dialog is open, so the target is one past the highest open child: a front
    // of 3 gives 4, and none open gives 1.
    t->SetSiblingIndex(ActiveFrontDepth() + 1);
}

/*
 * Keeps a list of layout controllers and runs them over transform subtrees, one axis at a time.
 * Components enter the shared list through Register and leave it through Unregister; UpdateAll
 * reduces it to the outermost enabled ones and sends each through ForceRebuildLayoutImmediate.
 * There sizes are gathered from the leaves up and then applied from the top down, and an inactive
 * object cuts off its whole subtree.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Component*>& Controllers() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<Component*> v;
    return v;
}
std::vector<RectTransform*>& Roots() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<RectTransform*> v;
    return v;
}

bool HasController(const GameObject* go) {
    for (auto& c : go->components())
        if (dynamic_cast<ILayoutController*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

template <typename F>
void ForControllers(Transform* t, F&& f) {
    for (auto& c : t->gameObject()->components())
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc && c->isActiveAndEnabled()) f(*lc);
}

void Gather(Transform* t, int axis) {
    if (!t->gameObject()->activeInHierarchy()) return;
    // Children go first, so that a parent's controllers can add up sizes that are already worked
    // out.
    for (Transform* child : t->children()) Gather(child, axis);
    ForControllers(t, [axis](ILayoutController& lc) { lc.CalculateLayoutInput(axis); });
}

void Apply(Transform* t, int axis) {
    if (!t->gameObject()->activeInHierarchy()) return;
    ForControllers(t, [axis](ILayoutController& lc) {
        if (lc.controlsOwnSize()) lc.SetLayout(axis);
    });
    ForControllers(t, [axis](ILayoutController& lc) {
        if (!lc.controlsOwnSize()) lc.SetLayout(axis);
    });
    // Children come last because their controllers work inside the rectangle this object has just
    // been given.
    for (Transform* child : t->children()) Apply(child, axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    for (int axis = 0; axis < 2; ++axis) {
        Gather(rect, axis);
        Apply(rect, axis);
    }
}

void LayoutRebuilder::UpdateAll() {
    auto& roots = Roots();
    roots.clear();
    for (Component* c : Controllers()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* rt = AsRectTransform(c->transform());
        if (!rt) continue;
        // Only the outermost controller of a subtree starts a pass.
        bool nested = false;
        // Looks at every ancestor, not just the parent, so a plain object between two controllers
        // does not start a second pass.
        for (Transform* p = rt->parent(); p && !nested; p = p->parent()) nested = HasController(p->gameObject());
        // A group and a fitter on one object give the same rectangle twice; the search keeps it to
        // one pass.
        if (nested || std::find(roots.begin(), roots.end(), rt) != roots.end()) continue;
        roots.push_back(rt);
    }
    // Runs after the scan has ended, so a controller made or destroyed by a layout cannot disturb
    // the loop over the list.
    for (RectTransform* rt : roots) ForceRebuildLayoutImmediate(rt);
}

void LayoutRebuilder::Register(Component* c) {
    Controllers().push_back(c);
}

void LayoutRebuilder::Unregister(Component* c) {
    std::erase(Controllers(), c);
}

}  // namespace engine

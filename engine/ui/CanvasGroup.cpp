/*
 * Combines the settings of the enabled groups on a transform and its ancestors. The three queries
 * share one upward walk and differ in how they fold each group in: alpha multiplies, while the two
 * switches stop at the first one that is off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// survives Engine::Reset: counts the live groups; each destroyed group takes itself off
int g_liveGroups = 0;

template <typename F>
void ForEachGroup(const Transform* t, F&& f) {
    // Widgets ask every frame; most scenes have no group at all.
    if (g_liveGroups == 0) return;
    for (; t; t = t->parent()) {
        // The per-object count spares a scan of the components on objects without a group.
        if (t->gameObject()->countedComponents(Component::COUNTED_CANVAS_GROUP) == 0) continue;
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            if (c->countedKind() != Component::COUNTED_CANVAS_GROUP) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!g->enabled() || g->IsDestroyPending()) continue;
            if (!f(*g)) return;
            // ignoreParentGroups ends the walk only after this object's other groups have been
            // visited too.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

CanvasGroup::CanvasGroup() {
    // Counts existing groups, enabled or not, so the early exit never skips one.
    ++g_liveGroups;
    countedKind_ = COUNTED_CANVAS_GROUP;
}

CanvasGroup::~CanvasGroup() {
    --g_liveGroups;
}

int CanvasGroup::LiveCount() {
    return g_liveGroups;
}

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1.0f;
    ForEachGroup(t, [&](CanvasGroup& g) {
        // Nested groups at 0.5 and 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const Transform* t) {
    bool on = true;
    ForEachGroup(t, [&](CanvasGroup& g) {
        on = on && g.interactable;
        return on;
    });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* t) {
    bool on = true;
    ForEachGroup(t, [&](CanvasGroup& g) {
        on = on && g.blocksRaycasts;
        return on;
    });
    return on;
}

}  // namespace engine

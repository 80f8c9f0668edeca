/*
 * Flattens the object trees of the root canvases into one list of graphics in draw order, then
 * reads it forwards to draw and backwards to hit-test. Visit carries alpha, raycast blocking and
 * the clip rectangle down the tree, so an entry needs no look at its parents. Drawing and
 * hit-testing refill the same list, so a reference from CollectGraphics holds only until the next
 * call. EnsureInstalled ties this to the engine's frame: input early, layout and fades after late
 * update, drawing as an overlay pass.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<UISystem::Item>& Items() {
    static std::vector<UISystem::Item> v = [] {
        std::vector<UISystem::Item> x;
        x.reserve(512);
        return x;
    }();
    return v;
}
std::vector<WeakRef<Graphic>>& Fades() {
    static std::vector<WeakRef<Graphic>> v;
    return v;
}
std::vector<PointerInput::Event>& EventScratch() {
    static std::vector<PointerInput::Event> v;
    return v;
}
// survives Engine::Reset: figures of the last frame, set again by every frame
int drawnGraphics = 0;

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

// What an object inherits from its ancestors; passed by value, so siblings do not affect each
// other.
struct VisitState {
    float alpha;
    bool blocks;
    bool hasClip;
    Rect clip;
    float scale;
};

// Canvas groups, masks and graphics are found by their object's counts of those kinds and
// their kind's slot (no cast): most objects have none of the first two.
void Visit(Transform* t, VisitState s, std::vector<UISystem::Item>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
    VisitState childState = s;
    bool mask = false;
    const bool groups = go->countedComponents(Component::COUNTED_CANVAS_GROUP) > 0;
    if (groups || go->countedComponents(Component::COUNTED_RECT_MASK) > 0) {
        // Settled in a pass of its own, so the reset below comes before any group on this object
        // multiplies in, whatever the component order. Under a parent alpha of 0.5, a group of 0.5
        // gives 0.25, or 0.5 when it ignores parents. Clipping is not reset.
        bool groupIgnoresParents = false;
        if (groups) {
            for (auto& c : go->components()) {
                if (c->countedKind() != Component::COUNTED_CANVAS_GROUP) continue;
                auto* g = static_cast<CanvasGroup*>(c.get());
                if (g->enabled() && g->ignoreParentGroups) groupIgnoresParents = true;
            }
        }
        if (groupIgnoresParents) {
            s.alpha = 1.0f;
            s.blocks = true;
        }
        for (auto& c : go->components()) {
            Component* comp = c.get();
            const int8_t kind = comp->countedKind();
            if (kind != Component::COUNTED_CANVAS_GROUP && kind != Component::COUNTED_RECT_MASK) continue;
            if (!comp->enabled() || comp->IsDestroyPending()) continue;
            if (kind == Component::COUNTED_CANVAS_GROUP) {
                auto* g = static_cast<CanvasGroup*>(comp);
                s.alpha *= g->alpha;
                s.blocks = s.blocks && g->blocksRaycasts;
            } else {
                mask = true;
            }
        }
    }
    childState.alpha = s.alpha;
    childState.blocks = s.blocks;
    auto* rt = AsRectTransform(t);
    Rect rect{};
    if (rt) rect = rt->WorldRect();
    if (rt && go->countedComponents(Component::COUNTED_GRAPHIC) > 0) {
        for (auto& c : go->components()) {
            if (c->countedKind() != Component::COUNTED_GRAPHIC) continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->enabled() || g->IsDestroyPending()) continue;
            // Uses s.clip, the clip from above: a mask cuts its object's children, not the
            // graphics on the object itself.
            out.push_back({g, rect, s.clip, s.hasClip, s.alpha, s.blocks, s.scale});
        }
    }
    if (mask && rt) {
        if (childState.hasClip) {
            Rect r;
            // Nested masks narrow the clip: 0..100 with a mask at 50..150 leaves 50..100. The
            // result is ignored because an empty overlap must still clip, as a rectangle of zero
            // size.
            Intersect(childState.clip, rect, r);
            childState.clip = r;
        } else {
            childState.clip = rect;
            childState.hasClip = true;
        }
    }
    // Parents are listed before their children and so lie beneath them.
    for (Transform* child : t->children()) Visit(child, childState, out);
}

void RunFades() {
    auto& fades = Fades();
    for (auto& w : fades)
        if (Graphic* g = w.get()) g->UpdateFade();
    // Runs after the updates, so a fade that ends in this pass leaves the list at once, along with
    // graphics that are gone.
    std::erase_if(fades, [](const WeakRef<Graphic>& w) { return !w.get() || !w->isFading(); });
}
}  // namespace

const std::vector<UISystem::Item>& UISystem::CollectGraphics() {
    auto& items = Items();
    items.clear();
    for (Canvas* c : Canvas::RootCanvasesInOrder()) {
        VisitState s{1.0f, true, false, {}, c->scaleFactor()};
        Visit(c->transform(), s, items);
    }
    return items;
}

void UISystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& results) {
    results.clear();
    const auto& items = CollectGraphics();
    // Last drawn lies on top, so going backwards puts the topmost hit first. The index is stored
    // as the hit's draw position.
    for (size_t i = items.size(); i-- > 0;) {
        const Item& it = items[i];
        if (!it.graphic->raycastTarget || !it.blocksRaycasts) continue;
        if (!it.rect.Contains(p)) continue;
        if (it.hasClip && !it.clip.Contains(p)) continue;
        if (!it.graphic->IsRaycastLocationValid(p)) continue;
        results.push_back({it.graphic->gameObject(), it.graphic, p, static_cast<int>(i)});
    }
}

void UISystem::DrawCanvases(Canvas2D& canvas) {
    // Brings layout up to date first, since the collected rectangles are copies.
    Canvas::ForceUpdateCanvases();
    const auto& items = CollectGraphics();
    drawnGraphics = 0;
    bool pushed = false;
    Rect current{};
    for (const Item& it : items) {
        Rect visible = it.rect;
        if (it.hasClip && !Intersect(it.rect, it.clip, visible)) continue;
        if (visible.xMax() < 0 || visible.yMax() < 0 || visible.x > canvas.width() || visible.y > canvas.height())
            continue;
        Color c = it.graphic->color * it.graphic->tintColor();
        c.a *= it.alpha;
        // Only drawing skips invisible graphics; RaycastAll does not look at alpha, so they can
        // still be hit.
        if (c.a <= 0.0f) continue;
        // At most one clip is pushed at a time, which is enough because nested masks are already
        // intersected. Neighbours with the same clip share one push: clips A, A, B take two
        // pushes, not three.
        if (it.hasClip != pushed || (pushed && !(current == it.clip))) {
            if (pushed) canvas.PopClipRect();
            pushed = it.hasClip;
            current = it.clip;
            if (pushed) canvas.PushClipRect(it.clip);
        }
        it.graphic->Draw(canvas, {it.rect, c, it.scale});
        ++drawnGraphics;
    }
    if (pushed) canvas.PopClipRect();
}

int UISystem::lastDrawnGraphics() {
    return drawnGraphics;
}

void UISystem::RegisterFade(Graphic* g) {
    Fades().emplace_back(g);
}

void UISystem::EnsureInstalled() {
    // survives Engine::Reset: its per-frame work and reset hook stay registered
    static bool installed = false;
    if (installed) return;
    installed = true;
    PointerInput::InstallWindowEvents();
    EventScratch().reserve(64);
    Engine::Get().AddSystem(FramePhase::EarlyUpdate, 100, [] {
        // Layout comes before the events, so hits are tested against current rectangles.
        Canvas::ForceUpdateCanvases();
        auto& events = EventScratch();
        PointerInput::TakeEvents(events);
        PointerInput::BeginFrame();
        // Every event is tracked before any is processed. With no current event system they are
        // tracked and then dropped.
        for (auto& e : events) PointerInput::Track(e);
        if (EventSystem* es = EventSystem::current()) es->Process(events);
        events.clear();
    });
    Engine::Get().AddSystem(FramePhase::PostLateUpdate, 900, [] {
        LayoutRebuilder::UpdateAll();
        RunFades();
    });
    Engine::Get().AddResetHook([] {
        PointerInput::Clear();
        Fades().clear();
        // Items holds plain Graphic pointers, which must not be kept across a reset.
        Items().clear();
    });
    RenderPipeline::AddOverlayPass(100, [](Canvas2D& canvas) { DrawCanvases(canvas); });
}

}  // namespace engine

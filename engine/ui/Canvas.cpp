#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<Canvas*> list;
    return list;
}
std::vector<Canvas*>& Ordered() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<Canvas*> list;
    return list;
}
// survives Engine::Reset: numbers that only grow; only their order matters
uint64_t nextOrder = 1;
}  // namespace

Canvas::Canvas() : order_(nextOrder++) {
    UISystem::EnsureInstalled();
    // Every frame each canvas asks whether a parent is a canvas: objects without one are
    // passed over without looking at their components.
    countedKind_ = COUNTED_CANVAS;
}

Canvas::~Canvas() {
    std::erase(Canvases(), this);
}

void Canvas::OnEnable() {
    if (std::find(Canvases().begin(), Canvases().end(), this) == Canvases().end()) Canvases().push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
}

RectTransform* Canvas::rectTransform() const {
    return AsRectTransform(transform());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->FindCounted(COUNTED_CANVAS)) return false;
    return true;
}

void Canvas::SetScaleFactor(float s) {
    if (s <= 0) return;
    scaleFactor_ = s;
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    if (auto* scaler = static_cast<CanvasScaler*>(gameObject()->FindCounted(COUNTED_CANVAS_SCALER));
        scaler && scaler->enabled())
        scaleFactor_ = scaler->ComputeScale({float(Screen::width()), float(Screen::height())});
    float s = scaleFactor_;
    // The canvas rectangle spans the screen in canvas units; its scale maps them to pixels.
    if (rt->localScale() != Vector3{s, s, 1}) rt->SetLocalScale({s, s, 1});
    // Each frame the rectangle is usually where it was: the setters are called only on a change.
    if (rt->pivot() != Vector2{0, 0}) rt->SetPivot({0, 0});
    if (rt->anchorMin() != Vector2{0, 0} || rt->anchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({0, 0});
    const Vector2 size{Screen::width() / s, Screen::height() / s};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Canvases()) c->Refresh();
}

const std::vector<Canvas*>& Canvas::RootCanvasesInOrder() {
    auto& out = Ordered();
    out.clear();
    for (Canvas* c : Canvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

}  // namespace engine

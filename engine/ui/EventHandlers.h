#pragma once
// The handler interfaces a component implements to receive interface events, and the helpers
// that deliver them: an event goes to every enabled component on the object that implements
// its interface; "hierarchy" delivery goes to the nearest object up the parents that has one.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

enum class Key { Backspace, Delete, Return, Escape, Tab, Space, Left, Right, Up, Down, Home, End };

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Return or Space on the selected object.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
// Arrow keys on the selected object.
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection) = 0;
};
// Typed text and keys for the selected object before the event system turns keys into submit
// and move; return true to keep a key for yourself.
struct IKeyboardHandler {
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual bool OnKey(Key key) = 0;
};

namespace ExecuteEvents {

template <typename T>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending()) return true;
    return false;
}

// The nearest object from `start` up its parents with a handler of T.
template <typename T>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<T>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `f(handler)` on every enabled handler of T on `go`; true when there was one. A
// handler may destroy or deactivate objects: the walk stops when `go` goes inactive.
template <typename T, typename F>
bool Execute(GameObject* go, F&& f) {
    if (!CanHandle<T>(go)) return false;
    WeakRef<GameObject> guard(go);
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        auto* h = dynamic_cast<T*>(c);
        if (!h || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        f(*h);
        if (!guard.alive() || !go->activeInHierarchy()) break;
    }
    return true;
}

template <typename T, typename F>
GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* target = GetEventHandler<T>(start);
    if (target) Execute<T>(target, std::forward<F>(f));
    return target;
}

}  // namespace ExecuteEvents
}  // namespace engine

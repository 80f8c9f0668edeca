/*
 * Turns queued pointer, scroll, text and key events into handler calls on interface objects.
 * Process stores the pointer's new position and passes presses, moves and releases to OnDown,
 * OnMove and OnUp. Each of these raycasts afresh and updates hover, but the press and drag targets
 * are chosen in OnDown and reused by the other two. Hover is a single list shared by the pointers.
 * Keys and text skip the raycast and go to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Kept in the order the systems were enabled. Disabling the current one hands the role to the
// next, and enabling it again puts it at the back.
std::vector<EventSystem*>& Systems() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<EventSystem*> list;
    return list;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

EventSystem::EventSystem() {
    UISystem::EnsureInstalled();
    pointers_.reserve(4);
    hovered_.reserve(16);
}

EventSystem::~EventSystem() {
    // Does nothing if OnDisable has already removed it. The list holds raw pointers, so a
    // destroyed system must not stay in it.
    std::erase(Systems(), this);
}

void EventSystem::OnEnable() {
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    ClearPointers();
}

EventSystem* EventSystem::current() {
    return Systems().empty() ? nullptr : Systems().front();
}

EventSystem* EventSystem::EnsureExists() {
    if (auto* es = current()) return es;
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A call made from inside OnSelect or OnDeselect is ignored, so handlers cannot change the
    // selection while it is being changed.
    if (selecting_) return;
    if (selected_.get() == go) return;
    selecting_ = true;
    // The old object is told while it still counts as selected. The new one is stored before its
    // OnSelect runs, so that handler already sees itself as the current selection.
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& results) {
    UISystem::RaycastAll(p, results);
}

RaycastResult EventSystem::Raycast(Vector2 p) {
    // survives Engine::Reset: scratch space that every call fills again
    static std::vector<RaycastResult> hits;
    UISystem::RaycastAll(p, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Raycasts again at the pointer's last known position, so objects that moved since its last
    // event are taken into account. An unknown pointer is over nothing.
    for (auto& p : pointers_)
        if (p.pointerId == pointerId) return Raycast(p.position).isValid();
    return false;
}

PointerEventData* EventSystem::GetPointer(int id) {
    for (auto& p : pointers_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

// Finds the state for an id or adds a fresh one. Adding may move the vector's elements, so do not
// hold a returned reference across a call with a new id.
PointerEventData& EventSystem::Pointer(int id) {
    if (auto* p = GetPointer(id)) return *p;
    pointers_.emplace_back();
    pointers_.back().pointerId = id;
    return pointers_.back();
}

// Drops presses, drags and hover silently: no up, end-drag or exit handler is called. The
// selection is left alone.
void EventSystem::ClearPointers() {
    pointers_.clear();
    hovered_.clear();
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // An unchanged target needs no work, except that a null target with entries still in the list
    // must go on, so that those entries get their exit calls.
    if (data.pointerEnter() == newEnter && (newEnter || hovered_.empty())) return;
    // Leave every hovered object that is not an ancestor of the new target, deepest first.
    for (size_t i = hovered_.size(); i-- > 0;) {
        GameObject* h = hovered_[i].get();
        // Moving from button A to button B in the same panel makes only A exit. The panel is an
        // ancestor of B, so it stays in the list and is not entered again below.
        if (h && newEnter && IsAncestorOrSelf(h, newEnter)) continue;
        if (h) ExecuteEvents::Execute<IPointerExitHandler>(h, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        hovered_.erase(hovered_.begin() + static_cast<long>(i));
    }
    data.SetPointerEnter(newEnter);
    if (!newEnter) return;
    // Enter the new target's chain from the top, skipping objects already hovered.
    GameObject* chain[64];
    int n = 0;
    // Collects at most 64 levels, starting from the target. In a deeper tree the outermost
    // ancestors get no enter call.
    for (Transform* t = newEnter->transform(); t && n < 64; t = t->parent()) chain[n++] = t->gameObject();
    for (int i = n - 1; i >= 0; --i) {
        GameObject* g = chain[i];
        bool already = std::any_of(hovered_.begin(), hovered_.end(), [&](auto& w) { return w.get() == g; });
        if (already) continue;
        hovered_.emplace_back(g);
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    }
}

void EventSystem::OnDown(PointerEventData& data) {
    data.Reset();
    data.delta = {};
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.dragging = false;
    data.pressed_ = true;
    data.pointerCurrentRaycast = Raycast(data.position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    // Hover comes before the press, so a finger that was not hovering anything sends enter and
    // then down.
    HandleEnterExit(data, hit);

    // Pressing elsewhere than the selected object takes the selection away.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // Compares the nearest select handler, not the object hit, so pressing a label inside the
    // selected button keeps the selection.
    if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses still becomes the press target. Without this,
    // OnUp would have nothing to match its click against.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    if (press && press == data.pointerPress() && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.SetPointerPress(press);
    data.SetRawPointerPress(hit);
    // Searched for separately from the press target: on a button inside a scrolling list, the
    // press can belong to the button and the drag to the list.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.SetPointerDrag(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::OnMove(PointerEventData& data) {
    data.pointerCurrentRaycast = Raycast(data.position);
    // While a finger is down the press keeps hover; a mouse hovers freely.
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
    if (!data.pressed_) return;
    GameObject* drag = data.pointerDrag();
    if (!drag) return;
    if (!data.dragging) {
        float th = float(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < th * th) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // The drag belongs to another object than the press: the press is cancelled.
        if (GameObject* press = data.pointerPress(); press && press != drag) {
            // The press gets its up call here and is then forgotten, so OnUp will send it neither
            // a second up nor a click.
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.SetPointerPress(nullptr);
            data.SetRawPointerPress(nullptr);
        }
    }
    // The target is read again because the begin handler may have changed it. The move that starts
    // a drag also delivers the first OnDrag.
    if (data.dragging && (drag = data.pointerDrag()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::OnUp(PointerEventData& data) {
    data.pointerCurrentRaycast = Raycast(data.position);
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    // Handlers run in the order up, click, end of drag. The pointer's press and drag state is
    // cleared only after them, so they can still read it.
    if (GameObject* press = data.pointerPress())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The release must lead to the same handler as the press. Letting go over another child of the
    // same button still clicks it; letting go over a different button does not.
    if (GameObject* press = data.pointerPress(); press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // A pointer that never passed the threshold has a drag target but no begun drag, so it gets no
    // end call.
    if (GameObject* drag = data.pointerDrag(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    data.pressed_ = false;
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
    data.SetPointerDrag(nullptr);
    // A lifted finger hovers nothing; the mouse stays where it is.
    HandleEnterExit(data, data.isMouse ? hit : nullptr);
}

void EventSystem::OnKey(Key key) {
    GameObject* sel = selected_.get();
    bool kept = false;
    // Calls the handler before testing `kept`, so every enabled keyboard handler on the object
    // sees the key even after one has claimed it.
    if (sel) ExecuteEvents::Execute<IKeyboardHandler>(sel, [&](IKeyboardHandler& h) { kept = h.OnKey(key) || kept; });
    if (kept || !sel || !sendNavigationEvents) return;
    switch (key) {
        case Key::Return:
        case Key::Space:
            ExecuteEvents::Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            MoveDirection d = key == Key::Left    ? MoveDirection::Left
                              : key == Key::Right ? MoveDirection::Right
                              : key == Key::Up    ? MoveDirection::Up
                                                  : MoveDirection::Down;
            ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(d); });
            break;
        }
        default:
            break;
    }
}

void EventSystem::OnText(const std::string& text) {
    if (GameObject* sel = selected_.get())
        ExecuteEvents::Execute<IKeyboardHandler>(sel, [&](IKeyboardHandler& h) { h.OnTextInput(text); });
}

void EventSystem::Process(std::vector<PointerInput::Event>& events) {
    for (auto& e : events) {
        switch (e.type) {
            case PointerInput::Type::Down:
            case PointerInput::Type::Move:
            case PointerInput::Type::Up: {
                PointerEventData& data = Pointer(e.pointerId);
                data.isMouse = e.mouse;
                // Measured from this pointer's previous event, so it must be taken before the
                // position is overwritten: (100, 200) to (103, 196) gives (3, -4).
                data.delta = e.position - data.position;
                data.position = e.position;
                if (e.type == PointerInput::Type::Down) {
                    if (data.pressed_) OnUp(data);  // a lost release: finish the old press first
                    OnDown(data);
                } else if (e.type == PointerInput::Type::Move) {
                    OnMove(data);
                } else if (data.pressed_) {
                    // A release without a known press, for example after ClearPointers, is
                    // ignored.
                    OnUp(data);
                }
                break;
            }
            case PointerInput::Type::Scroll: {
                // Scrolling is recorded on pointer -1, whatever id the event carries, and changes
                // neither hover nor press.
                PointerEventData& data = Pointer(-1);
                data.position = e.position;
                data.scrollDelta = e.scroll;
                GameObject* hit = Raycast(e.position).gameObject.get();
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
                break;
            }
            case PointerInput::Type::Text:
                OnText(e.text);
                break;
            case PointerInput::Type::KeyDown:
                OnKey(e.key);
                break;
        }
    }
}

}  // namespace engine

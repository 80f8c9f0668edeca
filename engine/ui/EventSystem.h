#pragma once
// Routes pointer and keyboard events to interface objects. A pointer press goes to the topmost
// graphic under it that takes raycasts (in draw order, inside its masks, not under a canvas
// group that blocks no raycasts); the press, click and drag handlers are then found from that
// object up its parents. A drag begins once the pointer has moved `pixelDragThreshold` pixels
// from where it went down; a drag taken over by another object than the press (a list
// scrolled through a button) cancels the click.
//
// One event system is current: the first enabled one. Without one, pointer events are dropped.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class EventSystem : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();
    // The current event system, or a new object "EventSystem" carrying one.
    static EventSystem* EnsureExists();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return selecting_; }

    // Every raycast target under `screenPoint`, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // The topmost raycast target under `screenPoint` (invalid when none).
    static RaycastResult Raycast(Vector2 screenPoint);
    // Whether pointer `pointerId` is over an interface object that takes raycasts.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // Delivers queued input events (called by the interface module at the start of a frame).
    void Process(std::vector<PointerInput::Event>& events);
    // The state of a pointer, or null when it has not been seen.
    PointerEventData* GetPointer(int pointerId);
    // Forgets every pointer (scene changes, tests).
    void ClearPointers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& Pointer(int id);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void OnDown(PointerEventData& data);
    void OnMove(PointerEventData& data);
    void OnUp(PointerEventData& data);
    void OnKey(Key key);
    void OnText(const std::string& text);

    std::vector<PointerEventData> pointers_;
    std::vector<WeakRef<GameObject>> hovered_;
    WeakRef<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine

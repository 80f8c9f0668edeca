#pragma once
// One pointer (a finger or the mouse) as the event system sees it, handed to every pointer
// handler. Positions are screen pixels, y up. Objects are held weakly: a handler that destroys
// its object mid-gesture leaves the gesture without a target, not with a dangling pointer.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<Graphic> graphic;
    Vector2 screenPosition;
    int depth = 0;  // draw index: higher is on top
    bool isValid() const { return gameObject.alive(); }
};

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool isMouse = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    GameObject* pointerPress() const { return pointerPress_.get(); }
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    void SetPointerEnter(GameObject* g) { pointerEnter_ = g; }
    void SetPointerPress(GameObject* g) { pointerPress_ = g; }
    void SetRawPointerPress(GameObject* g) { rawPointerPress_ = g; }
    void SetPointerDrag(GameObject* g) { pointerDrag_ = g; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool pressed() const { return pressed_; }

    // A handler may mark the event as used; the event system reads it for submit and scroll.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    friend class EventSystem;
    WeakRef<GameObject> pointerEnter_;
    WeakRef<GameObject> pointerPress_;
    WeakRef<GameObject> rawPointerPress_;
    WeakRef<GameObject> pointerDrag_;
    bool pressed_ = false;
    bool used_ = false;
};

}  // namespace engine

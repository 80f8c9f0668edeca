#pragma once
// A component: behaviour attached to a scene object. Hooks are virtual; a class that
// defines a hook replaces its base's (call the base explicitly to chain).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    // Leaves the per-frame lists, so that no list keeps a pointer to it.
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    // Behaviours can be switched off; a disabled component gets no per-frame hooks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Per-frame hooks run by ascending order value, then by creation. Set it in the
    // constructor or before the component is first enabled.
    int executionOrder() const { return executionOrder_; }
    void SetExecutionOrder(int order) { executionOrder_ = order; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Stops every step routine started on this component (see Routine.h).
    void StopAllRoutines();

    static constexpr int COUNTED_KINDS = 5;
    static constexpr int8_t COUNTED_CANVAS = 0;
    static constexpr int8_t COUNTED_CANVAS_GROUP = 1;
    static constexpr int8_t COUNTED_CANVAS_SCALER = 2;
    static constexpr int8_t COUNTED_GRAPHIC = 3;
    static constexpr int8_t COUNTED_RECT_MASK = 4;
    // The counted kind of this component, or -1 (see countedKind_).
    int8_t countedKind() const { return countedKind_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the per-frame hooks take the component off the per-frame lists,
    // so a component that does not define them costs nothing per frame.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // For an Update that has nothing to do until one of this component's own methods gives it
    // something: the walk passes over a sleeping component without calling it until
    // WakeUpdate(). Woken before the walk reaches its place, it runs in that same walk; woken
    // after, in the next frame's: just when an Update that returned at once would have found
    // the work. Call WakeUpdate() wherever that work is given. Enabling a component wakes it.
    void SleepUpdate();
    void WakeUpdate();

    void DestroyNow() override;

    // Kinds of component that others look for every frame (canvases, canvas groups, canvas
    // scalers, interface graphics and rectangle masks), on their own object or up their parents. A component of such a
    // kind sets its slot in its constructor; its object keeps a count per slot, so that such a walk passes over objects
    // that have none and finds the component by its slot, without a cast.
    int8_t countedKind_ = -1;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    void AttachTo(GameObject* owner);
    void RefreshActiveState();  // runs OnEnable/OnDisable when the effective state changes

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool effectiveActive_ = false;  // enabled and active in hierarchy, as last seen
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool startQueued_ = false;
    int executionOrder_ = 0;
    uint64_t sequence_ = 0;
    // Where this component stands in the world's per-frame lists (0: updates, 1: late
    // updates): an index into the list, or into its pending list, or -1 when in neither.
    int32_t listSlot_[2] = {-1, -1};
    bool listPending_[2] = {false, false};
};

}  // namespace engine

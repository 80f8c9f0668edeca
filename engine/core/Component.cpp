/*
 * Turns changes of the enabled flag, of the owner's activity and of destruction into hook calls
 * and places in the world's per-frame lists. SetEnabled and the owning object both lead into
 * RefreshActiveState, which compares the state now due with effectiveActive_ and acts on a
 * difference alone. DestroyNow reads the same flag, so OnDisable answers an earlier activation.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (listSlot_[0] >= 0 || listSlot_[1] >= 0) World::Get().RemoveFromUpdateLists(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActiveState();
}

void Component::Update() {
    wantsUpdate_ = false;
}
void Component::LateUpdate() {
    wantsLateUpdate_ = false;
}

void Component::SleepUpdate() {
    if (listSlot_[0] >= 0) World::Get().SetUpdateAsleep(this, true);
}
void Component::WakeUpdate() {
    if (listSlot_[0] >= 0) World::Get().SetUpdateAsleep(this, false);
}

void Component::AttachTo(GameObject* owner) {
    gameObject_ = owner;
    sequence_ = World::Get().nextSequence_++;
}

void Component::RefreshActiveState() {
    if (!gameObject_ || !IsAlive()) return;
    bool objectActive = gameObject_->activeInHierarchy() && !gameObject_->IsDestroyPending();
    if (objectActive && !awoken_) {
        // Set before the hook, so a refresh re-entered from Awake does not run it twice. Awake may
        // also destroy the component or switch its object off, hence the fresh look at both
        // afterwards.
        awoken_ = true;
        Awake();
        if (!IsAlive() || !gameObject_) return;
        objectActive = gameObject_->activeInHierarchy() && !gameObject_->IsDestroyPending();
    }
    bool now = enabled_ && objectActive && !IsDestroyPending();
    if (now == effectiveActive_) return;
    // Stored before the hooks: a SetEnabled(false) inside OnEnable then sees a change and runs the
    // whole disabling branch.
    effectiveActive_ = now;
    World& w = World::Get();
    if (now) {
        OnEnable();
        if (!effectiveActive_) return;  // OnEnable switched it off again
        w.AddToUpdateLists(this);
        if (!started_) w.QueueStart(this);
    } else {
        w.RemoveFromUpdateLists(this);
        OnDisable();
    }
}

void Component::DestroyNow() {
    if (dynamic_cast<Transform*>(this) && gameObject_ && gameObject_->IsAlive() && !gameObject_->IsDestroyPending()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (effectiveActive_) {
        effectiveActive_ = false;
        World::Get().RemoveFromUpdateLists(this);
        OnDisable();
    }
    // A component whose object was never active has not had Awake, and gets no OnDestroy either.
    if (awoken_) OnDestroy();
}

}  // namespace engine

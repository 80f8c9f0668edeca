#pragma once
// Whether a component still counts as present: alive, and neither it nor its object is
// waiting for the end-of-frame destruction. The dialog maps hold weak handles, and a dialog
// whose object was destroyed this frame must already read as gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LiveComponent {
public:
    static bool Is(const engine::Component* component) {
        return component && component->IsAlive() && !component->IsDestroyPending() && component->gameObject() &&
               !component->gameObject()->IsDestroyPending();
    }
};

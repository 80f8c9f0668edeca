#pragma once
// What a held note draws in place of its body: the part still to be held, from the hold
// point on, shortened as the hold goes on. The base draws nothing.
#include "engine/core/Component.h"

class IHoldNoteTapView : public engine::Component {
public:
    // Once, when the holding view is built.
    virtual void Initialize() {}
    // When the note's shape is built: its speed (world units per second) and duration.
    virtual void SetUp(float /*speed*/, float /*duration*/) {}
    // While held, with the hold time still to go (only while it is positive).
    virtual void UpdateViewLength(float /*remainTime*/) {}
    // The drawn length for the time left, for sizing the fail effect.
    virtual float CalculateYSize(float /*speed*/, float /*remainTime*/) { return 0.0f; }

protected:
    void Awake() override { Initialize(); }
};

#pragma once
// A button that tints a whole list of graphics (its object's MultiImageTargetGraphics) to
// the colour of each state, in place of the engine's own transition. Without graphics it
// shows no state change at all.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

class MultiImageTargetGraphics;

class MultiImageButton : public engine::Button {
public:
    std::vector<engine::WeakRef<engine::Graphic>> graphics;
    engine::WeakRef<MultiImageTargetGraphics> targetGraphics;

    bool GetGraphics();

protected:
    void Start() override {}
    void DoStateTransition(engine::SelectionState state, bool instant) override;
};

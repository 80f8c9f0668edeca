#pragma once
// Per-state objects of a button: each item shows the object of the current state and hides
// its other four.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

struct ButtonSwapObjectItem {
    engine::WeakRef<engine::GameObject> normal;
    engine::WeakRef<engine::GameObject> highlight;
    engine::WeakRef<engine::GameObject> pressed;
    engine::WeakRef<engine::GameObject> selected;
    engine::WeakRef<engine::GameObject> disabled;

    void SetNormal() { Show(normal); }
    void SetHighlight() { Show(highlight); }
    void SetPressed() { Show(pressed); }
    void SetSelected() { Show(selected); }
    void SetDisabled() { Show(disabled); }
    // The set of `state`; a state outside 0..4 changes nothing.
    void Set(engine::SelectionState state);

private:
    void Show(const engine::WeakRef<engine::GameObject>& shown);
};

class ButtonSwapObjectData : public engine::Component {
public:
    std::vector<ButtonSwapObjectItem> _items;
    std::vector<ButtonSwapObjectItem>& Items() { return _items; }
    void Apply(engine::SelectionState state) {
        for (auto& item : _items) item.Set(state);
    }
};

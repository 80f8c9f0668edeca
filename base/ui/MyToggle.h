#pragma once
// Shows one set of objects while its toggle is on and another while it is off. The scene
// binds OnValueChanged to the toggle's value-changed event; the toggle's state is applied
// at start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

class MyToggle : public engine::Component {
public:
    engine::WeakRef<engine::Toggle> _toggle;
    std::vector<engine::WeakRef<engine::GameObject>> _checkedObjects;
    std::vector<engine::WeakRef<engine::GameObject>> _uncheckObjects;

    void OnValueChanged(bool isActive);

protected:
    void Start() override;
};

/*
 * One handler gives the two lists opposite active states, and Start calls it with the toggle's
 * current state; expired references are skipped.
 */
#include "base/ui/MyToggle.h"

void MyToggle::OnValueChanged(bool isActive) {
    for (const auto& o : _checkedObjects)
        if (engine::GameObject* go = o.get()) go->SetActive(isActive);
    for (const auto& o : _uncheckObjects)
        if (engine::GameObject* go = o.get()) go->SetActive(!isActive);
}

void MyToggle::Start() {
    if (engine::Toggle* toggle = _toggle.get()) OnValueChanged(toggle->isOn());
}

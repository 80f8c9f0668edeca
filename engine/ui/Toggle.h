#pragma once
// An on/off switch: a click flips `isOn`, the check graphic shows while on, and
// onValueChanged reports each change (SetIsOnWithoutNotify changes it silently).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<bool> onValueChanged;
    // Shown while on (the check mark); may be null.
    WeakRef<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine

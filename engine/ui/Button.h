#pragma once
// A selectable that raises onClick when a press is released over it (or on keyboard submit
// while selected). Subclasses with click rules of their own (debounce, locks) override
// OnPointerClick and call the base to click.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    // Raises onClick when the button is active and interactable.
    void Press();
};

}  // namespace engine

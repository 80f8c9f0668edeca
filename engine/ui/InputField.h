#pragma once
// A one-line (or multi-line) text box. Clicking it (or ActivateInputField) focuses it; while
// focused, typed text is inserted at the end, Backspace deletes the last character, Return
// (one-line fields) or Escape ends the edit. onValueChanged reports every change of the text,
// onEndEdit the text when the edit ends. The placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Label;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public IKeyboardHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    WeakRef<Label> textComponent;
    WeakRef<Graphic> placeholder;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    bool multiLine = false;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    bool OnKey(Key key) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine

/*
 * Holds the edited text and moves between focused and unfocused. Typing, Backspace and the public
 * setters go through Set, which cleans and limits the text, updates the label and then raises the
 * change event. ActivateInputField and DeactivateInputField are the two ends of an edit; a click
 * or submit leads to the first, while Return, Escape, deselection and disabling lead to the
 * second.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/HostWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {
// Counts the bytes that start a UTF-8 character, skipping continuation bytes (10xxxxxx): an
// accented letter stored as C3 A9 counts once.
size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Cuts `s` to at most `limit` UTF-8 characters.
std::string_view Truncate(std::string_view s, size_t limit) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut falls just before the first byte of the next character, so none is split.
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}
}  // namespace

void InputField::SetText(std::string_view t) {
    Set(t, true);
}
void InputField::SetTextWithoutNotify(std::string_view t) {
    Set(t, false);
}

void InputField::Set(std::string_view t, bool notify) {
    if (!multiLine) {
        // One-line fields drop line breaks (a pasted text).
        std::string flat;
        for (char c : t)
            if (c != '\n' && c != '\r') flat += c;
        if (flat.size() != t.size()) {
            // Recurses once at most, since flat has no line breaks left.
            Set(flat, notify);
            return;
        }
    }
    if (characterLimit > 0) t = Truncate(t, static_cast<size_t>(characterLimit));
    // Unchanged text raises no event and leaves the label alone.
    if (t == text_) return;
    // t may point into text_ itself, as when Backspace passes a prefix of it. Do not clear text_
    // before this, and do not read t afterwards.
    text_.assign(t.data(), t.size());
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Label* l = textComponent.get()) l->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!focused_) {
        focused_ = true;
        if (HostWindow::window()) SDL_StartTextInput();
    }
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so that a listener which deactivates the field again returns early
    // and onEndEdit is raised once per edit.
    focused_ = false;
    if (HostWindow::window()) SDL_StopTextInput();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit() {
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    // A full field refuses input here; a longer piece is cut in Set. With a limit of 5 and 4
    // characters present, typing two keeps the first.
    if (characterLimit > 0 && CountChars(text_) >= static_cast<size_t>(characterLimit)) return;
    std::string next = text_;
    next.append(utf8);
    SetText(next);
}

bool InputField::OnKey(Key key) {
    if (!focused_) return false;
    switch (key) {
        case Key::Backspace: {
            if (text_.empty()) return true;
            // Steps back over continuation bytes to the start of the last character, so a two-byte
            // letter goes as a whole.
            size_t i = text_.size() - 1;
            while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
            SetText(std::string_view(text_).substr(0, i));
            return true;
        }
        case Key::Return:
            if (multiLine) {
                OnTextInput("\n");
                return true;
            }
            DeactivateInputField();
            return true;
        case Key::Escape:
            DeactivateInputField();
            return true;
        case Key::Space:
            return true;  // typed as text; not a submit
        default:
            return false;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends an open edit first, so text input does not stay on for a disabled field.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine

/*
 * Builds ready-made dialog pieces by forwarding to DialogKit and then adjusting the result, with
 * its own caption sizes and colours and with labels that let touches through. The larger pieces
 * are composed from the smaller ones: ToggleRow goes through Centered, Panel, TextAt and ToggleAt.
 * Nothing is kept between calls, so the returned pointer is the caller's handle for filling in or
 * wiring up a piece.
 */
#include "screens/dialogs/DialogBuildKit.h"

#include "base/dialogs/DialogArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "screens/dialogs/DialogKit.h"
#include "screens/dialogs/DialogSounds.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace dialogkit {

// PANEL, ACCENT, TEXT, SOFT_TEXT and DARK_TEXT repeat the byte values of DialogKit's colours but
// are separate constants, so a change of look has to be made in both places.
const Color PANEL = Color::FromBytes(28, 30, 44);
const Color ROW = Color::FromBytes(40, 43, 62);
const Color ACCENT = Color::FromBytes(72, 200, 255);
const Color DANGER = Color::FromBytes(255, 96, 96);
const Color TEXT = Color::FromBytes(245, 246, 250);
const Color SOFT_TEXT = Color::FromBytes(178, 184, 204);
const Color DARK_TEXT = Color::FromBytes(12, 20, 32);

RectTransform* Rect(GameObject* go) {
    return DialogKit::Rect(go);
}

GameObject* Child(const std::string& name, engine::Transform* parent) {
    return DialogKit::Child(name, parent);
}

GameObject* Centered(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position) {
    return DialogKit::Centered(name, parent, size, position);
}

GameObject* Root(const std::string& name, engine::Transform* parent) {
    return DialogKit::Root(name, parent);
}

engine::Image* Dim(engine::Transform* parent, float alpha) {
    return DialogKit::Dim(parent, alpha);
}

engine::Image* Panel(GameObject* go, Color color, float cornerScale) {
    return DialogKit::Panel(go, color, cornerScale);
}

engine::Label* Text(GameObject* go, const std::string& text, int size, Color color, bool bold) {
    engine::Label* label = DialogKit::Text(go, text, size, color, bold);
    // A label that took touches could block the switch or text box it lies on.
    label->raycastTarget = false;
    return label;
}

engine::Label* TextAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                      const std::string& text, int fontSize, Color color, bool bold) {
    return Text(Centered(name, parent, size, position), text, fontSize, color, bold);
}

engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                         const std::string& caption, Color face, std::function<void()> onClick, Color captionColor) {
    engine::Label* label = nullptr;
    // An empty `onClick` becomes a no-op, because calling an empty std::function throws.
    // MakeButton fills `label` whenever it is given a pointer, so no null check is needed before
    // its size of 44 and the colour it chose from the face are replaced.
    engine::Button* button = DialogKit::MakeButton(
        name, parent, size, position, caption, face, onClick ? std::move(onClick) : [] {}, &label);
    label->fontSize = 40;
    label->color = captionColor;
    return button;
}

engine::Toggle* ToggleAt(const std::string& name, engine::Transform* parent, Vector2 position) {
    GameObject* go = Centered(name, parent, {150, 76}, position);
    engine::Image* track = Panel(go, Color::FromBytes(74, 78, 100), 0.6f);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(track);
    GameObject* knob = Centered("On", go->transform(), {150, 76});
    engine::Image* on = Panel(knob, ACCENT, 0.6f);
    on->raycastTarget = false;
    // The disc sits right of centre: with its centre at x 36 and a radius of 28 it ends at 64, 11
    // units inside the track's edge at 75.
    GameObject* dot = Centered("Knob", knob->transform(), {56, 56}, {36, 0});
    auto* disc = dot->AddComponent<engine::Image>();
    disc->sprite = DialogArt::Disc();
    disc->color = TEXT;
    disc->raycastTarget = false;
    toggle->graphic = on;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Toggle* ToggleRow(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                          const std::string& caption, GameObject** row) {
    // A leading "Toggle" is dropped from the row's name, so "ToggleMusic" and "Music" both give
    // "RowMusic".
    GameObject* go = Centered("Row" + name.substr(name.rfind("Toggle") == 0 ? 6 : 0), parent, size, position);
    Panel(go, ROW, 0.6f);
    // In a row 800 wide the caption is 580 wide around x -90, from -380 to 200. The switch, 150
    // wide around x 300, starts at 225, which leaves a gap of 25.
    engine::Label* label = TextAt("Caption", go->transform(), {size.x - 220, size.y}, {-90, 0}, caption, 38, TEXT);
    label->alignment = engine::TextAnchor::MiddleLeft;
    if (row) *row = go;
    return ToggleAt(name, go->transform(), {size.x / 2 - 100, 0});
}

engine::InputField* InputAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                            const std::string& placeholder) {
    GameObject* go = Centered(name, parent, size, position);
    engine::Image* face = Panel(go, ROW, 0.6f);
    auto* input = go->AddComponent<engine::InputField>();
    input->SetTargetGraphic(face);
    // Text and placeholder both stretch over the whole box and ignore touches, leaving the face as
    // the touch target.
    GameObject* text = Child("Text", go->transform());
    Rect(text)->StretchToParent();
    input->textComponent = Text(text, "", 44, TEXT, true);
    GameObject* hint = Child("Placeholder", go->transform());
    Rect(hint)->StretchToParent();
    input->placeholder = Text(hint, placeholder, 40, SOFT_TEXT, false);
    return input;
}

void PlayClick() {
    DialogSounds::Click();
}

void PlayClose() {
    DialogSounds::Close();
}

}  // namespace dialogkit

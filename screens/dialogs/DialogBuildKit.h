#pragma once
// The pieces the settings, profile and account dialogs are built from: panels, labels,
// buttons, toggles and text boxes in the 1080 x 1920 canvas units of the dialog canvas, in
// one flat look (dark panels, a light-blue accent). Every piece gets the object name it is
// found by (tests and the guided tour look buttons up by name).
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Label;
class RectTransform;
class Toggle;
class Transform;
}  // namespace engine

namespace dialogkit {

extern const engine::Color PANEL;
extern const engine::Color ROW;
extern const engine::Color ACCENT;
extern const engine::Color DANGER;
extern const engine::Color TEXT;
extern const engine::Color SOFT_TEXT;
extern const engine::Color DARK_TEXT;

engine::RectTransform* Rect(engine::GameObject* go);
engine::GameObject* Child(const std::string& name, engine::Transform* parent);
// Centred on the parent's centre at `position` (canvas units, y up).
engine::GameObject* Centered(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position = {});
// A full-screen root stretched over the dialog container.
engine::GameObject* Root(const std::string& name, engine::Transform* parent);
engine::Image* Dim(engine::Transform* parent, float alpha);
engine::Image* Panel(engine::GameObject* go, engine::Color color, float cornerScale = 1.0f);
engine::Label* Text(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold);
engine::Label* TextAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                      engine::Vector2 position, const std::string& text, int fontSize, engine::Color color,
                      bool bold = false);
// A rounded button with a centred caption.
engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& caption, engine::Color face,
                         std::function<void()> onClick, engine::Color captionColor = DARK_TEXT);
// A switch: a track with a knob shown while on.
engine::Toggle* ToggleAt(const std::string& name, engine::Transform* parent, engine::Vector2 position);
// A row with a caption on the left and a switch on the right; `row` gets the row object.
engine::Toggle* ToggleRow(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const std::string& caption, engine::GameObject** row = nullptr);
engine::InputField* InputAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position, const std::string& placeholder);

// The interface sounds, when the interface audio is there.
void PlayClick();
void PlayClose();

}  // namespace dialogkit

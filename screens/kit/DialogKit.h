#pragma once
// The pieces the game's dialog templates are built from: full-screen roots, dims, rounded
// panels, labels, buttons, toggles and text boxes, laid out in canvas units of a 1080 x 1920
// portrait screen (the dialog canvas scales them to the window), in one flat look (dark
// panels, a light-blue accent). Every piece gets the object name it is found by (tests and
// the guided tour look buttons up by name).
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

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

class FXController;

namespace DialogKit {

extern const engine::Color PANEL_COLOR;
extern const engine::Color ROW_COLOR;
extern const engine::Color ACCENT_COLOR;
extern const engine::Color SECONDARY_COLOR;
extern const engine::Color DANGER_COLOR;
extern const engine::Color TEXT_COLOR;
extern const engine::Color SOFT_TEXT_COLOR;
extern const engine::Color BUTTON_TEXT_COLOR;

engine::RectTransform* Rect(engine::GameObject* go);
engine::GameObject* Child(const std::string& name, engine::Transform* parent);
// Stretched over its parent.
engine::GameObject* Root(const std::string& name, engine::Transform* parent);
// Centred on its anchor (the parent's centre unless set otherwise) with a size.
engine::GameObject* Centered(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position = {});
// Placed by its bottom-left corner from the bottom-left corner of its parent.
engine::GameObject* Corner(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size);
// A black full-screen dim that takes the touches behind the dialog.
engine::Image* Dim(engine::Transform* parent, float alpha, const std::string& name = "Dim");
// A flat rectangle of one colour.
engine::Image* Fill(engine::GameObject* go, engine::Color color);
engine::Image* Panel(engine::GameObject* go, engine::Color color, float cornerScale = 1.0f);
engine::Image* Disc(engine::GameObject* go, engine::Color color);
// A light effect (FXController::FLASH, STAR_LIGHT or BIG_STAR_LIGHT) on a disc of `color` that
// runs by itself while it is enabled: first after a random wait in [minDelay, maxDelay), then
// again `loopDelay` after each pass.
FXController* Light(const std::string& name, engine::Transform* parent, const char* effect, engine::Vector2 size,
                    engine::Vector2 position, engine::Color color, float duration, float loopDelay, float minDelay,
                    float maxDelay);
engine::Label* Text(engine::GameObject* go, const std::string& text, int size, engine::Color color, bool bold);
engine::Label* TextAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                      engine::Vector2 position, const std::string& text, int fontSize, engine::Color color,
                      bool bold = false);
// A rounded button with a label child named "Label"; `onClick` runs on each click.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, const std::string& text, engine::Color face,
                           std::function<void()> onClick, engine::Label** label = nullptr);
// The same button with a smaller caption in a colour of its own.
engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position, const std::string& caption, engine::Color face,
                         std::function<void()> onClick, engine::Color captionColor = BUTTON_TEXT_COLOR);
// A switch: a track with a knob shown while on.
engine::Toggle* ToggleAt(const std::string& name, engine::Transform* parent, engine::Vector2 position);
// A row with a caption on the left and a switch on the right; `row` gets the row object.
engine::Toggle* ToggleRow(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const std::string& caption, engine::GameObject** row = nullptr);
engine::InputField* InputAt(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 position, const std::string& placeholder);

// A component's method as a click action that runs only while the component is alive: a
// click may arrive after its dialog is gone.
template <typename T, typename Method>
std::function<void()> Call(T* target, Method method) {
    engine::WeakRef<T> weak(target);
    return [weak, method] {
        if (T* live = weak.get()) (live->*method)();
    };
}

}  // namespace DialogKit

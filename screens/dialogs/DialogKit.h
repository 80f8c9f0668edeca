#pragma once
// The pieces the game's dialog templates are built from: full-screen roots, dims, rounded
// panels, labels and buttons, laid out in canvas units of a 1080 x 1920 portrait screen
// (the dialog canvas scales them to the window).
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
}  // namespace engine

class DialogKit {
public:
    static const engine::Color PANEL_COLOR;
    static const engine::Color ACCENT_COLOR;
    static const engine::Color SECONDARY_COLOR;
    static const engine::Color TEXT_COLOR;
    static const engine::Color SOFT_TEXT_COLOR;
    static const engine::Color BUTTON_TEXT_COLOR;

    static engine::RectTransform* Rect(engine::GameObject* go);
    static engine::GameObject* Child(const std::string& name, engine::Transform* parent);
    // Stretched over its parent.
    static engine::GameObject* Root(const std::string& name, engine::Transform* parent);
    // Centred on its anchor (the parent's centre unless set otherwise) with a size.
    static engine::GameObject* Centered(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                        engine::Vector2 position = {});
    // A black full-screen dim that takes the touches behind the dialog.
    static engine::Image* Dim(engine::Transform* parent, float alpha, const std::string& name = "Dim");
    static engine::Image* Panel(engine::GameObject* go, engine::Color color, float cornerScale = 1.0f);
    static engine::Label* Text(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                               bool bold);
    // A rounded button with a label child named "Label"; `onClick` runs on each click.
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                      engine::Vector2 position, const std::string& text, engine::Color face,
                                      std::function<void()> onClick, engine::Label** label = nullptr);
};

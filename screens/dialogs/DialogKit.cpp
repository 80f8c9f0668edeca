/*
 * Creates the basic objects of a dialog and sets their layout, sprite, text and colour in code.
 * Objects start in Child, which gives them a RectTransform; Root, Centered and Dim add the layout,
 * Panel and Text add one graphic each, and MakeButton combines them into a clickable whole.
 */
#include "screens/dialogs/DialogKit.h"

#include "base/dialogs/DialogArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const Color DialogKit::PANEL_COLOR = Color::FromBytes(28, 30, 44);
const Color DialogKit::ACCENT_COLOR = Color::FromBytes(72, 200, 255);
const Color DialogKit::SECONDARY_COLOR = Color::FromBytes(74, 78, 100);
const Color DialogKit::TEXT_COLOR = Color::FromBytes(245, 246, 250);
const Color DialogKit::SOFT_TEXT_COLOR = Color::FromBytes(178, 184, 204);
const Color DialogKit::BUTTON_TEXT_COLOR = Color::FromBytes(12, 20, 32);

// The cast is unchecked: `go` must have been created with a RectTransform, as Child does. An
// object with a plain Transform would be undefined behaviour here.
RectTransform* DialogKit::Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* DialogKit::Child(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

GameObject* DialogKit::Root(const std::string& name, engine::Transform* parent) {
    GameObject* root = Child(name, parent);
    Rect(root)->StretchToParent();
    return root;
}

GameObject* DialogKit::Centered(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = Child(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* DialogKit::Dim(engine::Transform* parent, float alpha, const std::string& name) {
    GameObject* go = Child(name, parent);
    Rect(go)->StretchToParent();
    // The image keeps its default touch setting, unlike a button's label, since the dim has to
    // stop touches from going through.
    auto* image = go->AddComponent<engine::Image>();
    image->color = Color{0.0f, 0.0f, 0.0f, alpha};
    return image;
}

engine::Image* DialogKit::Panel(GameObject* go, Color color, float cornerScale) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = DialogArt::RoundedPanel();
    // Sliced drawing keeps the rounded corners in shape when the panel is much wider than it is
    // high.
    image->type = engine::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = cornerScale;
    image->color = color;
    return image;
}

// Touch handling is left at the label's default here; a caller that puts the label on a control
// has to turn it off, as MakeButton does.
engine::Label* DialogKit::Text(GameObject* go, const std::string& text, int size, Color color, bool bold) {
    auto* label = go->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

engine::Button* DialogKit::MakeButton(const std::string& name, engine::Transform* parent, Vector2 size,
                                      Vector2 position, const std::string& text, Color face,
                                      std::function<void()> onClick, engine::Label** label) {
    GameObject* go = Centered(name, parent, size, position);
    engine::Image* image = Panel(go, face, 0.75f);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // `onClick` is registered as it comes, with no check for an empty function;
    // dialogkit::ButtonAt replaces an empty one before calling.
    button->onClick.AddListener(std::move(onClick));
    GameObject* caption = Root("Label", go->transform());
    // The caption colour follows from an exact match of the face: ACCENT_COLOR gets the dark text,
    // while another face, even a slightly different blue, gets the light one. A caller wanting
    // something else changes it through `label`.
    engine::Label* made = Text(caption, text, 44, face == ACCENT_COLOR ? BUTTON_TEXT_COLOR : TEXT_COLOR, true);
    made->raycastTarget = false;
    if (label) *label = made;
    return button;
}

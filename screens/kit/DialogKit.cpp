/*
 * Makes the common parts of dialogs and screens: placed rectangles, images, texts, buttons,
 * toggles and inputs in one shared set of colours. Child creates the objects; Root, Centered and
 * Corner differ only in how they place them, and the larger parts are put together from these.
 * Each helper adds components to a live object under the given parent and returns a bare pointer
 * to it, so the parts can be changed after the call.
 */
#include "screens/kit/DialogKit.h"

#include "base/dialogs/DialogArt.h"
#include "base/ui/FXController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace DialogKit {

const Color PANEL_COLOR = Color::FromBytes(28, 30, 44);
const Color ROW_COLOR = Color::FromBytes(40, 43, 62);
// Also chooses the caption colour: MakeButton compares the face with it and puts dark text on a
// match.
const Color ACCENT_COLOR = Color::FromBytes(72, 200, 255);
const Color SECONDARY_COLOR = Color::FromBytes(74, 78, 100);
const Color DANGER_COLOR = Color::FromBytes(255, 96, 96);
const Color TEXT_COLOR = Color::FromBytes(245, 246, 250);
const Color SOFT_TEXT_COLOR = Color::FromBytes(178, 184, 204);
const Color BUTTON_TEXT_COLOR = Color::FromBytes(12, 20, 32);

// The cast is unchecked, so the object must have been created with a RectTransform, as Child does.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* Child(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

GameObject* Root(const std::string& name, engine::Transform* parent) {
    GameObject* root = Child(name, parent);
    Rect(root)->StretchToParent();
    return root;
}

// Leaves the anchors and pivot as a new RectTransform has them. The callers here give positions as
// offsets from the parent's middle, so negative values lie left of or below it.
GameObject* Centered(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = Child(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

// Anchors and pivot all sit at the lower left, so position is the child's lower left corner: {10,
// 10} with size {80, 80} covers 10 to 90 both ways. As the anchors coincide, the size delta is the
// full size.
GameObject* Corner(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = Child(name, parent);
    Rect(go)->SetAnchors({0, 0}, {0, 0});
    Rect(go)->SetPivot({0, 0});
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

engine::Image* Dim(engine::Transform* parent, float alpha, const std::string& name) {
    return Fill(Root(name, parent), Color{0.0f, 0.0f, 0.0f, alpha});
}

engine::Image* Fill(GameObject* go, Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The sliced type lets one rounded sprite serve any size without stretching its corners.
engine::Image* Panel(GameObject* go, Color color, float cornerScale) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = DialogArt::RoundedPanel();
    image->type = engine::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = cornerScale;
    image->color = color;
    return image;
}

engine::Image* Disc(GameObject* go, Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = DialogArt::Disc();
    image->color = color;
    return image;
}

// Always centred; a caller that wants another alignment changes it on the returned label, as
// ToggleRow does.
engine::Label* Text(GameObject* go, const std::string& text, int size, Color color, bool bold) {
    auto* label = go->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

engine::Label* TextAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                      const std::string& text, int fontSize, Color color, bool bold) {
    return Text(Centered(name, parent, size, position), text, fontSize, color, bold);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                           const std::string& text, Color face, std::function<void()> onClick, engine::Label** label) {
    GameObject* go = Centered(name, parent, size, position);
    engine::Image* image = Panel(go, face, 0.75f);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // An empty function is not added, as calling one throws std::bad_function_call.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* caption = Root("Label", go->transform());
    // The accent face is bright and takes the dark text; any other face gets the light one.
    engine::Label* made = Text(caption, text, 44, face == ACCENT_COLOR ? BUTTON_TEXT_COLOR : TEXT_COLOR, true);
    if (label) *label = made;
    return button;
}

// A MakeButton with a smaller caption in a colour of the caller's choice, which replaces the one
// picked from the face. The label pointer is always filled, because its address is passed.
engine::Button* ButtonAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                         const std::string& caption, Color face, std::function<void()> onClick, Color captionColor) {
    engine::Label* label = nullptr;
    engine::Button* button = MakeButton(name, parent, size, position, caption, face, std::move(onClick), &label);
    label->fontSize = 40;
    label->color = captionColor;
    return button;
}

// The track is the off look, and the "On" panel of the same size covers it as the toggle's
// graphic. The disc is 56 wide and centred at 36, so it spans 8 to 64 of a half width of 75.
// Neither takes raycasts, which leaves touches to the track.
engine::Toggle* ToggleAt(const std::string& name, engine::Transform* parent, Vector2 position) {
    GameObject* go = Centered(name, parent, {150, 76}, position);
    engine::Image* track = Panel(go, SECONDARY_COLOR, 0.6f);
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(track);
    GameObject* knob = Centered("On", go->transform(), {150, 76});
    engine::Image* on = Panel(knob, ACCENT_COLOR, 0.6f);
    on->raycastTarget = false;
    Disc(Centered("Knob", knob->transform(), {56, 56}, {36, 0}), TEXT_COLOR)->raycastTarget = false;
    toggle->graphic = on;
    // Starts off without calling listeners; a caller sets the stored value afterwards.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Toggle* ToggleRow(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                          const std::string& caption, GameObject** row) {
    // "ToggleMusic" gives "RowMusic", and so does plain "Music": the first six letters are cut
    // only if the last "Toggle" in the name stands at its start.
    GameObject* go = Centered("Row" + name.substr(name.rfind("Toggle") == 0 ? 6 : 0), parent, size, position);
    Panel(go, ROW_COLOR, 0.6f);
    // In a row 900 wide the caption is 680 wide around -90, so it spans -430 to 250. The toggle,
    // 150 wide around 350, spans 275 to 425. The row itself reaches from -450 to 450, so a change
    // to either width must keep the two apart.
    engine::Label* label =
        TextAt("Caption", go->transform(), {size.x - 220, size.y}, {-90, 0}, caption, 38, TEXT_COLOR);
    label->alignment = engine::TextAnchor::MiddleLeft;
    if (row) *row = go;
    return ToggleAt(name, go->transform(), {size.x / 2 - 100, 0});
}

// The typed text and the placeholder are two labels stretched over the same face; the input field
// shows the placeholder while the text is empty.
engine::InputField* InputAt(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                            const std::string& placeholder) {
    GameObject* go = Centered(name, parent, size, position);
    engine::Image* face = Panel(go, ROW_COLOR, 0.6f);
    auto* input = go->AddComponent<engine::InputField>();
    input->SetTargetGraphic(face);
    input->textComponent = Text(Root("Text", go->transform()), "", 44, TEXT_COLOR, true);
    input->placeholder = Text(Root("Placeholder", go->transform()), placeholder, 40, SOFT_TEXT_COLOR, false);
    return input;
}

// Hands the controller the object's own rectangle and image to work on. A value added later must
// be set before the object is activated at the end.
FXController* Light(const std::string& name, engine::Transform* parent, const char* effect, engine::Vector2 size,
                    engine::Vector2 position, engine::Color color, float duration, float loopDelay, float minDelay,
                    float maxDelay) {
    // Built inactive so that its values are in place when it is first enabled; the image shows
    // only while a pass runs.
    engine::GameObject* go = Centered(name, parent, size, position);
    go->SetActive(false);
    engine::Image* image = Disc(go, color);
    image->SetEnabled(false);
    auto* fx = go->AddComponent<FXController>();
    fx->_rectTransform = Rect(go);
    fx->_image = image;
    fx->_effectName = effect;
    fx->_duration = duration;
    fx->_loopDelay = loopDelay;
    fx->_minDelay = minDelay;
    fx->_maxDelay = maxDelay;
    go->SetActive(true);
    return fx;
}

}  // namespace DialogKit

/*
 * Helpers that build interface objects in code and keep no state of their own. MakeRect is the
 * base: images and labels are a rectangle plus one graphic component, and the bar and the logo are
 * put together from those. Each returns a plain pointer to a component living on the new object,
 * under the parent it was given. SetAlpha works on any such subtree afterwards.
 */
#include "shell/scenes/ShellLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace shelllook {

// On a 1080x2400 screen the ratios are 1.5 and 1.875; Expand takes the smaller, so the canvas
// measures 720x1600 units and nothing of the layout is cut off.
Canvas* MakeCanvas(const std::string& name, Transform* parent, int sortingOrder) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    // The whole reference layout shows on any screen; the canvas grows along the longer side.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

// With equal anchors `size` is the real size; with anchors {0, 0} and {1, 1} and no size the
// rectangle fills its parent. The centre pivot makes `position` the place of the middle: the
// loading status, anchored at the bottom with y 330 and height 90, spans 285 to 375 above the
// edge.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = AsRectTransform(object->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* MakeImage(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Color color,
                 Vector2 position, Vector2 size) {
    auto* image = MakeRect(name, parent, anchorMin, anchorMax, position, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    // Pictures here are decoration and must not catch touches meant for what lies beneath.
    image->raycastTarget = false;
    return image;
}

Label* MakeLabel(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                 const std::string& text, int fontSize, Vector2 position, Vector2 size) {
    auto* label = MakeRect(name, parent, anchorMin, anchorMax, position, size)->gameObject()->AddComponent<Label>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = TEXT;
    return label;
}

Slider* MakeBar(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                Vector2 size) {
    Image* track = MakeImage(name, parent, anchorMin, anchorMax, TRACK, position, size);
    // Both anchors have x = 0 and the size is zero, so the fill starts with no width over the
    // track's full height; the slider drives it as its fillRect.
    Image* fill = MakeImage("Fill", track->transform(), {0, 0}, {0, 1}, ACCENT);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = AsRectTransform(fill->transform());
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// `scale` applies to sizes and inner offsets but not to `position`, which stays in the parent's
// units.
Image* MakeLogo(Transform* parent, Vector2 position, float scale) {
    // The perfect line is the mark's root; the three lanes rise from it and the name sits below.
    Image* line = MakeImage("Logo", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, ACCENT, position, Vector2{300, 12} * scale);
    // The lane centres lie at -96, 0 and 96; at width 60 that leaves gaps of 36 and keeps the
    // lanes within the 300 wide line. At scale 1 each spans 6 to 186 above the line's top edge.
    for (int lane = 0; lane < 3; ++lane)
        MakeImage("Lane" + std::to_string(lane), line->transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, LANE_COLORS[lane],
                  Vector2{(lane - 1) * 96.0f, 96.0f} * scale, Vector2{60, 180} * scale);
    // The font size is cut to a whole number: scale 0.7 gives 50.4, so 50.
    Label* name = MakeLabel("Name", line->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, "TOLVA",
                            static_cast<int>(72 * scale), Vector2{0, -70} * scale, Vector2{420, 100} * scale);
    name->bold = true;
    return line;
}

// Each graphic has its own colour, so the root's alpha alone would not fade the children. The
// value replaces the old alpha instead of multiplying it, and `true` takes in inactive objects, so
// they match when shown later.
void SetAlpha(Transform* root, float alpha) {
    if (!root) return;
    std::vector<Graphic*> graphics;
    root->gameObject()->GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->color.a = alpha;
}

}  // namespace shelllook

/*
 * Builds the object trees of three dialogs in code and registers each builder under its template
 * name. Every builder makes a full-screen root, adds the dialog component and a canvas group to
 * it, then the dim layer, then the visible box, and returns the root. Along the way it fills the
 * weak handles that the dialog classes read when they are shown, so a handle left out here turns
 * off the matching effect there. The small helpers at the top create and style the objects.
 * Sibling order is drawing order, so the order of the calls decides what covers what.
 */
#include "base/dialogs/FoundationDialogTemplates.h"

#include <cmath>
#include <string>

#include "base/dialogs/DialogArt.h"
#include "base/dialogs/DialogMessage.h"
#include "base/dialogs/DialogNoInternet.h"
#include "base/dialogs/DialogShowLoading.h"
#include "base/dialogs/LoadingSpinner.h"
#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

const Color PANEL_COLOR = Color::FromBytes(28, 30, 44);
// Slightly see-through: the fourth byte is the alpha, and 245 of 255 is about 96 % opaque.
const Color TOAST_COLOR = Color::FromBytes(64, 70, 98, 245);
const Color ACCENT_COLOR = Color::FromBytes(72, 200, 255);
const Color TEXT_COLOR = Color::FromBytes(245, 246, 250);
const Color SOFT_TEXT_COLOR = Color::FromBytes(178, 184, 204);

// Register and Unregister both build their keys here, so the two cannot drift apart in the prefix.
std::string TemplateName(const char* dialog) {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + dialog;
}

// The cast is unchecked, so the object must have been created with a RectTransform, as Child does.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* Child(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

// A full-screen root: stretched over the dialog container.
GameObject* Root(const std::string& name, engine::Transform* parent) {
    GameObject* root = Child(name, parent);
    Rect(root)->StretchToParent();
    return root;
}

GameObject* Centered(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position = {}) {
    GameObject* go = Child(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(position);
    return go;
}

// Has to be added before the dialog's box: a later sibling is drawn above an earlier one, so a dim
// layer added last would cover the box.
engine::Image* Dim(engine::Transform* parent, float alpha) {
    GameObject* go = Child("Dim", parent);
    Rect(go)->StretchToParent();
    auto* image = go->AddComponent<engine::Image>();
    image->color = Color{0.0f, 0.0f, 0.0f, alpha};
    return image;
}

// Sliced drawing keeps the rounded corners in shape while the middle stretches, so one sprite
// serves both the 26-unit bars and the 880-unit panel. The multiplier adjusts the corner scale for
// each use.
engine::Image* Panel(GameObject* go, Color color, float cornerScale = 1.0f) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = DialogArt::RoundedPanel();
    image->type = engine::ImageType::Sliced;
    image->pixelsPerUnitMultiplier = cornerScale;
    image->color = color;
    return image;
}

engine::Label* Text(GameObject* go, const std::string& text, int size, Color color, bool bold) {
    auto* label = go->AddComponent<engine::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

GameObject* BuildToast(engine::Transform* parent) {
    GameObject* root = Root("DialogMessage", parent);
    auto* dialog = root->AddComponent<DialogMessage>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Two handles to the same group: the first belongs to the base dialog, the second is the one
    // that the toast's own fade acts on.
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;

    engine::Image* overlay = Dim(root->transform(), 0.25f);
    // Kept as a handle because each show switches this layer on or off by its showOverlay value.
    dialog->_overlay = overlay->transform();

    // The toast sits in the lower third, where it does not hide the middle of the screen; the
    // holder drifts inside that area (its local position is set by the toast).
    GameObject* area = Centered("ToastArea", root->transform(), {1000, 200});
    // Equal minimum and maximum anchors make a single point, so the area keeps its fixed size on
    // any screen. On a 1920-unit height the point lies at 0.3 * 1920 = 576 units from the bottom.
    Rect(area)->SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
    GameObject* holder = Centered("MovingHolder", area->transform(), {1000, 200});
    dialog->_movingHolder = holder->transform();

    // The size is only a start value: the layout group and the fitter below resize the bubble to
    // its padded text.
    GameObject* bubble = Centered("Bubble", holder->transform(), {200, 110});
    Panel(bubble, TOAST_COLOR, 0.8f);
    auto* row = bubble->AddComponent<engine::HorizontalLayoutGroup>();
    row->padding = {56, 56, 30, 30};
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* fitter = bubble->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::FitMode::PreferredSize;
    fitter->verticalFit = engine::FitMode::PreferredSize;

    GameObject* text = Child("Text", bubble->transform());
    dialog->_txtFloatingText = Text(text, "", 42, TEXT_COLOR, false);
    // Listed so that ValidSize lays the bubble out again right after the text changes; otherwise
    // the toast could appear with the size of its previous message.
    dialog->_dynamicSizeObjects = {Rect(bubble)};
    return root;
}

GameObject* BuildShowLoading(engine::Transform* parent) {
    GameObject* root = Root("DialogShowLoading", parent);
    auto* dialog = root->AddComponent<DialogShowLoading>();
    dialog->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    Dim(root->transform(), 0.55f);

    GameObject* box = Centered("Box", root->transform(), {240, 240});
    Panel(box, PANEL_COLOR);
    auto* spinner = box->AddComponent<LoadingSpinner>();
    constexpr int DOTS = 10;
    constexpr float RING_RADIUS = 70.0f;
    for (int i = 0; i < DOTS; ++i) {
        // Clockwise from the top.
        const float angle = 6.2831853f * static_cast<float>(i) / DOTS;
        // Sine for x and cosine for y start the ring at the top: dot 0 is at (0, 70), dot 5 at (0,
        // -70), with 36 degrees between neighbours.
        GameObject* dot = Centered("Dot" + std::to_string(i), box->transform(), {30, 30},
                                   {RING_RADIUS * std::sin(angle), RING_RADIUS * std::cos(angle)});
        auto* image = dot->AddComponent<engine::Image>();
        image->sprite = DialogArt::Disc();
        image->color = ACCENT_COLOR;
        image->raycastTarget = false;
        // The order matters: the spinner takes the index in this list as the place on the ring.
        spinner->dots.push_back(image);
    }
    // Called once all dots are in the list, so the ring is shaded before its first update. With
    // the default minimum alpha of 0.2, dot 0 gets 1.0, dot 9 gets 0.92 and dot 1 gets 0.28.
    spinner->ShowPhase(0.0f);
    return root;
}

GameObject* BuildNoInternet(engine::Transform* parent) {
    GameObject* root = Root("DialogNoInternet", parent);
    auto* dialog = root->AddComponent<DialogNoInternet>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    // The base dialog's handle is set above; this one is what FadeIn and FadeOutAndClose use.
    // Without it the dialog would close with no fade.
    dialog->_canvasGroup = group;
    Dim(root->transform(), 0.6f);

    GameObject* panel = Centered("Panel", root->transform(), {880, 660}, {0, 40});
    Panel(panel, PANEL_COLOR);

    // A signal glyph: three bars, the last two greyed out.
    const float barHeights[] = {34, 62, 90};
    for (int i = 0; i < 3; ++i) {
        // Half the height is added to the centre so that the bars share one foot line: 225 + 17 -
        // 45 = 197 for the 34-unit bar and 225 + 45 - 45 = 225 for the 90-unit bar both put the
        // foot at 180.
        GameObject* bar = Centered("Bar" + std::to_string(i), panel->transform(), {26, barHeights[i]},
                                   {-40.0f + 40.0f * i, 225.0f + barHeights[i] * 0.5f - 45.0f});
        Panel(bar, i == 0 ? ACCENT_COLOR : Color::FromBytes(74, 78, 100), 0.3f);
    }

    Text(Centered("Title", panel->transform(), {800, 70}, {0, 105}), FoundationDialogTemplates::NO_INTERNET_TITLE, 52,
         TEXT_COLOR, true);
    engine::Label* body = Text(Centered("Message", panel->transform(), {800, 110}, {0, -5}),
                               FoundationDialogTemplates::NO_INTERNET_MESSAGE, 34, SOFT_TEXT_COLOR, false);
    body->wrap = true;
    body->lineSpacing = 1.15f;

    GameObject* button = Centered("ButtonGotIt", panel->transform(), {440, 120}, {0, -215});
    auto* face = Panel(button, ACCENT_COLOR, 0.75f);
    auto* clickable = button->AddComponent<engine::Button>();
    clickable->SetTargetGraphic(face);
    // The listener is stored in the button, so it holds the dialog weakly and does nothing once
    // the dialog is gone.
    engine::WeakRef<DialogNoInternet> weak(dialog);
    clickable->onClick.AddListener([weak] {
        if (weak) weak->OnTouchedGotIt();
    });
    Text(Child("Label", button->transform()), FoundationDialogTemplates::NO_INTERNET_BUTTON, 42,
         Color::FromBytes(12, 20, 32), true);
    // Text returns the label and not its object, so the object is fetched as child 0. That holds
    // while the label is the first child given to the button.
    Rect(button->transform()->GetChild(0)->gameObject())->StretchToParent();
    return root;
}

}  // namespace

// The keys carry the dialog names as text; a name changed here must change in Unregister too, or
// its builder stays registered.
void FoundationDialogTemplates::Register() {
    engine::Templates::Register(TemplateName("DialogMessage"), BuildToast);
    engine::Templates::Register(TemplateName("DialogShowLoading"), BuildShowLoading);
    engine::Templates::Register(TemplateName("DialogNoInternet"), BuildNoInternet);
}

void FoundationDialogTemplates::Unregister() {
    engine::Templates::Unregister(TemplateName("DialogMessage"));
    engine::Templates::Unregister(TemplateName("DialogShowLoading"));
    engine::Templates::Unregister(TemplateName("DialogNoInternet"));
}

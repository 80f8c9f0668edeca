/*
 * Builds the scrub bar dialog in code and registers that builder beside the two debug overlays.
 * The builder nests a track and its fill under the dialog root, then hands the slider to the
 * dialog and forwards its press and release. Register and Unregister cover the same three names,
 * so they are used as a pair.
 */
#include "base/devtools/DevToolDialogTemplates.h"

#include <string>

#include "base/devtools/DevTool.h"
#include "base/devtools/DialogContentTool.h"
#include "base/dialogs/DialogArt.h"
#include "base/dialogs/UIDialogManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {

std::string TemplateName() {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + "DialogContentTool";
}

// The cast is unchecked: it holds only for objects made with a RectTransform, as all those here
// are.
engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* BuildContentTool(engine::Transform* parent) {
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("DialogContentTool", parent);
    // Stretched across the parent's bottom edge with a bottom pivot: 120 units high, starting 40
    // above the edge.
    Rect(root)->SetAnchors({0, 0}, {1, 0});
    Rect(root)->SetPivot({0.5f, 0});
    Rect(root)->SetSizeDelta({0, 120});
    Rect(root)->SetAnchoredPosition({0, 40});
    auto* dialog = root->AddComponent<DialogContentTool>();
    dialog->canvasGroup = root->AddComponent<engine::CanvasGroup>();

    auto* bar = engine::GameObject::CreateWith<engine::RectTransform>("Slider", root->transform());
    Rect(bar)->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The width is relative to the stretched anchors: on a 1080 wide root the bar is 1080 - 120 =
    // 960.
    Rect(bar)->SetSizeDelta({-120, 36});
    auto* track = bar->AddComponent<engine::Image>();
    track->sprite = DialogArt::RoundedPanel();
    track->type = engine::ImageType::Sliced;
    track->pixelsPerUnitMultiplier = 0.4f;
    track->color = engine::Color::FromBytes(40, 44, 64, 230);
    auto* slider = bar->AddComponent<engine::Slider>();

    auto* fill = engine::GameObject::CreateWith<engine::RectTransform>("Fill", bar->transform());
    // Both anchors sit at x 0 and the size delta is zero, so the fill starts with no width at the
    // left end.
    Rect(fill)->SetAnchors({0, 0}, {0, 1});
    Rect(fill)->SetPivot({0, 0.5f});
    Rect(fill)->SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->color = engine::Color::FromBytes(72, 200, 255);
    // The fill takes no pointer hits, leaving presses to the track under it.
    fillImage->raycastTarget = false;
    slider->fillRect = Rect(fill);

    dialog->slider = slider;
    // The handlers hold the dialog weakly, so a pointer event after it is gone does nothing.
    engine::WeakRef<DialogContentTool> weak(dialog);
    slider->onPointerDown.AddListener([weak](engine::PointerEventData&) {
        if (DialogContentTool* d = weak.get()) d->OnPointerDown();
    });
    slider->onPointerUp.AddListener([weak](engine::PointerEventData&) {
        if (DialogContentTool* d = weak.get()) d->OnPointerUp();
    });
    return root;
}

}  // namespace

void DevToolDialogTemplates::Register() {
    engine::Templates::Register(TemplateName(), BuildContentTool);
    DevTool::RegisterTemplates();
}

void DevToolDialogTemplates::Unregister() {
    engine::Templates::Unregister(TemplateName());
    engine::Templates::Unregister(DevTool::DEBUG_CONSOLE_TEMPLATE);
    engine::Templates::Unregister(DevTool::DEBUG_FPS_TEMPLATE);
}

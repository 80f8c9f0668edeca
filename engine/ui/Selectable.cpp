/*
 * Turns pointer, selection and interactivity flags into one SelectionState and shows it on the
 * target graphic. Event handlers only set a flag and call RefreshState, which works the state out
 * afresh and passes it to DoStateTransition if it differs from the one shown. LateUpdate repeats
 * that check, so an unchanged state must stay cheap. OnEnable and OnDisable reset the bookkeeping,
 * so a widget never resumes with an old hover or press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine {

Selectable::Selectable() {
    UISystem::EnsureInstalled();
}

// Once SetTargetGraphic has been called its choice stands, even a null one; the object's own
// Graphic serves only before that.
Graphic* Selectable::targetGraphic() const {
    if (targetSet_) return targetGraphic_.get();
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    targetSet_ = true;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Dropping the press keeps the widget from coming back as Pressed when it is turned on again.
    // pointerInside_ stays, so a hover shows again at once.
    if (!on) {
        pointerDown_ = false;
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(transform());
}

// The order of the tests is the precedence: a selected widget under the pointer reports Selected,
// not Highlighted, and a press dragged off the widget stops counting as Pressed until the pointer
// returns.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState s = currentSelectionState();
    // shown_ means nothing until shownOnce_ is set; `instant` replays even an unchanged state.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    Color tint;
    // Stays null for Normal, so a sprite swap back to Normal clears the override.
    SpritePtr sprite;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            sprite = spriteState.disabledSprite;
            break;
    }
    switch (transition) {
        case Transition::ColorTint:
            StartColorTween(tint * colors.colorMultiplier, instant);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(sprite);
            break;
        case Transition::None:
        case Transition::Animation:  // no animator on interface objects: nothing to play
            break;
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    if (Graphic* g = targetGraphic()) g->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const SpritePtr& sprite) {
    if (Image* img = image()) img->overrideSprite = sprite;
}

void Selectable::Select() {
    // Skipped while the event system is in the middle of a selection change, so a handler cannot
    // start a second one inside it.
    if (auto* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable() && selectOnPress) Select();
    // Recorded even when not interactable, since currentSelectionState tests Disabled first.
    pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    RefreshState();
}

void Selectable::OnEnable() {
    // The object may already be the selected one before this component is enabled.
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) hasSelection_ = true;
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    shownOnce_ = false;
    // Called directly because RefreshState does nothing for a component that is not active and
    // enabled.
    if (gameObject()->activeInHierarchy()) DoStateTransition(SelectionState::Normal, true);
}

void Selectable::LateUpdate() {
    // Canvas groups change interactivity without telling their widgets: follow them here.
    RefreshState();
}

}  // namespace engine

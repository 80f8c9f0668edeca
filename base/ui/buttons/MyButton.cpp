/*
 * Layers effects on each state change in a fixed order: the engine's transition, the sprite
 * overrides, the object sets, then the image's scale and tint. The helper components are looked up
 * on demand and cached in weak references.
 */
#include "base/ui/buttons/MyButton.h"

#include "base/ui/buttons/ButtonSwapObjectData.h"
#include "base/ui/buttons/ButtonSwapSpriteData.h"
#include "base/ui/buttons/ScaleButtonInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void MyButton::Awake() {
    GetScaleInfo();
}

// Finds the component, or adds it, and caches it. The result is null when there is no game object
// to add it to, so callers check it.
ScaleButtonInfo* MyButton::GetScaleInfo() {
    if (ScaleButtonInfo* info = _scaleInfo.get()) return info;
    ScaleButtonInfo* info = GetComponent<ScaleButtonInfo>();
    if (!info && gameObject()) info = gameObject()->AddComponent<ScaleButtonInfo>();
    _scaleInfo = info;
    return info;
}

bool MyButton::GetWrapSprite() {
    // One search only, successful or not: sprite data added to the object after the first call is
    // not picked up.
    if (!_swapSpriteData && !_loadedSwapSpriteData) {
        _loadedSwapSpriteData = true;
        _swapSpriteData = GetComponent<ButtonSwapSpriteData>();
    }
    return _swapSpriteData && !_swapSpriteData->Items().empty();
}

bool MyButton::GetWrapObject() {
    if (!_swapObjectData && !_loadedSwapObjectData) {
        _loadedSwapObjectData = true;
        _swapObjectData = GetComponent<ButtonSwapObjectData>();
    }
    return _swapObjectData && !_swapObjectData->Items().empty();
}

void MyButton::StartColorTween2(engine::Color targetColor, bool instant) {
    if (engine::Image* img = image())
        img->CrossFadeColor(targetColor, instant ? 0.0f : colors.fadeDuration, true, true);
}

void MyButton::DoStateTransition(engine::SelectionState state, bool instant) {
    // On an inactive object the state change is dropped whole, base transition included.
    if (!gameObject()->activeInHierarchy()) return;
    engine::Button::DoStateTransition(state, instant);
    if (GetWrapSprite()) _swapSpriteData->Apply(state, transition == engine::Transition::SpriteSwap);
    if (GetWrapObject()) _swapObjectData->Apply(state);
    ScaleButtonInfo* info = GetScaleInfo();
    if (!info) return;
    switch (state) {
        case engine::SelectionState::Normal:
            info->DoNormal();
            // The multiplier scales the tint: a channel of 0.5 with a multiplier of 2 gives 1.
            StartColorTween2(colors.normalColor * colors.colorMultiplier, instant);
            break;
        // Both states aim at the same size, so going from highlighted to pressed does not change
        // the target scale.
        case engine::SelectionState::Highlighted:
        case engine::SelectionState::Pressed:
            info->DoScale();
            break;
        case engine::SelectionState::Selected:
            // Restores the size but starts no colour tween here, unlike Normal and Disabled.
            info->DoNormal();
            break;
        case engine::SelectionState::Disabled:
            info->DoNormal();
            StartColorTween2(colors.disabledColor * colors.colorMultiplier, instant);
            break;
    }
}

/*
 * Lets the engine's transition run first, then passes the same state to the sprite and object
 * components, whose references are found on demand and cached.
 */
#include "base/ui/buttons/ButtonSwapSprites.h"

#include "base/ui/buttons/ButtonSwapObjectData.h"
#include "base/ui/buttons/ButtonSwapSpriteData.h"
#include "engine/core/GameObject.h"

void ButtonSwapSprites::Awake() {
    if (!GetComponent<ButtonSwapSpriteData>()) gameObject()->AddComponent<ButtonSwapSpriteData>();
}

bool ButtonSwapSprites::GetWrapSprite() {
    // Searched again for as long as the reference is empty, so a transition that comes before
    // Awake adds the component does no lasting harm.
    if (!_swapSpriteData) _swapSpriteData = GetComponent<ButtonSwapSpriteData>();
    return _swapSpriteData && !_swapSpriteData->Items().empty();
}

bool ButtonSwapSprites::GetWrapObject() {
    // The flag also remembers a failed search, so object data added after the first call is not
    // found.
    if (!_swapObjectData && !_loadedSwapObjectData) {
        _loadedSwapObjectData = true;
        _swapObjectData = GetComponent<ButtonSwapObjectData>();
    }
    return _swapObjectData && !_swapObjectData->Items().empty();
}

void ButtonSwapSprites::DoStateTransition(engine::SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    engine::Button::DoStateTransition(state, instant);
    if (GetWrapSprite()) _swapSpriteData->Apply(state, transition == engine::Transition::SpriteSwap);
    if (GetWrapObject()) _swapObjectData->Apply(state);
}

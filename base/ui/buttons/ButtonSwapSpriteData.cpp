/*
 * Looks up the sprite for a state in each item and writes it to that item's image as an override.
 */
#include "base/ui/buttons/ButtonSwapSpriteData.h"

engine::SpritePtr ButtonSwapSpriteItem::SpriteOf(engine::SelectionState state) const {
    switch (state) {
        case engine::SelectionState::Highlighted:
            return _spriteState.highlightedSprite;
        case engine::SelectionState::Pressed:
            return _spriteState.pressedSprite;
        case engine::SelectionState::Selected:
            return _spriteState.selectedSprite;
        case engine::SelectionState::Disabled:
            return _spriteState.disabledSprite;
        default:
            return nullptr;
    }
}

void ButtonSwapSpriteData::Apply(engine::SelectionState state, bool apply) const {
    for (const auto& item : _items) {
        engine::Image* image = item.TargetImage();
        if (!image) continue;
        engine::SpritePtr sprite = item.SpriteOf(state);
        // When apply is false nothing is written, so an override set earlier stays on the image
        // rather than being cleared.
        if (apply) image->overrideSprite = std::move(sprite);
    }
}

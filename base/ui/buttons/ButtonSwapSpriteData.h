#pragma once
// Per-state sprites of a button's extra images: each item names an image and the sprites it
// shows while the button is highlighted, pressed, selected or disabled (none while normal).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

struct ButtonSwapSpriteItem {
    engine::WeakRef<engine::Image> targetImage;
    engine::SpriteState _spriteState;

    engine::Image* TargetImage() const { return targetImage.get(); }
    const engine::SpriteState& SpriteState() const { return _spriteState; }
    // The sprite of `state`; none for Normal and anything else.
    engine::SpritePtr SpriteOf(engine::SelectionState state) const;
};

class ButtonSwapSpriteData : public engine::Component {
public:
    std::vector<ButtonSwapSpriteItem> _items;
    const std::vector<ButtonSwapSpriteItem>& Items() const { return _items; }

    // Gives every item image the sprite of `state` as its override sprite when `apply` is
    // set (none restores the image's own sprite). Items without an image are passed over.
    void Apply(engine::SelectionState state, bool apply) const;
};

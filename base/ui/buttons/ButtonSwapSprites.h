#pragma once
// A button that keeps the engine's own transition and adds per-state sprites on extra
// images (ButtonSwapSpriteData, added with it when missing) and per-state object sets
// (ButtonSwapObjectData, when present), without scaling.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ButtonSwapSpriteData;
class ButtonSwapObjectData;

class ButtonSwapSprites : public engine::Button {
public:
    engine::WeakRef<ButtonSwapSpriteData> _swapSpriteData;
    engine::WeakRef<ButtonSwapObjectData> _swapObjectData;

    bool GetWrapSprite();
    bool GetWrapObject();

protected:
    void Awake() override;
    void Start() override {}
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    bool _loadedSwapObjectData = false;
};

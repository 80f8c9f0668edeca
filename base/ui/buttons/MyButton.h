#pragma once
// A button that keeps the engine's own transition and adds per-state sprites on extra
// images, per-state object sets, and the press scale and tint of its ScaleButtonInfo (added
// with it when missing). The data components are looked up on the object once.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ButtonSwapSpriteData;
class ButtonSwapObjectData;
class ScaleButtonInfo;

class MyButton : public engine::Button {
public:
    engine::WeakRef<ButtonSwapSpriteData> _swapSpriteData;
    engine::WeakRef<ButtonSwapObjectData> _swapObjectData;

    void StartColorTween2(engine::Color targetColor, bool instant);
    bool GetWrapSprite();
    bool GetWrapObject();
    ScaleButtonInfo* GetScaleInfo();

protected:
    void Awake() override;
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    bool _loadedSwapObjectData = false;
    bool _loadedSwapSpriteData = false;
    engine::WeakRef<ScaleButtonInfo> _scaleInfo;
};

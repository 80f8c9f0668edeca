#pragma once
// A slider that draws its value as a filled ring below a threshold and as a full ring at
// or above it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class RoundSlider : public engine::Component {
public:
    engine::WeakRef<engine::Slider> _slider;
    engine::WeakRef<engine::Image> _smallFill;
    engine::WeakRef<engine::Image> _largeFill;
    float _threshHold = 0.0f;

    float Value() const { return _value; }
    void SetValue(float value);

private:
    float _value = 0.0f;
};

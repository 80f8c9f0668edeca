#include "base/ui/RoundSlider.h"

#include "engine/core/GameObject.h"

void RoundSlider::SetValue(float value) {
    _value = value;
    if (engine::Slider* slider = _slider.get()) slider->SetValue(value);
    const bool large = _threshHold <= value;
    if (engine::Image* small = _smallFill.get()) {
        small->gameObject()->SetActive(!large);
        // A threshold of 0 or less has no fraction to show: the small ring stays empty.
        if (!large) small->SetFillAmount(_threshHold > 0 ? value / _threshHold : 0.0f);
    }
    if (engine::Image* big = _largeFill.get()) big->gameObject()->SetActive(large);
}

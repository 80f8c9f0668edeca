/*
 * Runs the scale tween and the material swap that buttons request on a state change. Both size
 * requests go through TweenTo, which replaces any running tween.
 */
#include "base/ui/buttons/ScaleButtonInfo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ScaleButtonInfo::Awake() {
    TakeSizes();
}

void ScaleButtonInfo::TakeSizes() {
    if (_taken) return;
    _taken = true;
    _button = GetComponent<engine::Button>();
    if (engine::Transform* t = ImageTransform()) _normalSize = t->localScale();
    // Worked out per axis: a normal size of 2 with a rate of -0.1 gives 2 - 0.2 = 1.8.
    _scaleSize = _normalSize + engine::Vector3::Scale(_normalSize, _rate);
}

engine::Transform* ScaleButtonInfo::ImageTransform() const {
    engine::Button* button = _button.get();
    if (!button) return nullptr;
    engine::Image* image = button->image();
    return image ? image->transform() : nullptr;
}

void ScaleButtonInfo::TweenTo(engine::Vector3 size) {
    TakeSizes();
    if (!_button) return;
    // Swallows a single size request, whichever comes first, and then turns itself off.
    if (_notAnimationOnWakeUp) {
        _notAnimationOnWakeUp = false;
        return;
    }
    // The old tween is ended first, or two would write the same scale.
    if (_tweener) _tweener->Kill();
    _tweener.reset();
    if (engine::Transform* t = ImageTransform()) _tweener = engine::Tweens::Scale(t, size, _duration);
}

void ScaleButtonInfo::DoScale() {
    TweenTo(_scaleSize);
}

void ScaleButtonInfo::DoNormal() {
    TweenTo(_normalSize);
}

void ScaleButtonInfo::SetGrayScale(bool yes) {
    if (!_activeGrayScale) return;
    for (const auto& element : _grayscaleElements)
        if (engine::Image* image = element.get()) image->material = yes ? _grayscaleMaterial : nullptr;
}

void ScaleButtonInfo::OnDestroy() {
    // The tween drives the image's transform, not this component, so it is ended explicitly.
    if (_tweener) _tweener->Kill();
    _tweener.reset();
}

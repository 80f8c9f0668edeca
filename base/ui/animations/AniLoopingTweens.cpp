/*
 * Fills in the hooks that LoopingTween calls for four properties: take the resting value, put it
 * back, jump to the start value and append one cycle. The base class decides when each runs, so
 * nothing here starts or kills a tween. The fade works on a referenced image, the others on the
 * component's own transform.
 */
#include "base/ui/animations/AniLoopingTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
engine::Color ToColor(engine::Color32 c) {
    return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
}
}  // namespace

void AniImageFade::CaptureInitial() {
    if (_isCustomInitialColor)
        _initial = _customInitialColor;
    else if (engine::Image* image = _image.get())
        _initial = engine::Color32::From(image->color);
}
void AniImageFade::RestoreInitial() {
    if (engine::Image* image = _image.get()) image->color = ToColor(_initial);
}
void AniImageFade::SetStartValue() {
    if (engine::Image* image = _image.get()) image->color = ToColor(_start);
}
void AniImageFade::AppendCycle(engine::Sequence& sequence) {
    engine::Image* image = _image.get();
    // Nothing is appended without an image, so a cycle is then just the loop delay.
    if (!image) return;
    // The tween may outlive the image, so its getter and setter check a weak reference; white is
    // used when there is no colour to read.
    engine::WeakRef<engine::Image> weak(image);
    sequence.Append(engine::Tweens::Color(
                        image, image, [weak] { return weak ? weak->color : engine::Color::white(); },
                        [weak](engine::Color c) {
                            if (weak) weak->color = c;
                        },
                        ToColor(_end), _duration)
                        ->SetEase(engine::Ease::Linear));
}

void AniLocalMove::CaptureInitial() {
    _initial = _isCustomInitialPosition ? _customInitialPosition : transform()->localPosition();
}
void AniLocalMove::RestoreInitial() {
    transform()->SetLocalPosition(_initial);
}
void AniLocalMove::SetStartValue() {
    transform()->SetLocalPosition(_start);
}
void AniLocalMove::AppendCycle(engine::Sequence& sequence) {
    sequence.Append(engine::Tweens::MoveLocal(transform(), _end, _duration)->SetEase(engine::Ease::Linear));
}

void AniRotate::CaptureInitial() {
    _initial = _isCustomOriginalEuler ? _customOriginalEuler : transform()->localEulerAngles();
}
void AniRotate::RestoreInitial() {
    transform()->SetLocalEulerAngles(_initial);
}
void AniRotate::SetStartValue() {
    transform()->SetLocalEulerAngles(_start);
}
void AniRotate::AppendCycle(engine::Sequence& sequence) {
    // FastBeyond360 keeps the full angle: from 0 to the default 360 about z is one whole turn, not
    // a move of zero.
    sequence.Append(engine::Tweens::Rotate(transform(), _end, _duration, engine::RotateMode::FastBeyond360)
                        ->SetEase(engine::Ease::Linear));
}

void AniScale::CaptureInitial() {
    // Both the resting scale and the cycle start, so a custom scale changes both.
    _start = _isCustomOriginalScale ? _customOriginalScale : transform()->localScale();
}
void AniScale::RestoreInitial() {
    transform()->SetLocalScale(_start);
}
void AniScale::SetStartValue() {
    transform()->SetLocalScale(_start);
}
void AniScale::AppendCycle(engine::Sequence& sequence) {
    // Half the duration each way: 0.5 gives 0.25 seconds to _to and 0.25 to _from, where the cycle
    // ends.
    sequence.Append(engine::Tweens::Scale(transform(), _to, _duration / 2.0f));
    sequence.Append(engine::Tweens::Scale(transform(), _from, _duration / 2.0f));
}

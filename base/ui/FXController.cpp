/*
 * Plays one of three looping image effects while the component is enabled. OnEnable waits a random
 * delay, then RunAfter starts the effect chosen by _effectName; the effect's last tween calls
 * Again, which goes back to RunAfter with the loop delay. OnDisable breaks the loop through
 * _Running and kills the tweens. Callbacks hold weak references, so one that arrives after the
 * object is gone does nothing.
 */
#include "base/ui/FXController.h"

#include "base/core/RandomHelper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void FXController::Awake() {
    // Flash starts each sweep from this position, so it is stored before an effect moves the rect.
    if (engine::RectTransform* rect = _rectTransform.get()) _posInitial = rect->anchoredPosition();
}

void FXController::OnEnable() {
    _Running = true;
    PlayEffect();
}

void FXController::OnDisable() {
    // Cleared before the tweens are killed, so an Again during the teardown schedules nothing.
    _Running = false;
    if (engine::Image* image = _image.get()) image->SetEnabled(false);
    if (_delayTween) _delayTween->Kill();
    _delayTween.reset();
    if (_imgFadeTween) _imgFadeTween->Kill();
    _imgFadeTween.reset();
    // The move, scale and rotate tweens are not kept in fields, so they are stopped through their
    // target.
    if (engine::RectTransform* rect = _rectTransform.get()) engine::Tweens::Kill(rect);
}

void FXController::PlayEffect() {
    RunAfter(RandomHelper::RandomRange(_minDelay, _maxDelay));
}

void FXController::RunAfter(float delay) {
    // Keeps at most one pending start, so two loops cannot run side by side.
    if (_delayTween) _delayTween->Kill();
    engine::WeakRef<FXController> self(this);
    auto run = [self] {
        FXController* fx = self.get();
        if (!fx || !fx->_Running) return;
        if (engine::Image* image = fx->_image.get()) image->SetEnabled(fx->_Running);
        // A name that matches none of the three starts no tween, and the loop ends until the next
        // OnEnable.
        if (fx->_effectName == FLASH)
            fx->Flash();
        else if (fx->_effectName == STAR_LIGHT)
            fx->StarLight();
        else if (fx->_effectName == BIG_STAR_LIGHT)
            fx->BigStarLight();
    };
    // Without a delay the effect starts inside this call, which may itself be within the
    // completion callback of the previous round.
    if (delay <= 0.0f) {
        _delayTween.reset();
        run();
        return;
    }
    _delayTween = engine::Tweens::DelayedCall(delay, run)->SetTarget(this, this);
}

void FXController::Again() {
    if (_Running) RunAfter(_loopDelay);
}

void FXController::Flash() {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    rect->SetAnchoredPosition(_posInitial);
    engine::WeakRef<FXController> self(this);
    // Sweeps to the mirrored x: a start at -200 ends at 200.
    engine::Tweens::MoveLocal(rect, {-_posInitial.x, _posInitial.y, 0.0f}, _duration)->OnComplete([self] {
        if (FXController* fx = self.get()) fx->Again();
    });
}

void FXController::StarLight() {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    rect->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    rect->SetLocalScale({0.0f, 0.0f, 0.0f});
    const float half = _duration * 0.5f;
    engine::Tweens::Scale(rect, 1.5f, half);
    // Delayed by the first half so the two scale tweens do not overlap: with a duration of 1 it
    // grows until 0.5, then shrinks.
    engine::Tweens::Scale(rect, 0.0f, half)->SetDelay(half);
    engine::WeakRef<FXController> self(this);
    // Lasts the full duration, so its completion marks the end of the round.
    engine::Tweens::LocalRotate(rect, {0.0f, 0.0f, 90.0f}, _duration)->OnComplete([self] {
        if (FXController* fx = self.get()) fx->Again();
    });
}

void FXController::BigStarLight() {
    engine::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    rect->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    rect->SetLocalScale({2.5f, 2.5f, 2.5f});
    engine::Tweens::Scale(rect, 1.5f, _duration);
    engine::Tweens::LocalRotate(rect, {0.0f, 0.0f, -90.0f}, _duration);
    if (_imgFadeTween) _imgFadeTween->Kill();
    engine::WeakRef<FXController> self(this);
    engine::WeakRef<engine::Image> image = _image;
    // The previous round ended with a clear color, so full white is restored before the fade.
    if (engine::Image* img = image.get()) img->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Alpha runs from 255/255 = 1 down to 100/255, about 0.39; the completion handler then drops
    // it to clear.
    _imgFadeTween = engine::Tweens::Value(255, 100, _duration, [image](int value) {
                        if (engine::Image* img = image.get())
                            img->color = engine::Color{1.0f, 1.0f, 1.0f, static_cast<float>(value) / 255.0f};
                    })->SetTarget(this, this);
    _imgFadeTween->OnComplete([self, image] {
        // Must come before Again, which can start the next round at once; clearing afterwards
        // would hide the new image.
        if (engine::Image* img = image.get()) img->color = engine::Color::clear();
        if (FXController* fx = self.get()) fx->Again();
    });
}

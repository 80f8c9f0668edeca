/*
 * Runs the show and hide of a prompt's overlay: an animator state for the content and a height
 * tween for each of the two bands, all over the same length. ShowAnimation and HideAnimation each
 * cancel the timer the other one left pending, so the latest call decides the outcome. A hide ends
 * in FinishHide, by timer or directly when the length is zero, and from there control passes to
 * the subclass through OnHide_Completed.
 */
#include "gameplay/tutorial/TapOverlayAnimation.h"

#include "base/quality/AdaptiveRationOfActionPlay.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void TapOverlayAnimation::SetShowOverlay(bool value) {
    _showOverlay = value;
    if (engine::Image* top = _topOverlay.get()) top->SetEnabled(value);
    if (engine::Image* bottom = _bottomOverlay.get()) bottom->SetEnabled(value);
    OnShowOverlayChanged();
}

float TapOverlayAnimation::Destination(const std::vector<float>& heights) const {
    // A ratio class without an entry in the list gives height 0, so that band stays flat instead
    // of reading past the end.
    const size_t index = static_cast<size_t>(_deviceRatio);
    return index < heights.size() ? heights[index] : 0.0f;
}

void TapOverlayAnimation::ShowAnimation() {
    engine::Messenger::Send(InGameMessageType::ENABLE_ANTIALIAS, true);
    // A hide still animating must not end this show.
    engine::Timers::Cancel(this, &TapOverlayAnimation::FinishHide);
    _hiding = false;

    if (engine::Animator* animator = _overlayAnimator.get()) {
        animator->SetEnabled(true);
        if (_animatorLength > 0.0f) {
            animator->Play(SHOW_STATE, -1, 0.0f);
            engine::Timers::Set(this, _animatorLength, this, &TapOverlayAnimation::DisableAnimator);
        } else {
            // Without a length there is nothing to animate: the state is entered at normalized
            // time 1, its end, and no timer is needed.
            animator->Play(SHOW_STATE, -1, 1.0f);
            DisableAnimator();
        }
    }

    // The ratio is stored at show time and HideAnimation reads the same value, so the bands shrink
    // from the height they grew to.
    _deviceRatio = AdaptiveRationOfActionPlay::DeviceRatio;
    ChangeSpriteHeight(_topOverlay.get(), 0.0f, Destination(_topOverlayDestinations), _animatorLength, true);
    ChangeSpriteHeight(_bottomOverlay.get(), 0.0f, Destination(_bottomOverlayDestinations), _animatorLength, false);
}

void TapOverlayAnimation::HideAnimation() {
    engine::Messenger::Send(InGameMessageType::ENABLE_ANTIALIAS, false);
    // The show's pending switch-off would cut the hide animation short.
    engine::Timers::Cancel(this, &TapOverlayAnimation::DisableAnimator);
    if (engine::Animator* animator = _overlayAnimator.get()) {
        animator->SetEnabled(true);
        animator->Play(HIDE_STATE, -1, _animatorLength > 0.0f ? 0.0f : 1.0f);
    }
    ChangeSpriteHeight(_topOverlay.get(), Destination(_topOverlayDestinations), 0.0f, _animatorLength, true);
    ChangeSpriteHeight(_bottomOverlay.get(), Destination(_bottomOverlayDestinations), 0.0f, _animatorLength, false);

    // Set before the branch because FinishHide may run right here and clears the flag again.
    _hiding = true;
    if (_animatorLength > 0.0f)
        engine::Timers::Set(this, _animatorLength, this, &TapOverlayAnimation::FinishHide);
    else
        FinishHide();
}

void TapOverlayAnimation::FinishHide() {
    _hiding = false;
    // Reactivated before OnHide_Completed, since a subclass may destroy its own object in that
    // step, as TapToStart does.
    for (const auto& object : _hideAfterFrameObjects)
        if (engine::GameObject* go = object.get()) go->SetActive(true);
    OnHide_Completed();
}

void TapOverlayAnimation::DisableAnimator() {
    if (engine::Animator* animator = _overlayAnimator.get()) animator->SetEnabled(false);
}

void TapOverlayAnimation::ChangeSpriteHeight(engine::Image* band, float from, float to, float duration, bool isTop) {
    engine::TweenPtr& running = isTop ? _topTween : _bottomTween;
    // The band's old tween is killed first, even if the band is gone; two tweens on one height
    // would overwrite each other.
    if (running) running->Kill();
    running.reset();
    if (!band) return;
    auto* rect = engine::AsRectTransform(band->transform());
    if (!rect) return;
    auto setHeight = [rect](float height) { rect->SetSizeDelta({rect->sizeDelta().x, height}); };
    if (duration <= 0.0f) {
        setHeight(to);
        return;
    }
    // The start height applies at once, so no frame shows the old one. A show that interrupts a
    // hide therefore restarts from 0.
    setHeight(from);
    // The tween outlives this call and the band may be destroyed meanwhile, so its callback holds
    // a weak reference; setHeight can use the raw pointer because it runs only within this call.
    engine::WeakRef<engine::RectTransform> target = rect;
    running = engine::Tweens::Value(from, to, duration, [target](float height) {
                  if (engine::RectTransform* r = target.get()) r->SetSizeDelta({r->sizeDelta().x, height});
              })->SetTarget(band, this);
}

void TapOverlayAnimation::OnDestroy() {
    if (_topTween) _topTween->Kill();
    if (_bottomTween) _bottomTween->Kill();
}

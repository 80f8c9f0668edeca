/*
 * Filters state changes and clicks by time before acting on them. Accepted states go either to the
 * engine's transition or to the scale and tint path, depending on the transition mode; clicks pass
 * the lock and time checks before reaching the base button.
 */
#include "base/ui/buttons/ScaleButton.h"

#include "base/ui/buttons/ScaleButtonInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ScaleButton::Awake() {
    ScaleInfo();
}

ScaleButtonInfo* ScaleButton::ScaleInfo() {
    if (ScaleButtonInfo* info = _scaleInfo.get()) return info;
    ScaleButtonInfo* info = GetComponent<ScaleButtonInfo>();
    if (!info && gameObject()) info = gameObject()->AddComponent<ScaleButtonInfo>();
    _scaleInfo = info;
    return info;
}

void ScaleButton::StartColorTween2(engine::Color targetColor, bool instant) {
    if (engine::Image* img = image())
        img->CrossFadeColor(targetColor, instant ? 0.0f : colors.fadeDuration, true, true);
}

void ScaleButton::DoStateTransition(engine::SelectionState state, bool instant) {
    if (!gameObject()->activeInHierarchy()) return;
    _curTime = engine::Time::time();
    // After a highlight accepted at 10.0 s, one at 10.1 s is dropped and one at 10.2 s passes. The
    // initial -1 lets a highlight at time 0 through.
    if (state == engine::SelectionState::Highlighted && _curTime < _lastChangeState + HIGHLIGHT_GAP) return;
    // These modes leave the look entirely to the engine: no scaling, no tint, and no highlight
    // time recorded.
    if (transition == engine::Transition::SpriteSwap || transition == engine::Transition::Animation) {
        engine::Button::DoStateTransition(state, instant);
        return;
    }
    ScaleButtonInfo* info = ScaleInfo();
    if (!info) return;
    switch (state) {
        case engine::SelectionState::Normal:
            info->DoNormal();
            // Grey material and colour tint are alternatives; with the grey look on, the image's
            // colour is not tweened.
            if (info->IsActiveGrayScale())
                info->SetGrayScale(false);
            else
                StartColorTween2(colors.normalColor * colors.colorMultiplier, instant);
            break;
        case engine::SelectionState::Highlighted:
            // Recorded only for accepted highlights, so dropped ones do not prolong the gap.
            _lastChangeState = _curTime;
            info->DoScale();
            break;
        case engine::SelectionState::Pressed:
            info->DoScale();
            break;
        case engine::SelectionState::Selected:
            info->DoNormal();
            break;
        case engine::SelectionState::Disabled:
            info->DoNormal();
            if (info->IsActiveGrayScale())
                info->SetGrayScale(true);
            else
                StartColorTween2(colors.disabledColor * colors.colorMultiplier, instant);
            break;
    }
}

void ScaleButton::OnPointerClick(engine::PointerEventData& e) {
    if (!IsInteractable() || _isLocked) return;
    const float now = engine::Time::time();
    // With an expired time of 0.15, a click at 5.0 s blocks others until 5.15 s. Rejected clicks
    // return before the limit is moved.
    if (now < _nextTouchableTime) return;
    ScaleButtonInfo* info = ScaleInfo();
    _nextTouchableTime = now + (info ? info->ExpiredTime() : 0.0f);
    engine::Button::OnPointerClick(e);
}

/*
 * Holds a timed fill value with its label and moves it towards a target with a tween. Every change
 * goes through SetFill, which updates the value and the label before telling the listener.
 */
#include "shell/scenes/LoadingProgressBar.h"

#include <cmath>

#include "engine/tween/Tweens.h"

// For example, 0.125 gives "Loading 12%" and 0.375 gives "Loading 38%".
std::string LoadingProgressBar::LabelFor(float rate) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(rate) * 100.0);
    return "Loading " + std::to_string(static_cast<long long>(percent)) + "%";
}

bool LoadingProgressBar::Filling() const {
    return _tween && _tween->IsActive();
}

void LoadingProgressBar::SetFill(float value) {
    _currentFillAmount = value;
    _slider = value;
    _txtPercent = LabelFor(value);
    // Called last, so a listener that reads the fill and label gets the new ones.
    if (onFillChanged) onFillChanged();
}

void LoadingProgressBar::PlayProgress(float targetRate, float forceDuration) {
    _currentTweenToAmount = targetRate;
    // The fill never runs backwards here: at 0.3 on the way to 0.8, a call with 0.2 leaves the
    // running tween alone.
    if (targetRate <= _currentFillAmount) return;
    if (_tween) _tween->Kill();
    // Without a forced duration the time grows with the distance: from 0.25 to 0.75 takes half of
    // _fillDuration.
    const float duration =
        forceDuration > 0.0f ? forceDuration : std::fabs(targetRate - _currentFillAmount) * _fillDuration;
    engine::WeakRef<LoadingProgressBar> self(this);
    _tween = engine::Tweens::Value(_currentFillAmount, targetRate, duration, [self](float value) {
        if (self) self->SetFill(value);
    });
    _tween->SetTarget(this, this);
}

void LoadingProgressBar::ResetFill() {
    // Stopped before the fill is set to 0, or the old tween's next step would raise it again.
    if (_tween) _tween->Kill();
    _tween.reset();
    _currentTweenToAmount = 0.0f;
    SetFill(0.0f);
}

void LoadingProgressBar::OnDestroy() {
    if (_tween) _tween->Kill();
}

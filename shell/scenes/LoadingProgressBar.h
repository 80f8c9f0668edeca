#pragma once
// The loading overlay's bar: absolute targets played as timed linear fills that only move
// forward, with the label "Loading {0}%".
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class LoadingProgressBar : public engine::Component {
public:
    // The time a fill from empty to full takes when no duration is forced.
    float FillDuration() const { return _fillDuration; }
    void SetFillDuration(float seconds) { _fillDuration = seconds; }
    float FillValue() const { return _currentFillAmount; }
    float TweenToAmount() const { return _currentTweenToAmount; }
    float SliderValue() const { return _slider; }
    const std::string& Label() const { return _txtPercent; }
    bool Filling() const;

    // Fills towards `targetRate` over `forceDuration` seconds, or over the distance times the
    // fill duration when it is 0 or less; a target not above the fill shown is only recorded.
    void PlayProgress(float targetRate, float forceDuration);
    // Empties the bar (each time the overlay is shown, so no loading starts at the last one's end).
    void ResetFill();

    // "Loading {0}%" with the rate in whole percent, halves to the even neighbour.
    static std::string LabelFor(float rate);

    // Called after each change of the fill (the overlay redraws its bar).
    std::function<void()> onFillChanged;

protected:
    void OnDestroy() override;

private:
    void SetFill(float value);
    float _fillDuration = 2.0f;
    float _currentFillAmount = 0.0f;
    float _currentTweenToAmount = 0.0f;
    float _slider = 0.0f;
    std::string _txtPercent;
    engine::TweenPtr _tween;
};

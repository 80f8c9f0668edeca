#pragma once
// The base of the loading scene's transitions: the overlay handed over by the loading scene,
// the step-share progress model (each step owns a share of the bar) and absolute targets
// played as timed fills on the overlay's bar. Every call does nothing without an overlay.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class DialogLoading;

class Loading_Base : public engine::Component {
public:
    void AllocateStepPercent(const std::vector<float>& percents);
    void NextStep();
    void OnProgress(float stepProgress);
    void PlayProgress(float targetRate, float forceDuration);
    void HideLoadingDialog(float delay);
    void SimulationDelayTimeProgress(float beginValue, float endValue, float duration);

    // Stops the overlay's audio and hides it after `delay`; works after the transition is gone.
    static void HideOverlay(DialogLoading* overlay, float delay);

    int CurStep() const { return _curStep; }
    float TotalProgress() const { return _totalProgress; }
    const std::vector<float>& Shares() const { return _stepPercentAllocation; }
    const std::vector<float>& AccumulatedShares() const { return _stepAccumulatePercentAllocation; }
    DialogLoading* Overlay() const { return _dialogLoading.get(); }
    // The steps this transition has taken, in order (for the log and for checks).
    const std::vector<std::string>& StepsTaken() const { return _stepsTaken; }

protected:
    void Step(const std::string& name);
    void OnDestroy() override;
    engine::WeakRef<DialogLoading> _dialogLoading;
    std::vector<float> _stepPercentAllocation;
    std::vector<float> _stepAccumulatePercentAllocation;
    int _curStep = 0;
    float _totalProgress = 0.0f;
    std::vector<std::string> _stepsTaken;
    engine::TweenPtr _simulation;
};

/*
 * Turns the progress of single steps into one overall rate for the overlay, and holds the shared
 * ways to play, simulate and end a loading. AllocateStepPercent comes first, OnProgress reports
 * within the current step, and NextStep moves on to the next share.
 */
#include "shell/scenes/Loading_Base.h"

#include <exception>

#include "base/core/MyDebug.h"
#include "engine/tween/Tweens.h"
#include "shell/UIAudioManager.h"
#include "shell/scenes/DialogLoading.h"

// Stores shares as fractions beside their running sums: {60, 40} gives 0.6, 0.4 and 0.6, 1.0. The
// current step is not reset.
void Loading_Base::AllocateStepPercent(const std::vector<float>& percents) {
    _stepPercentAllocation.clear();
    _stepAccumulatePercentAllocation.clear();
    float sum = 0.0f;
    for (float percent : percents) {
        const float share = percent / 100.0f;
        sum += share;
        _stepPercentAllocation.push_back(share);
        _stepAccumulatePercentAllocation.push_back(sum);
    }
}

// Stays on the last step when there is no further one, so the index remains valid.
void Loading_Base::NextStep() {
    if (_curStep + 1 < static_cast<int>(_stepPercentAllocation.size())) ++_curStep;
}

// Adds the step's part to the sum of the steps before it: with shares 5, 5, 5 and so on, step 1 at
// 0.5 gives 0.05 + 0.05 * 0.5 = 0.075. The last step reports 1 at once.
void Loading_Base::OnProgress(float stepProgress) {
    if (!_dialogLoading || _stepPercentAllocation.empty()) return;
    const int last = static_cast<int>(_stepPercentAllocation.size()) - 1;
    float rate = 1.0f;
    if (_curStep < last)
        rate = _curStep == 0 ? _stepPercentAllocation[0] * stepProgress
                             : _stepAccumulatePercentAllocation[static_cast<size_t>(_curStep) - 1] +
                                   _stepPercentAllocation[static_cast<size_t>(_curStep)] * stepProgress;
    _totalProgress = rate;
    _dialogLoading->SetProcess(rate, false);
}

void Loading_Base::PlayProgress(float targetRate, float forceDuration) {
    if (_dialogLoading) _dialogLoading->PlayProgress(targetRate, forceDuration);
}

void Loading_Base::HideOverlay(DialogLoading* overlay, float delay) {
    if (!overlay) return;
    // An audio failure is logged and must not keep the overlay from being hidden.
    try {
        overlay->StopAudio(delay);
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
    // The end-of-loading sound as the overlay begins to fade out.
    overlay->DelayThenHide(delay, [] {
        if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayStopLoading();
    });
}

void Loading_Base::HideLoadingDialog(float delay) {
    HideOverlay(_dialogLoading.get(), delay);
}

void Loading_Base::SimulationDelayTimeProgress(float beginValue, float endValue, float duration) {
    // Only one simulation runs at a time; a second would also advance the step on completion.
    if (_simulation) _simulation->Kill();
    engine::WeakRef<Loading_Base> self(this);
    _simulation = engine::Tweens::Value(beginValue, endValue, duration, [self](float value) {
        if (self) self->OnProgress(value);
    });
    _simulation->SetTarget(this, this);
    _simulation->OnComplete([self] {
        if (self) self->NextStep();
    });
}

void Loading_Base::Step(const std::string& name) {
    _stepsTaken.push_back(name);
}

void Loading_Base::OnDestroy() {
    if (_simulation) _simulation->Kill();
}

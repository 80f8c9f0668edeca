#include "base/core/MySequenceAction.h"

void MySequenceAction::Start() {
    for (auto& step : _actions) {
        if (!step) continue;
        step->OnFail = [this] { OnStepFailed(); };
        step->OnFinished = [this] { Advance(); };
    }
    Advance();
}

void MySequenceAction::Advance() {
    if (OnEndUpdate) OnEndUpdate();
    ++_index;
    if (_index < Length()) {
        // A missing step, or one without work, stalls the chain where it stands.
        if (auto& step = _actions[static_cast<size_t>(_index)]; step && step->ActionRequest) step->ActionRequest(*step);
    } else if (OnFinished) {
        OnFinished();
    }
}

#pragma once
// A chain of steps that run one after another: each step starts when the previous one
// calls Finished(). A step that calls Fail() stops the chain. The sequence is single-use
// and must outlive its steps' callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/core/MyAction.h"

class MySequenceAction {
public:
    // Run each time the sequence moves on: before each step and before the end.
    std::function<void()> OnEndUpdate;
    // Run once after the last step finished.
    std::function<void()> OnFinished;

    void Add(std::shared_ptr<MyAction> step) { _actions.push_back(std::move(step)); }
    int32_t Length() const { return static_cast<int32_t>(_actions.size()); }
    void Start();

private:
    void Advance();
    void OnStepFailed() {}

    std::vector<std::shared_ptr<MyAction>> _actions;
    int32_t _index = -1;
};

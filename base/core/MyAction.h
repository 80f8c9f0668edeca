#pragma once
// One step of a MySequenceAction. Its work must end by calling Finished() or Fail().
#include <functional>

class MyAction {
public:
    std::function<void(MyAction&)> ActionRequest;
    std::function<void()> OnFinished;
    std::function<void()> OnFail;

    MyAction() = default;
    explicit MyAction(std::function<void(MyAction&)> request) : ActionRequest(std::move(request)) {}

    void DoRequest() {
        if (ActionRequest) ActionRequest(*this);
    }
    void Finished() {
        if (OnFinished) OnFinished();
    }
    void Fail() {
        if (OnFail) OnFail();
    }
};

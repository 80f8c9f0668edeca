#include "base/dialogs/DialogNoInternet.h"

#include <any>

#include "base/dialogs/NetworkCheck.h"
#include "base/dialogs/UIAudioHook.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"

void DialogNoInternet::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    actionRun_ = false;
    FadeIn(0.0f);
    StartWaitingForInternet();
}

void DialogNoInternet::StartWaitingForInternet() {
    // One test loop at a time: a second one would run the action a second time.
    if (waiting_.valid()) engine::StopRoutine(waiting_);
    waiting_ = {};
    if (gameObject()->activeInHierarchy()) waiting_ = engine::StartRoutine(this, WaitingFunction());
}

bool DialogNoInternet::IsWaiting() const {
    return engine::Routines::IsRunning(waiting_);
}

engine::Routine DialogNoInternet::WaitingFunction() {
    co_await engine::WaitForSeconds(FIRST_TEST_DELAY);
    for (;;) {
        if (NetworkCheck::IsOnline()) {
            FadeOutAndClose(CLOSE_FADE);
            RunActionOnce();
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::WaitForSeconds(TEST_INTERVAL);
    }
}

void DialogNoInternet::OnTouchedGotIt() {
    StopAllRoutines();
    waiting_ = {};
    UIAudioHook::PlayClick();
    FadeOutAndClose(CLOSE_FADE);
    RunActionOnce();
}

void DialogNoInternet::RunActionOnce() {
    // The connection can come back during the closing fade while the player taps the button;
    // the caller asked for one answer per show.
    if (actionRun_) return;
    actionRun_ = true;
    auto action = _data.onInternetAvailableOrTouchGotIt;
    if (action) action();
}

void DialogNoInternet::OnKeyBack() {
    OnTouchedGotIt();
}

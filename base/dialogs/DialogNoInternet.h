#pragma once
// Tells the player that the device is offline, and tests the connection every 0.5 s (after
// 1 s) until it is back. The dialog closes when the connection returns or when the player
// dismisses it; either way its action runs once per show.
#include <functional>
#include <utility>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Routine.h"

class DialogNoInternet : public FadeDialog {
public:
    // The back key does as GOT IT.
    void OnKeyBack() override;
    struct Data {
        std::function<void()> onInternetAvailableOrTouchGotIt;  // may be empty
        Data() = default;
        explicit Data(std::function<void()> action) : onInternetAvailableOrTouchGotIt(std::move(action)) {}
    };

    static constexpr float FIRST_TEST_DELAY = 1.0f;
    static constexpr float TEST_INTERVAL = 0.5f;
    static constexpr float CLOSE_FADE = 0.15f;

    void Shown() override;
    void StartWaitingForInternet();
    engine::Routine WaitingFunction();
    // The dismiss button.
    void OnTouchedGotIt();

    bool IsWaiting() const;

private:
    void RunActionOnce();
    Data _data;
    engine::RoutineHandle waiting_;
    bool actionRun_ = false;
};

#pragma once
// Tracking authorisation. This platform asks for none: the check answers at once.
#include <functional>

#include "engine/core/ResetRegistrar.h"

class ATTrackingStatusHelper {
public:
    // Stores the action and calls it at once.
    static void CheckingAuthorizationTrackingStatus(std::function<void()> callback);
    // Calls the stored action.
    static void OnAuthorizationTrackingReceived(int status);
    static void OnSentTrackingAuthorizationRequest() {}
    // Logs that the tracking dialog exists only on iPhones.
    static void RequestAuthorizationTracking();

private:
    static inline std::function<void()> _callback;
    // A fresh game after Engine::Reset waits for no answer.
    static inline const engine::ResetToInitial kResetStatics{_callback};
};

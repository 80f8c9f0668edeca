/*
 * Answers the tracking check by running the caller's action immediately, and keeps that action so
 * a later status report, whatever its value, runs it again.
 */
#include "services/analytics/ATTrackingStatusHelper.h"

#include "base/core/MyDebug.h"

void ATTrackingStatusHelper::CheckingAuthorizationTrackingStatus(std::function<void()> callback) {
    _callback = std::move(callback);
    if (_callback) _callback();
}

void ATTrackingStatusHelper::OnAuthorizationTrackingReceived(int) {
    if (_callback) _callback();
}

void ATTrackingStatusHelper::RequestAuthorizationTracking() {
    MyDebug::LogWarning("The tracking authorisation dialog exists only on iOS");
}

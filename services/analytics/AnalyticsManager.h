#pragma once
// Starts the two outside services that receive the game's telemetry (install attribution and
// app analytics), counts app sessions, sends the start-of-run events, and is the one sink of
// every analytics event of the catalogue (AnalyticFunc).
//
// The analytics service is ready once its dependency check answers "available". A check that
// has not answered after DEPENDENCY_CHECK_TIMEOUT seconds (frame clock) ends the start
// without analytics: the completion action runs so that start-up goes on, and events stay
// dropped until a later answer makes the service ready. The start events go out once per
// run, on the first start that completes; a completion action runs once.
#include <functional>
#include <string>

#include "base/core/SingletonMono.h"
#include "engine/platform/AnalyticsService.h"
#include "services/analytics/AnalyticParams.h"

class AnalyticsManager : public SingletonMono<AnalyticsManager> {
public:
    static constexpr float DEPENDENCY_CHECK_TIMEOUT = 5.0f;

    // Stores the action (replacing an earlier one that has not run) and starts both services.
    void Init(std::function<void()> onInitializedCallback);
    // Hands one event to the analytics service; true when it was handed over. Dropped (false)
    // before the service is ready, in the desktop editor, or when a parameter has no value.
    bool LogEvent(const std::string& eventName, const AnalyticParams* param = nullptr);
    bool AnalyticsInitialized() const { return _analyticsInitialized; }
    bool AttributionInitialized() const { return _attributionInitialized; }

    // The stored session counter "SESSION_ID", raised once per run.
    static int sessionID();
    // The platform reports some internet reachability.
    static bool isOnline();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Initialize();
    void OnCheckAnalyticsFinished(engine::DependencyStatus status);
    void OnCheckTimedOut();
    void InitializeAnalytics();
    void OnInitializedAllServices();
    void RunCompletion();

    engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool _analyticsInitialized = false;
    bool _attributionInitialized = false;
    bool _checkPending = false;
    bool _startEventsSent = false;
    std::function<void()> _OnInitializedCallback;
};

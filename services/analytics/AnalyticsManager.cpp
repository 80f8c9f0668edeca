/*
 * Starts attribution and analytics, then passes catalogue events on as JSON text values. Init
 * stores the completion action; Initialize starts attribution and asks for the analytics
 * dependency check. An available answer leads through InitializeAnalytics to
 * OnInitializedAllServices, which sends the start events and ends in RunCompletion; a timeout goes
 * straight to RunCompletion. The flags _checkPending, _analyticsInitialized and _startEventsSent
 * let Init be called again without a second parallel check or a second set of start events.
 */
#include "services/analytics/AnalyticsManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/core/SystemHelper.h"
#include "base/settings/GameSettings.h"
#include "base/time/LocalTime.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/platform/Services.h"
#include "engine/storage/StoredSettings.h"
#include "services/analytics/AnalyticFunc.h"

namespace {

constexpr const char* kSessionKey = "SESSION_ID";
constexpr const char* kFirstOpenKey = "isFirstOpen";
constexpr const char* kAfterLoginKey = "isAfterLogin";
constexpr const char* kCheckTimeoutKey = "analytics-dependency-check";

// The text form of a value; false for a value that is missing.
bool ValueText(const AnalyticValue& value, std::string& out) {
    // One overload per alternative of AnalyticValue, so a new alternative without an overload
    // fails to compile. An empty string still counts as a value; only monostate gives false.
    struct Visitor {
        std::string& out;
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return out = b ? "True" : "False", true; }
        bool operator()(int64_t i) const { return out = std::to_string(i), true; }
        // to_chars ignores the locale and writes the shortest text that reads back to the same
        // double: 0.1 gives "0.1", never "0,1".
        bool operator()(double d) const {
            char buffer[64];
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
            out.assign(buffer, ec == std::errc() ? ptr : buffer);
            return true;
        }
        bool operator()(const std::string& s) const { return out = s, true; }
    };
    return std::visit(Visitor{out}, value);
}

std::string StatusName(engine::DependencyStatus status) {
    switch (status) {
        case engine::DependencyStatus::Available:
            return "Available";
        case engine::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case engine::DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        default:
            return "UnavailableOther";
    }
}

}  // namespace

// The counter is read with default 0 and raised here, so the first run stores 1 and sessionID()
// reads the current run's number from then on.
void AnalyticsManager::Awake() {
    if (transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::StoredSettings::SetInt(kSessionKey, engine::StoredSettings::GetInt(kSessionKey, 0) + 1);
}

void AnalyticsManager::OnApplicationPause(bool) {}

int AnalyticsManager::sessionID() {
    return engine::StoredSettings::GetInt(kSessionKey, 0);
}

bool AnalyticsManager::isOnline() {
    return SystemHelper::IsOnline();
}

void AnalyticsManager::Init(std::function<void()> onInitializedCallback) {
    _OnInitializedCallback = std::move(onInitializedCallback);
    Initialize();
}

void AnalyticsManager::Initialize() {
    // Attribution has its own try block, so a failure in it is logged and the analytics start
    // below still runs. The flag is set last and stays false if any of these calls throws.
    try {
        auto& attribution = engine::Services::Attribution();
        attribution.SetDebug(GameSettings::AttributionIsDebug());
        attribution.Init(GameSettings::AttributionDevKey(), GameSettings::AttributionAppID());
        attribution.StartAdRevenue();
        attribution.Start();
        MyDebug::LogInfo("<color=#00FFFF>Attribution service " + attribution.SdkVersion() + " started, device " +
                         attribution.DeviceId() + "</color>");
        _attributionInitialized = true;
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }

    if (_analyticsInitialized) {
        // Already ready: this start completes at once.
        OnInitializedAllServices();
        return;
    }
    if (_checkPending) return;  // the answer of the running check completes this start too
    // The flag and the timer are set before the check is requested, because an answer delivered
    // inside that call clears both. Set afterwards, they would mark a finished check as still
    // running.
    _checkPending = true;
    // The timer and the service may call back after this object is destroyed; the weak reference
    // turns such a call into nothing.
    engine::WeakRef<AnalyticsManager> self(this);
    engine::Timers::Set(
        this, DEPENDENCY_CHECK_TIMEOUT, this, kCheckTimeoutKey,
        [self] {
            if (self) self->OnCheckTimedOut();
        },
        engine::TimerClock::Unscaled);
    try {
        engine::Services::Analytics().CheckAndFixDependencies([self](engine::DependencyStatus status) {
            if (self) self->OnCheckAnalyticsFinished(status);
        });
    } catch (const std::exception& e) {
        // After a throw the pending flag and the timer stay in place, so the timeout still
        // completes the start.
        MyDebug::Exception(e);
    }
}

void AnalyticsManager::OnCheckTimedOut() {
    // An answer that came first has already cleared the flag, and the completion must not run from
    // here as well.
    if (!_checkPending) return;
    MyDebug::LogError("AnalyticsManager: the analytics dependency check did not answer; going on without analytics");
    RunCompletion();
}

// Does not look at _checkPending, so an answer that comes after the timeout still makes the
// service ready and sends the start events. The completion action has been used up by then and
// does not run again.
void AnalyticsManager::OnCheckAnalyticsFinished(engine::DependencyStatus status) {
    _checkPending = false;
    engine::Timers::Cancel(this, kCheckTimeoutKey);
    _dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        MyDebug::Error2("Could not resolve all analytics dependencies: " + StatusName(status));
        return;
    }
    InitializeAnalytics();
}

void AnalyticsManager::InitializeAnalytics() {
    auto& analytics = engine::Services::Analytics();
    MyDebug::LogInfo("Enabling data collection.");
    try {
        // A failure to enable collection is only logged; the rest of the set-up goes on.
        analytics.SetCollectionEnabled(true);
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
    MyDebug::LogInfo("Set user properties.");
    // In seconds: 30 * 60 = 1800, half an hour.
    analytics.SetSessionTimeout(30.0f * 60.0f);
    // Must be set before the start events go out, since LogEvent drops everything while it is
    // false.
    _analyticsInitialized = true;
    OnInitializedAllServices();
}

void AnalyticsManager::OnInitializedAllServices() {
    if (!_startEventsSent) {
        _startEventsSent = true;
        const AnalyticParams connection = {{"connection", std::string(isOnline() ? "online" : "offline")}};
        LogEvent("app_start", &connection);
        // A missing key reads as 1, so a fresh install counts as a first open.
        if (engine::StoredSettings::GetInt(kFirstOpenKey, 1) == 1) {
            const AnalyticParams version = {{"version", GameSettings::GetConfigSettings().appVersion}};
            // The key is cleared only after the event was handed over. If it was dropped, as in
            // the editor, the next run tries again.
            if (LogEvent("fn_app_start", &version)) {
                engine::StoredSettings::SetInt(kFirstOpenKey, 0);
                engine::StoredSettings::SetInt(kAfterLoginKey, LocalTime::CurrentShiftSeconds());
            }
        }
        AnalyticFunc::op_open();
        AnalyticFunc::op_before_splash_screen();
        AnalyticFunc::FN_BeforePlayerModel("fn_before_splash_screen");
        const int afterLogin = engine::StoredSettings::GetInt(kAfterLoginKey, -1);
        // -1 means that nothing is waiting. The stored time is a shifted one, so SHIFT_TIME is
        // added back before it is compared with the current seconds. The key is reset before the
        // event, which is therefore tried only once per install.
        if (afterLogin != -1 &&
            LocalTime::FindDiffDays(int64_t(afterLogin) + UtcTime::SHIFT_TIME, LocalTime::CurrentSeconds()) > 0) {
            engine::StoredSettings::SetInt(kAfterLoginKey, -1);
            AnalyticFunc::op_af_login_1();
        }
    }
    RunCompletion();
}

void AnalyticsManager::RunCompletion() {
    _checkPending = false;
    engine::Timers::Cancel(this, kCheckTimeoutKey);
    // The action is moved out and the member emptied before the call, so an action that calls Init
    // again can store a new one without having it wiped on return.
    auto action = std::move(_OnInitializedCallback);
    _OnInitializedCallback = nullptr;
    if (action) action();
}

bool AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticParams* param) {
    if (!_analyticsInitialized || SystemHelper::IsEditor()) return false;
    nlohmann::json parameters = nlohmann::json::object();
    if (param) {
        for (const auto& [name, value] : *param) {
            std::string text;
            // Parameters are checked while the object is built, so one missing value drops the
            // event before the service sees any of it.
            if (!ValueText(value, text)) {
                MyDebug::Error2("Analytics service is missing: the parameter " + name + " of " + eventName +
                                " has no value");
                return false;
            }
            // If a name occurs twice, the later value replaces the earlier one.
            parameters[name] = text;
        }
    }
    try {
        engine::Services::Analytics().LogEvent(eventName, parameters);
    } catch (const std::exception& e) {
        MyDebug::Error2(std::string("Analytics service is missing: ") + e.what());
        return false;
    }
    return true;
}

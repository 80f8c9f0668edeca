/*
 * Records analytics events in memory and in a file once the dependency check has answered
 * Available. Events pass through the readiness and collection checks before they reach Append(),
 * which writes one line per record.
 */
#include "engine/platform/LocalAnalytics.h"

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ServiceClock.h"
#include "engine/storage/Storage.h"

namespace engine {

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = answer;
    ServiceClock::After(answerDelay, alive_, [this, status, done = std::move(done)] {
        // Set before the callback, so the callback can already log events. A later check with
        // another answer turns logging off again.
        ready_ = status == DependencyStatus::Available;
        if (done) done(status);
    });
}

void LocalAnalytics::LogEvent(const std::string& name, const nlohmann::json& parameters) {
    if (!ready_ || !collecting_) return;
    // Anything that is not a JSON object, null included, is recorded as an empty object.
    nlohmann::json params = parameters.is_object() ? parameters : nlohmann::json::object();
    events_.push_back({name, params});
    Append({{"time", Time::realtimeSinceStartupAsDouble()}, {"event", name}, {"parameters", params}});
}

// The value is kept in memory even before the service is ready, but reaches the file only
// afterwards. The collection switch is not consulted here.
void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
    if (ready_) Append({{"time", Time::realtimeSinceStartupAsDouble()}, {"userProperty", name}, {"value", value}});
}

void LocalAnalytics::Append(const nlohmann::json& line) const {
    std::ofstream out(Storage::WritableFolder() / FileName(), std::ios::app);
    // Event text comes from game data; replace bad UTF-8 rather than throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Log::Warning("Analytics could not append to its file");
}

}  // namespace engine

#pragma once
// The app analytics service: a dependency check that makes it ready, events with
// parameters, user properties. Answers arrive on the main thread.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

enum class DependencyStatus { Available = 0, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual bool IsReady() const = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeout(float seconds) = 0;
    // `parameters` is a JSON object of name -> string, integer or floating-point number.
    virtual void LogEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object()) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace engine

#pragma once
// The local analytics stand-in: ready once its dependency check answers Available (after
// `answerDelay` on the frame clock); every event is kept in memory and appended as one JSON
// line to analytics.jsonl in the writable folder. Events before it is ready, or while
// collection is off, are dropped like the real service drops them.
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class LocalAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        nlohmann::json parameters;
    };

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    bool IsReady() const override { return ready_; }
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void SetSessionTimeout(float seconds) override { sessionTimeout_ = seconds; }
    void LogEvent(const std::string& name, const nlohmann::json& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // What the dependency check answers, and after how long.
    DependencyStatus answer = DependencyStatus::Available;
    float answerDelay = 0.1f;

    const std::vector<Event>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
    float sessionTimeout() const { return sessionTimeout_; }
    bool collecting() const { return collecting_; }
    static const char* FileName() { return "analytics.jsonl"; }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    void Append(const nlohmann::json& line) const;
    bool ready_ = false;
    bool collecting_ = true;
    float sessionTimeout_ = 1800.0f;
    std::vector<Event> events_;
    std::map<std::string, std::string> userProperties_;
};

}  // namespace engine

#pragma once
// The local attribution stand-in: keeps every event and revenue report in memory and
// appends them as JSON lines to attribution.jsonl in the writable folder. Reports before
// Start are dropped. The developer key is never written anywhere.
#include <vector>

#include "engine/platform/AttributionService.h"

namespace engine {

class LocalAttribution : public AttributionService {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
    };

    void SetDebug(bool debug) override { debug_ = debug; }
    void Init(const std::string& devKey, const std::string& appId) override;
    void StartAdRevenue() override { adRevenueStarted_ = true; }
    void Start() override;
    bool IsStarted() const override { return started_; }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    std::string DeviceId() const override;
    std::string SdkVersion() const override { return "local-1.0"; }

    const std::vector<Event>& events() const { return events_; }
    const std::vector<AdRevenue>& revenues() const { return revenues_; }
    bool debug() const { return debug_; }
    const std::string& appId() const { return appId_; }
    static const char* FileName() { return "attribution.jsonl"; }

private:
    bool debug_ = false, initialized_ = false, started_ = false, adRevenueStarted_ = false;
    std::string appId_;
    std::vector<Event> events_;
    std::vector<AdRevenue> revenues_;
};

}  // namespace engine

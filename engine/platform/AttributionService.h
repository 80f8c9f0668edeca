#pragma once
// The install-attribution service: start-up with its keys, events, ad-revenue reports and
// the device id it tracks installs by.
#include <map>
#include <string>

namespace engine {

struct AdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency = "USD";
    std::map<std::string, std::string> additionalParameters;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void SetDebug(bool debug) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartAdRevenue() = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual std::string DeviceId() const = 0;
    virtual std::string SdkVersion() const = 0;
};

}  // namespace engine

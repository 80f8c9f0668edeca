/*
 * Records attribution events and ad revenue in memory and in a file, behind a chain of switches:
 * Init with a key, then Start, then for revenue also StartAdRevenue.
 */
#include "engine/platform/LocalAttribution.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

// Reopens the file for each record and replaces invalid UTF-8, which dump() would otherwise answer
// with an exception.
void Append(const nlohmann::json& line) {
    std::ofstream out(Storage::WritableFolder() / LocalAttribution::FileName(), std::ios::app);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

void LocalAttribution::Init(const std::string& devKey, const std::string& appId) {
    initialized_ = !devKey.empty();
    appId_ = appId;
    if (!initialized_) Log::Warning("Attribution: no developer key; events will not be tracked");
}

void LocalAttribution::Start() {
    // A call before a successful Init has no lasting effect, so Start has to be called again after
    // it.
    if (!initialized_) return;
    started_ = true;
}

void LocalAttribution::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    if (!started_) return;
    events_.push_back({name, values});
    Append({{"event", name}, {"values", values}});
}

void LocalAttribution::LogAdRevenue(const AdRevenue& r) {
    // StartAdRevenue may come before or after Start, but both are needed; until then reports are
    // dropped, not queued.
    if (!started_ || !adRevenueStarted_) return;
    revenues_.push_back(r);
    Append({{"adRevenue", r.revenue},
            {"currency", r.currency},
            {"monetizationNetwork", r.monetizationNetwork},
            {"mediationNetwork", r.mediationNetwork},
            {"additional", r.additionalParameters}});
}

std::string LocalAttribution::DeviceId() const {
    return Device::deviceUniqueIdentifier();
}

}  // namespace engine

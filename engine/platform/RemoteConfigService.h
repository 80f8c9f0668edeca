#pragma once
// Remote configuration: fetch (served from a cache younger than the expiry), activate,
// values by key, and the last fetch's status and time. Answers arrive on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"

namespace engine {

#define TOLVA_FETCH_STATUS_VALUES(X) X(NoFetchYet) X(Pending) X(Success) X(Failure)
enum class FetchStatus { TOLVA_FETCH_STATUS_VALUES(TOLVA_ENUM_VALUE) };

struct ConfigValue {
    enum class Source { Static = 0, Default, Remote };
    std::string text;  // the value as text; JSON values are their JSON text
    Source source = Source::Static;
    bool HasValue() const { return source != Source::Static; }
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    // done(true) when the fetch completed (successfully or not: see LastFetchStatus).
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done) = 0;
    // Makes the last fetched values the active ones; done(true) when anything changed.
    virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Unix seconds of the last successful fetch; 0 when none.
    virtual int64_t LastFetchTime() const = 0;
};

std::string FetchStatusName(FetchStatus status);

}  // namespace engine

TOLVA_ENUM_TABLE(engine::FetchStatus, TOLVA_FETCH_STATUS_VALUES)

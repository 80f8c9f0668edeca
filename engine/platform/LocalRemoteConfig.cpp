/*
 * Takes configuration values from a young enough cache file, an HTTP address or a local file, and
 * holds them in two stages. FetchAsync picks the source and passes the result through ServiceClock
 * to Finish, which keeps it as the fetched values and sets the status. Readers see no change until
 * ActivateAsync copies the fetched values over the active ones, which GetValue searches before the
 * defaults.
 */
#include "engine/platform/LocalRemoteConfig.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ServiceClock.h"
#include "engine/storage/Storage.h"

namespace engine {

std::string FetchStatusName(FetchStatus status) {
    return std::string(EnumNameOr(status, "Unknown"));
}

namespace {

// Parses without exceptions: bad JSON, empty text or a root that is not an object gives nullopt,
// while {} gives an empty map and counts as a success. {"a":"x","b":5} becomes the texts x and 5.
std::optional<std::map<std::string, std::string>> ValuesFromJson(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (auto& [key, value] : j.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

int64_t WallNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void LocalRemoteConfig::SetSourceFile(std::filesystem::path file) {
    file_ = std::move(file);
    url_.clear();
}

void LocalRemoteConfig::SetSourceUrl(std::string url) {
    url_ = std::move(url);
    file_.clear();
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(bool)> done) {
    int64_t t = now ? now() : WallNow();
    status_ = FetchStatus::Pending;

    // A young enough cache answers without going to the source.
    std::filesystem::path cacheFile = Storage::WritableFolder() / CacheFileName();
    {
        std::ifstream in(cacheFile);
        std::stringstream ss;
        ss << in.rdbuf();
        nlohmann::json cache = nlohmann::json::parse(ss.str(), nullptr, false);
        if (!cache.is_discarded() && cache.is_object() && cache.contains("fetchTime") &&
            cache["fetchTime"].is_number_integer() && cache.contains("values") && cache["values"].is_object()) {
            int64_t fetchTime = cache["fetchTime"].get<int64_t>();
            // With an expiry of 3600 and a fetch at 1000, the cache answers up to t = 4599 and the
            // source is asked from 4600. An expiry of 0 goes to the source. A fetch time ahead of
            // the clock is not used.
            if (t - fetchTime < cacheExpirationSeconds && fetchTime <= t) {
                auto values = ValuesFromJson(cache["values"].dump());
                if (values) {
                    lastFetchTime_ = fetchTime;
                    ServiceClock::After(answerDelay, alive_, [this, v = std::move(*values), done]() mutable {
                        Finish(true, std::move(v), done);
                    });
                    return;
                }
            }
        }
    }

    // Captures t, the time the fetch began, so the cache ages from the request and not from the
    // arrival of the response.
    auto store = [this, t, cacheFile](const std::map<std::string, std::string>& values) {
        nlohmann::json cache = {{"fetchTime", t}, {"values", values}};
        std::ofstream out(cacheFile, std::ios::trunc);
        out << cache.dump();
        lastFetchTime_ = t;
    };

    if (!url_.empty()) {
        HttpRequest r;
        r.url = url_;
        r.timeoutSeconds = 10.0f;
        r.maxBodyBytes = 1 << 20;
        // The response can arrive after this object is gone, so the weak pointer is checked before
        // any member is touched.
        r.onCompleted = [this, w = std::weak_ptr<void>(alive_), store, done](const HttpOperation& op) {
            if (w.expired()) return;
            std::optional<std::map<std::string, std::string>> values;
            if (op.succeeded()) values = ValuesFromJson(op.body());
            if (!values) {
                Log::Warning("Remote config fetch failed: " + (op.succeeded() ? "not a JSON object" : op.error()));
                ServiceClock::After(0, alive_, [this, done] { Finish(false, {}, done); });
                return;
            }
            store(*values);
            ServiceClock::After(0, alive_,
                                [this, v = std::move(*values), done]() mutable { Finish(true, std::move(v), done); });
        };
        HttpClient::Send(std::move(r));
        return;
    }

    std::optional<std::map<std::string, std::string>> values;
    if (!file_.empty()) {
        std::ifstream in(file_);
        std::stringstream ss;
        ss << in.rdbuf();
        // A file that can't be opened leaves the stream failed and values empty, which leads to
        // the failure answer below.
        if (in) values = ValuesFromJson(ss.str());
    }
    if (!values) {
        Log::Warning("Remote config fetch failed: no readable JSON object at '" + file_.string() + "'");
        ServiceClock::After(answerDelay, alive_, [this, done] { Finish(false, {}, done); });
        return;
    }
    store(*values);
    ServiceClock::After(answerDelay, alive_,
                        [this, v = std::move(*values), done]() mutable { Finish(true, std::move(v), done); });
}

// A failure keeps the earlier fetched values, so a later activation can still apply them. The
// status is set before done runs, because done gets true either way and the callback must read the
// outcome from it.
void LocalRemoteConfig::Finish(bool ok, std::map<std::string, std::string> values, std::function<void(bool)> done) {
    status_ = ok ? FetchStatus::Success : FetchStatus::Failure;
    if (ok) {
        fetched_ = std::move(values);
        hasFetched_ = true;
    }
    if (done) done(true);
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    // Compared before the copy, since the maps are equal afterwards. The values are active when
    // this call returns; only the answer waits, and it captures no member, so it needs no owner.
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    ServiceClock::After(0, [changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ConfigValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ConfigValue::Source::Default};
    return {};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    // The map merges keys present in both sets and yields them sorted.
    std::map<std::string, bool> all;
    for (auto& [k, v] : defaults_) all[k] = true;
    for (auto& [k, v] : active_) all[k] = true;
    std::vector<std::string> keys;
    for (auto& [k, v] : all) keys.push_back(k);
    return keys;
}

}  // namespace engine

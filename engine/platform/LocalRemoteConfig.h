#pragma once
// The local remote configuration: values from a JSON object in a file or at an HTTP
// address (the development server). A fetch younger than the expiry is served from the
// cache file remote-config-cache.json in the writable folder. String values are taken as
// they are, other JSON values as their JSON text.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/RemoteConfigService.h"

namespace engine {

class LocalRemoteConfig : public RemoteConfigService {
public:
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done) override;
    void ActivateAsync(std::function<void(bool changed)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    FetchStatus LastFetchStatus() const override { return status_; }
    int64_t LastFetchTime() const override { return lastFetchTime_; }

    void SetSourceFile(std::filesystem::path file);
    void SetSourceUrl(std::string url);
    // Wall-clock Unix seconds, replaceable for tests of the cache expiry.
    std::function<int64_t()> now;
    float answerDelay = 0.05f;
    static const char* CacheFileName() { return "remote-config-cache.json"; }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    void Finish(bool ok, std::map<std::string, std::string> values, std::function<void(bool)> done);
    std::filesystem::path file_;
    std::string url_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool hasFetched_ = false;
    FetchStatus status_ = FetchStatus::NoFetchYet;
    int64_t lastFetchTime_ = 0;
};

}  // namespace engine

/*
 * Drives one fetch of the remote configuration through fetch, status check and activation, then
 * passes the values on. The controller is initialised first and the registered callbacks follow in
 * the order they were added. Both asynchronous steps hold a weak reference to _alive, which
 * OnDestroy resets, so a late answer does not touch a destroyed component.
 */
#include "content/providers/RemoteConfigManager.h"

#include "base/core/MyDebug.h"
#include "content/providers/QX_RC_Controller.h"
#include "engine/platform/Services.h"

namespace {
// 12 * 3600 = 43200 seconds, twelve hours.
constexpr double kCacheExpirationSeconds = 12 * 3600;
}

void RemoteConfigManager::OnDestroy() {
    _alive.reset();
}

// The entry stays in the list after it has run. One added after activation has gone through the
// list waits for another successful fetch.
void RemoteConfigManager::AddOnCompleted(std::string key,
                                         std::function<void(const std::string&, const std::string&)> callback) {
    _responseCallbackList.push_back({std::move(key), std::move(callback)});
}

void RemoteConfigManager::FetchDataAsync() {
    std::weak_ptr<bool> alive = _alive;
    engine::Services::RemoteConfig().FetchAsync(kCacheExpirationSeconds, [this, alive](bool completed) {
        if (!alive.expired()) FetchComplete(completed);
    });
}

void RemoteConfigManager::FetchComplete(bool completed) {
    auto& service = engine::Services::RemoteConfig();
    if (!completed) {
        MyDebug::LogError("Retrieval hasn't finished.");
        return;
    }
    if (service.LastFetchStatus() != engine::FetchStatus::Success) {
        MyDebug::LogError(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                          engine::FetchStatusName(service.LastFetchStatus()));
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    service.ActivateAsync([this, alive](bool) {
        if (alive.expired()) return;
        auto& config = engine::Services::RemoteConfig();
        MyDebug::LogInfo("Remote data loaded and ready for use. Last fetch time " +
                         std::to_string(config.LastFetchTime()) + ".");
        // Set before the controller and the callbacks run, so code they call already sees
        // Fetched() as true.
        _fetched = true;
        if (_rcController) _rcController->InitializeAfterRemoteConfig(config);
        for (const auto& request : _responseCallbackList) {
            if (request.callback) request.callback(request.key, config.GetValue(request.key).text);
        }
    });
}

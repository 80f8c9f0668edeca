#pragma once
// Fetches and activates the remote configuration values once per run through the remote
// configuration service, hands them to the controller and tells the start-up flow that the
// values are in (Fetched).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class QX_RC_Controller;

class RemoteConfigManager : public engine::Component {
public:
    struct DataRequest {
        std::string key;
        std::function<void(const std::string& key, const std::string& value)> callback;
    };

    QX_RC_Controller* _rcController = nullptr;

    void FetchDataAsync();
    bool Fetched() const { return _fetched; }
    void AddOnCompleted(std::string key, std::function<void(const std::string&, const std::string&)> callback);

protected:
    void OnDestroy() override;

private:
    void FetchComplete(bool completed);
    std::vector<DataRequest> _responseCallbackList;
    bool _fetched = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

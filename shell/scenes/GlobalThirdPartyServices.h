#pragma once
// Publishes the remote-configuration manager and controller for the scenes after the splash.
// The two live on an object kept across scene loads, so the references stay good after the
// splash scene is gone, with the remote song list beside them. The remote values are fetched
// from the backend's /remote-config.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RemoteConfigManager;
class QX_RC_Controller;

class GlobalThirdPartyServices : public engine::Component {
public:
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<RemoteConfigManager> remoteConfigManager;
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<QX_RC_Controller> customController;

    static constexpr const char* REMOTE_CONFIG_PATH = "remote-config";

    // The remote-configuration manager, made (kept across loads) on first use; it also points
    // the remote configuration service at the backend the settings name.
    static RemoteConfigManager* EnsureRemoteConfigManager();
    static std::string RemoteConfigUrl();

protected:
    void Start() override;
};

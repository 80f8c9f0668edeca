#pragma once
// Publishes the remote-configuration manager and controller for the scenes after the splash.
// The two live on an object kept across scene loads, so the references stay good after the
// splash scene is gone.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RemoteConfigManager;
class QX_RC_Controller;

class GlobalThirdPartyServices : public engine::Component {
public:
    static inline engine::WeakRef<RemoteConfigManager> remoteConfigManager;
    static inline engine::WeakRef<QX_RC_Controller> customController;

    // The remote-configuration manager, made (kept across loads) on first use.
    static RemoteConfigManager* EnsureRemoteConfigManager();

protected:
    void Start() override;
};

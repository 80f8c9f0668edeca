#include "shell/scenes/GlobalThirdPartyServices.h"

#include "content/services/QX_RC_Controller.h"
#include "content/services/RemoteConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

RemoteConfigManager* GlobalThirdPartyServices::EnsureRemoteConfigManager() {
    if (!remoteConfigManager) {
        auto* object = engine::GameObject::Create("RemoteConfig");
        engine::SceneManager::DontDestroyOnLoad(object);
        remoteConfigManager = object->AddComponent<RemoteConfigManager>();
        customController = QX_RC_Controller::Instance();
        if (remoteConfigManager) remoteConfigManager->_rcController = customController.get();
    }
    return remoteConfigManager.get();
}

void GlobalThirdPartyServices::Start() {
    EnsureRemoteConfigManager();
}

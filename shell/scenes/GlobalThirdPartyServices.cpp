/*
 * Creates the remote-configuration objects once, links them to each other and points the local
 * configuration service at the backend. Start does this for the scene, and other code can call
 * EnsureRemoteConfigManager earlier, since whichever call comes first does the building. The
 * results are shared through static weak handles.
 */
#include "shell/scenes/GlobalThirdPartyServices.h"

#include "base/settings/GameSettings.h"
#include "content/providers/QX_RC_Controller.h"
#include "content/providers/RC_SongList.h"
#include "content/providers/RemoteConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/Services.h"

std::string GlobalThirdPartyServices::RemoteConfigUrl() {
    // The parts are joined as they are: the path has no leading slash, so the endpoint has to end
    // with one.
    return GameSettings::GetWebApiSettings().WebRequestEndpoint() + REMOTE_CONFIG_PATH;
}

RemoteConfigManager* GlobalThirdPartyServices::EnsureRemoteConfigManager() {
    // The handle is also empty after its object has been destroyed, so the next call builds a new
    // set.
    if (!remoteConfigManager) {
        auto* object = engine::GameObject::Create("RemoteConfig");
        engine::SceneManager::DontDestroyOnLoad(object);
        remoteConfigManager = object->AddComponent<RemoteConfigManager>();
        customController = QX_RC_Controller::Instance();
        if (remoteConfigManager) remoteConfigManager->_rcController = customController.get();
        // The remote song list, cached in the writable folder, lives beside the manager.
        if (QX_RC_Controller* controller = customController.get()) {
            // Made a child of the kept object, so it survives scene loads together with the
            // manager.
            engine::GameObject* songList = engine::GameObject::Create("RemoteSongList", object->transform());
            controller->songList = songList->AddComponent<RC_SongList>();
            controller->manager = remoteConfigManager.get();
        }
    }
    // This build's remote values come from its own backend.
    if (auto* local = dynamic_cast<engine::LocalRemoteConfig*>(&engine::Services::RemoteConfig())) {
        // Runs on every call, not just the first, so a changed endpoint reaches the service. Any
        // other kind of service is left alone.
        local->SetSourceUrl(RemoteConfigUrl());
    }
    return remoteConfigManager.get();
}

void GlobalThirdPartyServices::Start() {
    EnsureRemoteConfigManager();
}

#include "shell/scenes/ShellApp.h"

#include "base/core/TaskManager.h"
#include "content/ContentSettings.h"
#include "content/services/MyConfigManager.h"
#include "content/services/SongCoverManager2.h"
#include "content/services/SongMp3Manager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "shell/ContentBridge.h"
#include "shell/PlayerMe.h"
#include "shell/ShellStartup.h"
#include "shell/cloud/RV_Logout.h"
#include "shell/scenes/LoadingType.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"

void ShellApp::UseResources(const std::string& resourcesDir, const std::string& generatedDir) {
    engine::Resources::SetFolders({resourcesDir, generatedDir});
    ContentSettings::Load(resourcesDir + "/" + ContentSettings::RESOURCE_PATH);
}

void ShellApp::RegisterAll() {
    ContentBridge::Install();
    MySceneManager::RegisterScenes();
    // The log-out reload starts the game again from the loading scene.
    RV_Logout::SetReloadAction([] {
        SceneLoading::LoadingType = LoadingType::Splash_To_Home;
        if (MySceneManager* manager = MySceneManager::Instance()) manager->LoadLoadingScene(nullptr, nullptr, 0.5f);
    });
}

namespace {

template <typename T>
void Keep(T* manager) {
    if (manager) engine::SceneManager::DontDestroyOnLoad(manager->gameObject());
}

}  // namespace

void ShellApp::KeepManagers() {
    // The managers every scene reaches live for the whole run: the catalogue, the song
    // fetch and the covers keep what they have loaded across the scene changes.
    if (!TaskManager::Instance()) Keep(engine::GameObject::Create("[TaskManager]")->AddComponent<TaskManager>());
    Keep(MyConfigManager::Instance());
    Keep(SongMp3Manager::Instance());
    Keep(SongCoverManager2::Instance());
    PlayerMe::Instance();
    MySceneManager::Instance();
}

void ShellApp::StartAtSplash() {
    RegisterAll();
    KeepManagers();
    ShellStartup::Start();
    MySceneManager::LastScene = MySceneManager::SCENE_SPLASH;
    engine::SceneManager::LoadScene(MySceneManager::SCENE_SPLASH);
}

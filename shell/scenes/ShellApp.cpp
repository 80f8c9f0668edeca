#include "shell/scenes/ShellApp.h"

#include "engine/core/Scene.h"
#include "shell/ContentBridge.h"
#include "shell/cloud/RV_Logout.h"
#include "shell/scenes/LoadingType.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"

void ShellApp::RegisterAll() {
    ContentBridge::Install();
    MySceneManager::RegisterScenes();
    // The log-out reload starts the game again from the loading scene.
    RV_Logout::SetReloadAction([] {
        SceneLoading::LoadingType = LoadingType::Splash_To_Home;
        if (MySceneManager* manager = MySceneManager::Instance()) manager->LoadLoadingScene(nullptr, nullptr, 0.5f);
    });
}

void ShellApp::StartAtSplash() {
    RegisterAll();
    MySceneManager::LastScene = MySceneManager::SCENE_SPLASH;
    MySceneManager::Instance();
    engine::SceneManager::LoadScene(MySceneManager::SCENE_SPLASH);
}

/*
 * Runs scene loads as routines on a manager that survives them, and owns the one loading overlay.
 * The load methods all go through LoadScene to LoadSceneRoutine, which waits, loads, reports
 * progress and then calls the completion. RegisterScenes ties the scene names to their builders,
 * and a load under an unknown name ends with an error.
 */
#include "shell/scenes/MySceneManager.h"

#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/HomeScene.h"
#include "shell/scenes/SceneLoading.h"
#include "shell/scenes/SceneSplash.h"

namespace {

// Takes its arguments by value, because the routine goes on after the caller's references have
// ended. The completion runs after a normal load and after a timed-out one, but not for an unknown
// scene.
engine::Routine LoadSceneRoutine(std::string sceneName, MySceneManager::OnProgress onProgress,
                                 MySceneManager::OnCompleted onCompleted, float delay) {
    // A delay of 0 still lasts one frame.
    if (delay > 0.0f)
        co_await engine::WaitForSeconds(delay);
    else
        co_await engine::NextFrame();
    // Must be read before the load starts, while the scene being left is still the active one.
    MySceneManager::LastScene = engine::SceneManager::ActiveSceneName();
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) {
        MyDebug::Error("Unknown scene " + sceneName);
        co_return;
    }
    load->allowSceneActivation = false;
    float waited = 0.0f;
    while (!load->isDone()) {
        // Lifts the hold set before the loop; nothing else in this routine does.
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        if (onProgress) onProgress(load->progress());
        if (waited >= MySceneManager::SceneLoadTimeout) {
            MyDebug::Error("Loading the scene " + sceneName + " did not complete in time; it is built at once");
            engine::SceneManager::LoadScene(sceneName);
            break;
        }
        co_await engine::NextFrame();
        // Unscaled time keeps a paused or slowed game from stretching the time limit.
        waited += engine::Time::unscaledDeltaTime();
    }
    if (onCompleted) onCompleted();
}

}  // namespace

void MySceneManager::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void MySceneManager::OnDestroy() {
    // The overlay sits on its own object that scene loads do not remove, so it has to be destroyed
    // here.
    if (_overlay) engine::Object::Destroy(_overlay->gameObject());
}

void MySceneManager::LoadLoadingScene(OnProgress onProgress, OnCompleted onCompleted, float delay) {
    LoadScene(SCENE_LOADING, std::move(onProgress), std::move(onCompleted), delay);
}

void MySceneManager::LoadHomeScene(OnProgress onProgress, OnCompleted onCompleted) {
    LoadScene(SCENE_HOME, std::move(onProgress), std::move(onCompleted), 0.02f);
}

void MySceneManager::LoadActionPhaseScene(OnProgress onProgress, OnCompleted onCompleted) {
    LoadScene(SCENE_GAMEPLAY, std::move(onProgress), std::move(onCompleted), 0.02f);
}

void MySceneManager::LoadScene(const std::string& sceneName, OnProgress onProgress, OnCompleted onCompleted,
                               float delay) {
    engine::StartRoutine(this, LoadSceneRoutine(sceneName, std::move(onProgress), std::move(onCompleted), delay));
}

DialogLoading* MySceneManager::Overlay() {
    // The reference is weak, so an overlay that has been destroyed is made anew on the next call.
    if (!_overlay) {
        auto* object = engine::GameObject::Create("DialogLoading");
        engine::SceneManager::DontDestroyOnLoad(object);
        object->SetActive(false);
        _overlay = object->AddComponent<DialogLoading>();
    }
    return _overlay.get();
}

DialogLoading* MySceneManager::OpenOverlay() {
    if (!IsInstanceValid()) return nullptr;
    // Reads the field instead of calling Overlay(), so that asking for an open overlay never
    // creates one.
    DialogLoading* overlay = Instance()->_overlay.get();
    return overlay && overlay->IsOpen() ? overlay : nullptr;
}

void MySceneManager::ShowLoadingOverlay(bool isFirstLoading) {
    if (MySceneManager* manager = Instance())
        if (DialogLoading* overlay = manager->Overlay()) overlay->Show(isFirstLoading);
}

void MySceneManager::RegisterScenes() {
    engine::SceneManager::RegisterScene(SCENE_SPLASH, [](engine::Scene&) { SceneSplash::Build(); });
    engine::SceneManager::RegisterScene(SCENE_LOADING, [](engine::Scene&) { SceneLoading::Build(); });
    engine::SceneManager::RegisterScene(SCENE_HOME, [](engine::Scene& scene) { HomeScene::Build(scene); });
    RegisterGameplayScene();
}

#pragma once
// The game's four scenes and the moves between them. Loads a scene as the only scene after a
// delay, holding its activation back only until the load reaches 0.9, with a per-frame
// progress action and a completion action. Kept across scene loads, together with the
// loading overlay that it owns (so delayed hides outlive the loading scene).
#include <functional>
#include <string>

#include "base/core/SingletonMono.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"

class DialogLoading;

class MySceneManager : public SingletonMono<MySceneManager> {
public:
    static constexpr const char* SCENE_SPLASH = "scene_splash";
    static constexpr const char* SCENE_LOADING = "scene_loading";
    static constexpr const char* SCENE_HOME = "scene_home";
    static constexpr const char* SCENE_GAMEPLAY = "scene_gameplay";

    // The scene that was active when the latest scene load began.
    static inline std::string LastScene = SCENE_SPLASH;
    // A load that has not completed after this many seconds is given up: the scene is then
    // built at once, with an error line, so no move waits forever.
    static inline float SceneLoadTimeout = 20.0f;

    using OnProgress = std::function<void(float)>;
    using OnCompleted = std::function<void()>;

    void LoadLoadingScene(OnProgress onProgress, OnCompleted onCompleted, float delay);
    void LoadHomeScene(OnProgress onProgress, OnCompleted onCompleted);
    void LoadActionPhaseScene(OnProgress onProgress, OnCompleted onCompleted);
    void LoadScene(const std::string& sceneName, OnProgress onProgress, OnCompleted onCompleted, float delay);

    // The loading overlay (made on first use, kept across scene loads).
    DialogLoading* Overlay();
    // The overlay when it is open, else null.
    static DialogLoading* OpenOverlay();
    static void ShowLoadingOverlay(bool isFirstLoading = false);

    // Registers the four scenes' builders (home from HomeScene, the loading and splash
    // scenes from the shell, the play scene from gameplay).
    static void RegisterScenes();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::WeakRef<DialogLoading> _overlay;
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetMySceneManager(MySceneManager::LastScene, MySceneManager::SceneLoadTimeout);

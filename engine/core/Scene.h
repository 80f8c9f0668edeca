#pragma once
// Scenes by name, each built by a registered builder, loaded as the only scene (with an
// asynchronous form whose activation can be held back), and the objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Root objects of this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    std::string name_;
    bool loaded_ = true;
};

// The progress of an asynchronous load. Loading stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Runs when the operation is done; at once when it already is.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    std::string sceneName_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // Replaces the loaded scenes at the end of the current frame (at once when called
    // outside a frame). False for an unknown scene.
    static bool LoadScene(const std::string& name);
    // Starts a load that completes over the next frames; null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static const std::string& ActiveSceneName();
    // The scene that holds objects kept across loads.
    static Scene* PersistentScene();
    static std::vector<Scene*> LoadedScenes();

    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Called after a scene is built and active, and when a scene is unloaded.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static int AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    static void RemoveListener(int id);

    // Frees assets that nothing references; the asset modules register what they hold.
    static int AddUnloadUnusedAssetsHook(std::function<void()> hook);
    static void UnloadUnusedAssets();

    // Engine internals.
    static void StepLoads();  // once per frame, after deferred destruction
    // Unloads everything and forgets the registered scenes and listeners.
    static void Reset();
    static bool InFrame();
    static void SetInFrame(bool inFrame);

private:
    static void Activate(const std::string& name);
};

}  // namespace engine

/*
 * Keeps one active scene, with a persistent one beside it, and replaces the active one by running
 * the builder registered under a name. Queued asynchronous loads, and LoadScene calls made inside
 * a frame, wait for StepLoads; otherwise LoadScene switches at once. Every path ends in Activate,
 * which tears down the old scene before it builds the new one. All functions share the state
 * behind S(), without a lock.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::string pendingSync;
    // One id space for the three lists, so that RemoveListener takes any of their ids.
    CallbackList<Scene&> loadedListeners, unloadedListeners;
    CallbackList<> unloadHooks;
    int nextId = 1;
    bool inFrame = false;
};

SceneState& S() {
    static SceneState* s = new SceneState();
    return *s;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : World::Get().objects())
        if (o && o->scene() == this && !o->transform()->parent() && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) {
    return S().builders.count(name) != 0;
}

Scene* SceneManager::GetActiveScene() {
    auto& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return s.active.get();
}

const std::string& SceneManager::ActiveSceneName() {
    return GetActiveScene()->name();
}

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out{GetActiveScene()};
    if (S().persistent) out.push_back(S().persistent.get());
    return out;
}

// Starts at the root even when a child is passed. Activate destroys only the objects of the old
// active scene, so those moved here stay.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    root->gameObject()->SetSceneRecursive(PersistentScene());
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    // Inside a frame only the last name is kept: asking for A and then B loads B alone. True means
    // the request was accepted, not that the scene is already active.
    if (S().inFrame)
        S().pendingSync = name;
    else
        Activate(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    S().loads.push_back(op);
    return op;
}

void SceneManager::Activate(const std::string& name) {
    auto& s = S();
    // A copy, so that a builder that registers its own name again does not replace the function
    // being run.
    auto builder = s.builders[name];
    if (s.active) {
        Scene* old = s.active.get();
        old->loaded_ = false;
        // Listeners run while the old scene's objects still exist, but it is already marked as not
        // loaded.
        s.unloadedListeners.Invoke(*old);
        World::Get().DestroySceneObjects(old);
    }
    // Frees the old Scene, so this comes after its objects are destroyed. The new one is set
    // before its builder runs, so GetActiveScene returns it there.
    s.active = std::make_unique<Scene>(name);
    if (builder) builder(*s.active);
    s.loadedListeners.Invoke(*s.active);
}

void SceneManager::StepLoads() {
    auto& s = S();
    if (!s.pendingSync.empty()) {
        std::string name;
        // Emptied before activation, so that a name stored by the builder is kept for the next
        // step.
        name.swap(s.pendingSync);
        Activate(name);
    }
    if (s.loads.empty()) return;
    // One load at a time, in the order they were asked for. Loading reaches 0.9 over two
    // frames and waits there until activation is allowed.
    auto op = s.loads.front();
    if (op->progress_ < 0.9f) {
        // From 0 the steps give 0.45, then 0.9; the third call activates at the earliest.
        op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        return;
    }
    if (!op->allowSceneActivation) return;
    s.loads.erase(s.loads.begin());
    Activate(op->sceneName_);
    op->progress_ = 1.0f;
    op->done_ = true;
    // done_ is already set, so a callback that calls OnCompleted has the new one run at once, and
    // the list being walked does not grow.
    auto callbacks = std::move(op->callbacks_);
    for (auto& cb : callbacks) cb(*op);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    int id = S().nextId++;
    S().loadedListeners.AddAs(id, std::move(listener));
    return id;
}
int SceneManager::AddSceneUnloadedListener(std::function<void(Scene&)> listener) {
    int id = S().nextId++;
    S().unloadedListeners.AddAs(id, std::move(listener));
    return id;
}
void SceneManager::RemoveListener(int id) {
    S().loadedListeners.Remove(id);
    S().unloadedListeners.Remove(id);
    S().unloadHooks.Remove(id);
}

int SceneManager::AddUnloadUnusedAssetsHook(std::function<void()> hook) {
    int id = S().nextId++;
    S().unloadHooks.AddAs(id, std::move(hook));
    return id;
}

void SceneManager::UnloadUnusedAssets() {
    S().unloadHooks.Invoke();
}

void SceneManager::Reset() {
    auto& s = S();
    // A reset starts a new run: its scenes are registered again by whoever starts it.
    s.builders.clear();
    s.loads.clear();
    s.pendingSync.clear();
    s.active.reset();
    s.persistent.reset();
    // The listeners go without an unload call. nextId keeps counting, so an id from before the
    // reset cannot name a listener added later.
    s.loadedListeners.Clear();
    s.unloadedListeners.Clear();
}

bool SceneManager::InFrame() {
    return S().inFrame;
}
void SceneManager::SetInFrame(bool inFrame) {
    S().inFrame = inFrame;
}

}  // namespace engine

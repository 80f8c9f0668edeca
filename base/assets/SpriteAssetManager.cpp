/*
 * Starts addressable loads and passes their results on, either from a completion callback or from
 * a routine that looks at the handle once a frame. Two static tables are shared by all callers:
 * resource sprites by path, and the handle behind an image's sprite by the instance id of the
 * image's game object. An image load fills the second table and Release empties it again, so both
 * must derive the key in the same way. Awake and OnDestroy pair the adding and removing of the
 * atlas handlers.
 */
#include "base/assets/SpriteAssetManager.h"

#include "base/core/MyDebug.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlasManager.h"
#include "engine/ui/Image.h"

namespace {
// The load status as the two log lines name it; true when the asset is there.
bool Succeeded(const engine::AsyncOperationHandle& handle, const std::string& address) {
    switch (handle.Status()) {
        case engine::AsyncOperationStatus::Succeeded:
            return true;
        case engine::AsyncOperationStatus::Failed:
            MyDebug::LogError("Load " + address + " status is Error");
            return false;
        // Any state that is neither success nor failure counts as not loaded, but is logged as
        // information rather than as an error.
        default:
            MyDebug::LogInfo("Load " + address + " status is default");
            return false;
    }
}
}  // namespace

void SpriteAssetManager::Awake() {
    // This handler does nothing; its id is kept so that OnDestroy can remove it like the other
    // one.
    _registeredHandler = engine::SpriteAtlasManager::AddAtlasRegistered([](const engine::SpriteAtlasPtr&) {});
    // The engine holds the handler, so it captures a weak reference instead of this. If the
    // manager has gone, the request is dropped and bind is not called.
    engine::WeakRef<SpriteAssetManager> self(this);
    _requestedHandler = engine::SpriteAtlasManager::AddAtlasRequested(
        [self](const std::string& tag, engine::SpriteAtlasManager::BindAction bind) {
            if (SpriteAssetManager* me = self.get()) me->LoadAtlas(tag, std::move(bind));
        });
}

void SpriteAssetManager::OnDestroy() {
    engine::SpriteAtlasManager::RemoveAtlasRegistered(_registeredHandler);
    engine::SpriteAtlasManager::RemoveAtlasRequested(_requestedHandler);
    _registeredHandler = _requestedHandler = 0;
}

void SpriteAssetManager::LoadAtlas(const std::string& atlasAddress,
                                   std::function<void(engine::SpriteAtlasPtr)> callback) {
    // The callback runs only on success; after a failure the caller gets no call, just the log
    // line. The lambda holds its own copy of the address, as the caller's string may be gone by
    // then, and it does not use the manager.
    engine::Addressables::LoadAssetAsync(atlasAddress, "atlas")
        .Completed([atlasAddress, callback = std::move(callback)](const engine::AsyncOperationHandle& handle) {
            if (Succeeded(handle, atlasAddress) && callback) callback(handle.ResultAs<engine::SpriteAtlas>());
        });
}

void SpriteAssetManager::LoadTemplate(const std::string& objAddress, std::function<void(const std::string&)> callback) {
    engine::Addressables::LoadAssetAsync(objAddress, "template")
        .Completed([objAddress, callback = std::move(callback)](const engine::AsyncOperationHandle& handle) {
            if (!Succeeded(handle, objAddress) || !callback) return;
            auto name = handle.ResultAs<std::string>();
            // A successful load without a name still calls back, with an empty string, whereas a
            // failed load does not call back at all.
            callback(name ? *name : std::string());
        });
}

engine::SpritePtr SpriteAssetManager::GetResourceSprite(const std::string& path) {
    // Only sprites that were found are stored. A missing path is looked up, and logged, again on
    // every call.
    if (auto it = RESOURCE_SPRITES.find(path); it != RESOURCE_SPRITES.end()) return it->second;
    if (auto sprite = engine::Resources::Load(path, "sprite").As<engine::Sprite>()) {
        RESOURCE_SPRITES[path] = sprite;
        return sprite;
    }
    MyDebug::LogInfo("Sprite " + path + " is not found");
    return nullptr;
}

void SpriteAssetManager::DownloadAtlas(const std::string& atlasAddress,
                                       std::function<void(const engine::DownloadStatus&)> onProgress,
                                       std::function<void(bool)> onCompleted) {
    engine::AsyncOperationHandle handle = engine::Addressables::DownloadDependenciesAsync(atlasAddress);
    // This line is logged whatever the outcome; success is told only through onCompleted, which
    // the routine below calls.
    handle.Completed([](const engine::AsyncOperationHandle&) { MyDebug::LogInfo("Download atlas completed"); });
    engine::StartRoutine(this, OnDownloadingAssetBundle(handle, std::move(onProgress), std::move(onCompleted)));
}

// The parameters are taken by value because a coroutine outlives the call that starts it: a
// reference could dangle after the first wait.
engine::Routine SpriteAssetManager::OnDownloadingAssetBundle(
    engine::AsyncOperationHandle handle, std::function<void(const engine::DownloadStatus&)> onProgress,
    std::function<void(bool)> onCompleted) {
    while (true) {
        // An invalid handle also ends the loop, which could otherwise wait forever. The check
        // comes before the wait, so a download that is already done reports completion and no
        // progress. One first checked in frame 0 and done by frame 2 reports progress in frames 1
        // and 2, then completion in frame 2.
        if (handle.IsDone() || !handle.IsValid()) {
            if (onCompleted) onCompleted(handle.Status() == engine::AsyncOperationStatus::Succeeded);
            co_return;
        }
        co_await engine::WaitFrames(1);
        // A download without a progress listener is still followed to its end.
        if (onProgress) onProgress(handle.GetDownloadStatus());
    }
}

engine::Routine SpriteAssetManager::TryLoadAssetBundleSprite(
    std::string address, std::function<void(engine::SpritePtr, const engine::AsyncOperationHandle&)> onFinished) {
    engine::AsyncOperationHandle handle = engine::Addressables::LoadAssetAsync(address, "sprite");
    // The callback is told of failure too, with a null sprite and the handle, so it can read the
    // error. It is called from the completion event, not from the loop below, which only waits so
    // that a failure can be logged.
    handle.Completed([onFinished = std::move(onFinished)](const engine::AsyncOperationHandle& h) {
        if (onFinished)
            onFinished(h.Status() == engine::AsyncOperationStatus::Succeeded ? h.ResultAs<engine::Sprite>() : nullptr,
                       h);
    });
    // Waited frame by frame: the handle is not captured in a temporary of the await.
    while (handle.IsValid() && !handle.IsDone()) co_await engine::WaitFrames(1);
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded)
        MyDebug::LogError("Failed to load Sprite @ " + address + ": " + handle.OperationException());
}

void SpriteAssetManager::GetAssetBundleSprite(
    const std::string& spriteAddress,
    std::function<void(engine::SpritePtr, const engine::AsyncOperationHandle&)> callback) {
    engine::StartRoutine(this, TryLoadAssetBundleSprite(spriteAddress, std::move(callback)));
}

void SpriteAssetManager::GetAssetBundleSprite(const std::string& spriteAddress, engine::Image* image,
                                              std::function<void()> callback) {
    if (image) image->SetEnabled(false);
    engine::WeakRef<engine::Image> weak(image);
    // Taken now, while the image is known to exist; the completion may run after it has been
    // destroyed.
    const uint64_t key = image ? image->gameObject()->InstanceId() : 0;
    engine::StartRoutine(this, TryLoadAssetBundleSprite(spriteAddress, [weak, key, callback = std::move(callback)](
                                                                           engine::SpritePtr sprite,
                                                                           const engine::AsyncOperationHandle& handle) {
                             // An image destroyed during the load is skipped, but the callback
                             // still runs. A failed load also comes through here: the image is
                             // enabled again with a null sprite, and the callback is not told the
                             // outcome.
                             if (engine::Image* img = weak.get()) {
                                 img->SetEnabled(true);
                                 img->sprite = std::move(sprite);
                                 ASSET_REFS[key] = handle;
                             }
                             if (callback) callback();
                         }));
}

void SpriteAssetManager::Release(engine::Image* image) {
    if (!image) return;
    auto it = ASSET_REFS.find(image->gameObject()->InstanceId());
    if (it == ASSET_REFS.end()) return;
    // Copied before the erase, which destroys the stored handle. As the entry goes first, a second
    // call for the same image finds nothing and does not release twice.
    engine::AsyncOperationHandle handle = it->second;
    ASSET_REFS.erase(it);
    engine::Addressables::Release(handle);
}

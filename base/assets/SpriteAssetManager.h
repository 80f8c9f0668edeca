#pragma once
// Supplies sprite atlases on demand and loads sprites, atlases and templates from the
// addressable store. Its live duty is late binding: a sprite whose atlas is not packed with
// it asks the engine for the atlas by tag, and the manager loads the atlas stored under that
// tag as its address. The rest is a small loading library: atlas and template loads, atlas
// downloads with progress, a cached resources-folder sprite lookup, and sprites loaded into
// images with their handles kept for release.
//
// The manager's atlas handlers are removed when it is destroyed, so a manager of an unloaded
// scene answers no more requests.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/core/SingletonMono.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
class Image;
}

class SpriteAssetManager : public SingletonMono<SpriteAssetManager> {
public:
    static inline std::map<std::string, engine::SpritePtr> RESOURCE_SPRITES;
    static inline std::map<uint64_t, engine::AsyncOperationHandle> ASSET_REFS;

    void LoadAtlas(const std::string& atlasAddress, std::function<void(engine::SpriteAtlasPtr)> callback);
    // The template's name (what Templates::Instantiate takes).
    void LoadTemplate(const std::string& objAddress, std::function<void(const std::string&)> callback);
    static engine::SpritePtr GetResourceSprite(const std::string& path);
    // Downloads what the address needs without loading it. onProgress (may be empty) hears
    // the download's state once a frame from the second frame on; onCompleted (may be
    // empty) hears whether it succeeded.
    void DownloadAtlas(const std::string& atlasAddress, std::function<void(const engine::DownloadStatus&)> onProgress,
                       std::function<void(bool)> onCompleted);
    // The sprite and its handle; the caller owns the handle.
    void GetAssetBundleSprite(const std::string& spriteAddress,
                              std::function<void(engine::SpritePtr, const engine::AsyncOperationHandle&)> callback);
    // The sprite into `image` (hidden while it loads); its handle is kept for Release.
    void GetAssetBundleSprite(const std::string& spriteAddress, engine::Image* image, std::function<void()> callback);
    // Releases the sprite loaded into `image` by the call above; the sprite stays shown.
    static void Release(engine::Image* image);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine OnDownloadingAssetBundle(engine::AsyncOperationHandle handle,
                                             std::function<void(const engine::DownloadStatus&)> onProgress,
                                             std::function<void(bool)> onCompleted);
    engine::Routine TryLoadAssetBundleSprite(
        std::string address, std::function<void(engine::SpritePtr, const engine::AsyncOperationHandle&)> onFinished);

    int _registeredHandler = 0;
    int _requestedHandler = 0;
};

// A fresh game after Engine::Reset: the next run's resource folders may differ.
inline const engine::ResetRegistrar kResetSpriteAssetManager([] {
    SpriteAssetManager::RESOURCE_SPRITES.clear();
    SpriteAssetManager::ASSET_REFS.clear();
});

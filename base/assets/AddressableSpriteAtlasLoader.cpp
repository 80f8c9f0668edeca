#include "base/assets/AddressableSpriteAtlasLoader.h"

#include <cstdio>

#include "base/assets/AddressableDriver.h"
#include "base/assets/AddressableStore.h"
#include "base/core/MyDebug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {
std::string WithoutClone(std::string name) {
    static const std::string CLONE = "(Clone)";
    for (size_t at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE, at)) name.erase(at, CLONE.size());
    return name;
}

std::string Percent(const char* what, float fraction) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s: %.1f%%", what, static_cast<double>(fraction * 100.0f));
    return text;
}
}  // namespace

// ---- AddressableSpriteAtlasLoader ----

void AddressableSpriteAtlasLoader::Awake() {
    _cts.emplace();
    LoadSpritesFromAtlasAsync().Forget();
}

engine::Task<void> AddressableSpriteAtlasLoader::LoadSpritesFromAtlasAsync() {
    Loaded = false;
    const engine::CancellationToken token = _cts->Token();
    engine::WeakRef<AddressableSpriteAtlasLoader> self(this);
    AddressableDriver* driver = AddressableDriver::Instance();
    if (!driver) co_return;
    std::shared_ptr<engine::SpriteAtlas> atlas =
        co_await driver->LoadAssetAsync<engine::SpriteAtlas>(_assetRef, 2, 0.5f, {}, token);
    AddressableSpriteAtlasLoader* me = self.get();
    if (!me || !atlas || token.IsCancelled()) co_return;
    me->LoadedSprites.clear();
    me->LoadedSprites = atlas->GetSprites();
    for (const auto& sprite : me->LoadedSprites)
        if (sprite) me->SpriteMap.try_emplace(WithoutClone(sprite->name()), sprite);
    me->Loaded = true;
}

void AddressableSpriteAtlasLoader::OnDestroy() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// ---- AddressableDriverExample ----

void AddressableDriverExample::Awake() {
    Run().Forget();
}

void AddressableDriverExample::OnDestroy() {
    if (cts) cts->Cancel();
    cts.reset();
    if (AddressableDriver* driver = AddressableDriver::IsInstanceValid() ? AddressableDriver::Instance() : nullptr) {
        driver->OnAssetLoaded.Unsubscribe(_loadedHandler);
        driver->OnAssetReleased.Unsubscribe(_releasedHandler);
    }
}

engine::Task<void> AddressableDriverExample::Run() {
    engine::WeakRef<AddressableDriverExample> self(this);
    if (auto store = AddressableStore::Current()) {
        AddressableHandlePtr init = store->InitializeAsync();
        while (init && !init->IsDone()) co_await engine::WaitFrames(1);
    }
    AddressableDriverExample* me = self.get();
    AddressableDriver* driver = AddressableDriver::Instance();
    if (!me || !driver) co_return;
    me->cts.emplace();
    me->_loadedHandler = driver->OnAssetLoaded.Subscribe([](AddressableDriver*, const AddressableEventArgs& e) {
        MyDebug::LogInfo("Asset " + e.Address + " load " + (e.Success ? "succeeded" : "failed") + ".");
    });
    me->_releasedHandler = driver->OnAssetReleased.Subscribe([](AddressableDriver*, const AddressableEventArgs& e) {
        MyDebug::LogInfo("Asset " + e.Address + " released successfully.");
    });
    co_await me->DemonstrateAllFunctions();
}

engine::Task<void> AddressableDriverExample::DemonstrateAllFunctions() {
    engine::WeakRef<AddressableDriverExample> self(this);
    AddressableDriver* driver = AddressableDriver::Instance();
    if (!driver || !cts) co_return;
    const engine::CancellationToken token = cts->Token();
    const std::string templateKey = templateRef.RuntimeKey();
    // Copies: the component may be destroyed while a step waits.
    const std::string single = singleAssetAddress;
    const std::vector<std::string> batch = batchAssetAddresses;
    const std::string labelName = label;
    engine::Transform* parent = instanceParent.get();

    MyDebug::LogInfo("=== Testing Preload Dependencies ===");
    co_await driver->PreloadDependenciesAsync(templateKey, token);
    MyDebug::LogInfo("Preloaded dependencies of " + templateKey + ".");

    MyDebug::LogInfo("=== Testing Template Load ===");
    auto templateName = co_await driver->LoadAssetAsync<std::string>(templateRef, 2, 0.5f, {}, token);
    MyDebug::LogInfo(templateName ? "Loaded template " + *templateName + "." : "Template load failed.");

    MyDebug::LogInfo("=== Testing Single Asset Load ===");
    auto texture = co_await driver->LoadAssetAsync<engine::Texture>(
        single, 2, 0.5f, [](float p) { MyDebug::LogInfo(Percent("Single load progress", p)); }, token);
    MyDebug::LogInfo(texture ? "Loaded texture " + single + "." : "Texture " + single + " failed to load.");

    MyDebug::LogInfo("=== Testing Batch Load ===");
    auto textures = co_await driver->LoadAssetsAsync<engine::Texture>(
        batch, 2, 0.5f, [](float p) { MyDebug::LogInfo(Percent("Batch load progress", p)); }, token);
    std::string joined;
    for (const auto& address : batch) joined += (joined.empty() ? "" : ", ") + address;
    MyDebug::LogInfo("Loaded " + std::to_string(textures.size()) + " textures: " + joined);

    MyDebug::LogInfo("=== Testing Label Load ===");
    auto sprites = co_await driver->LoadAssetsByLabelAsync<engine::Sprite>(
        labelName, 2, 0.5f, [](float p) { MyDebug::LogInfo(Percent("Label load progress", p)); }, token);
    MyDebug::LogInfo("Loaded " + std::to_string(sprites.size()) + " sprites under label " + labelName + ".");

    MyDebug::LogInfo("=== Testing Instance Pooling ===");
    engine::GameObject* first = co_await driver->GetPooledInstanceAsync(templateKey, parent, 2, 0.5f, token);
    engine::GameObject* second = co_await driver->GetPooledInstanceAsync(templateKey, parent, 2, 0.5f, token);
    if (first) driver->ReturnToPool(templateKey, first);
    if (second) driver->ReturnToPool(templateKey, second);
    engine::GameObject* third = co_await driver->GetPooledInstanceAsync(templateKey, parent, 2, 0.5f, token);
    if (third && (third == first || third == second)) MyDebug::LogInfo("Reused pooled instance.");

    MyDebug::LogInfo("=== Testing Cleanup ===");
    driver->CleanupInvalidHandles();
    MyDebug::LogInfo("=== Testing Release ===");
    driver->ReleaseAsset(templateKey);
    driver->ReleaseAllAssets();
    if (AddressableDriverExample* me = self.get()) me->_finished = true;
}

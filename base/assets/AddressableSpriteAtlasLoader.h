#pragma once
// Loads one sprite atlas through the asset driver when its object is created and offers its
// sprites as a list and by name ("(Clone)" taken off; the first sprite of a name wins). A
// load still running when the object is destroyed is cancelled and leaves Loaded false; the
// atlas stays cached in the driver.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

class AddressableSpriteAtlasLoader : public engine::Component {
public:
    AssetReference _assetRef;
    bool Loaded = false;
    std::vector<engine::SpritePtr> LoadedSprites;
    std::map<std::string, engine::SpritePtr> SpriteMap;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> LoadSpritesFromAtlasAsync();
    std::optional<engine::CancellationSource> _cts;
};

// Runs every operation of the asset driver once, in a fixed order, logging each step. A
// demonstration for trying the driver by hand: never placed in a shipped scene, as its last
// steps release assets that others may share.
class AddressableDriverExample : public engine::Component {
public:
    AssetReference templateRef;
    std::string singleAssetAddress = "MyTexture";
    std::vector<std::string> batchAssetAddresses{"Texture1", "Texture2"};
    std::string label = "Sprites";
    engine::WeakRef<engine::Transform> instanceParent;

    bool Finished() const { return _finished; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> Run();
    engine::Task<void> DemonstrateAllFunctions();
    std::optional<engine::CancellationSource> cts;
    uint64_t _loadedHandler = 0, _releasedHandler = 0;
    bool _finished = false;
};

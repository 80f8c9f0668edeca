#pragma once
// The engine's addressable store (engine/assets/Addressables.h) behind the driver's store
// interface: the one the game uses unless a test installs another.
//
// The driver asks for assets by C++ type; the engine knows kinds by tag. The kinds this
// store hands out are:
//
//   std::string            "text"        std::vector<uint8_t>    "bytes"
//   nlohmann::json         "json"        engine::Prefab          "template"
//   engine::Texture        "texture"     engine::Sprite          "sprite" (also "atlas[sprite]")
//   engine::SpriteAtlas    "atlas"       engine::AudioClip       "audio"
//
// A load of any other type fails with an error text, as a load of the wrong kind does. The
// location ids of a key are the addresses of its catalogue entries.
#include <memory>
#include <string>
#include <typeindex>

#include "base/assets/AddressableStore.h"

class EngineAddressableStore : public AddressableStore {
public:
    // Registers the image and audio loaders with the engine's asset store.
    EngineAddressableStore();

    AddressableHandlePtr InitializeAsync() override;
    AddressableHandlePtr LoadAssetAsync(const std::string& key, std::type_index type) override;
    AddressableHandlePtr LoadAssetsAsync(const std::string& label, std::type_index type) override;
    AddressableHandlePtr LoadResourceLocationsAsync(const std::string& key) override;
    AddressableHandlePtr LoadLocationAsync(const std::string& location) override;

    // The engine's kind tag for a C++ type; empty when this store has none.
    static std::string KindOf(std::type_index type);
};

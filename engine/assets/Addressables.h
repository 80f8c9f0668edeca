#pragma once
// The addressable asset store. Its catalogue is a JSON file of the resources folder,
// "AddressableCatalog.json":
//
//   {"bundles": [{"name": "covers", "size": 250000}],
//    "assets": [{"address": "song_covers", "path": "Atlases/song_covers", "type": "atlas",
//                "labels": ["covers"], "guid": "5b1f...", "dependencies": ["covers"]}]}
//
// `path` is the asset's resource path (for "template" entries: the template's name), and
// `type` the loader that makes it (AssetLoaders). An entry's bundles must be downloaded
// before it loads; the local store "downloads" them at SetDownloadSpeed on the frame clock
// and remembers them for the run. Every operation completes on a later frame than the one
// that started it, its Completed callbacks then run on the main thread. A sprite in an
// atlas is addressed "atlas[sprite]". Loaded assets are shared and counted per address;
// the last release drops them.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"

namespace engine {

class Addressables {
public:
    // Reads the catalogue (also done by the first operation); succeeds with or without one.
    static AsyncOperationHandle InitializeAsync();
    // Replaces the catalogue (tests, tools); a bad one leaves an empty catalogue.
    static void SetCatalog(const nlohmann::json& catalog);

    // `type` empty: the entry's own type. A type that does not match the entry fails.
    static AsyncOperationHandle LoadAssetAsync(const std::string& address, const std::string& type = {});
    static AsyncOperationHandle LoadAssetAsync(const AssetReference& reference, const std::string& type = {});
    // Every asset with the label (of the type, when given).
    static AsyncOperationHandle LoadAssetsAsync(const std::string& label, const std::string& type = {});
    // The entries known by an address, guid or label; an empty list when none.
    static AsyncOperationHandle LoadResourceLocationsAsync(const std::string& key);
    // Downloads the bundles of an address or label without loading anything.
    static AsyncOperationHandle DownloadDependenciesAsync(const std::string& key);
    static void Release(const AsyncOperationHandle& handle) { handle.Release(); }

    static void SetDownloadSpeed(int64_t bytesPerSecond);
    // Assets held by live handles (for tests and leak checks).
    static size_t LoadedCount();
    // Forgets the catalogue, downloads and loaded assets; Engine::Reset calls it.
    static void ResetAll();
};

}  // namespace engine

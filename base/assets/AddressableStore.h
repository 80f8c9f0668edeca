#pragma once
// The addressable asset store as the asset driver reaches it: a catalogue of addresses and
// labels whose loads give handles (AddressableHandle). The driver calls the store only
// through this interface, so that the engine's store, or a fake one in tests, plugs in.
#include <memory>
#include <string>
#include <typeindex>

#include "base/assets/AddressableHandle.h"

class AddressableStore {
public:
    virtual ~AddressableStore() = default;

    virtual AddressableHandlePtr InitializeAsync() = 0;
    // One asset of `type` at `key`; the result is a std::shared_ptr of that type.
    virtual AddressableHandlePtr LoadAssetAsync(const std::string& key, std::type_index type) = 0;
    // Every asset of `type` under `label`; the result is a std::vector of std::shared_ptr.
    virtual AddressableHandlePtr LoadAssetsAsync(const std::string& label, std::type_index type) = 0;
    // The locations of `key`; the result is a std::vector<std::string> of location ids.
    virtual AddressableHandlePtr LoadResourceLocationsAsync(const std::string& key) = 0;
    // The asset of one location, whatever its type.
    virtual AddressableHandlePtr LoadLocationAsync(const std::string& location) = 0;

    // The store the game uses: the engine's (EngineAddressableStore) until another is
    // installed. Null installs none, and loads then fail.
    static std::shared_ptr<AddressableStore> Current();
    static void SetCurrent(std::shared_ptr<AddressableStore> store);
    // Puts the engine's store back (tests that installed a fake one).
    static void ResetToDefault();
};

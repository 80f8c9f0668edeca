#pragma once
// A scene value that points at one addressable asset by its key. A reference can also load
// its asset itself, keeping that load's handle; the asset driver's loads never set it.
#include <string>

#include "base/assets/AddressableHandle.h"

struct AssetReference {
    std::string runtimeKey;
    // The reference's own load, when the reference itself was loaded.
    AddressableHandlePtr operationHandle;

    const std::string& RuntimeKey() const { return runtimeKey; }
    bool RuntimeKeyIsValid() const { return !runtimeKey.empty(); }
    bool IsValid() const { return operationHandle && operationHandle->IsValid(); }
};

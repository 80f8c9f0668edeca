#include "base/assets/AddressableStore.h"

#include "base/assets/EngineAddressableStore.h"

namespace {
std::shared_ptr<AddressableStore>& Slot() {
    static std::shared_ptr<AddressableStore> current = std::make_shared<EngineAddressableStore>();
    return current;
}
}  // namespace

std::shared_ptr<AddressableStore> AddressableStore::Current() {
    return Slot();
}

void AddressableStore::SetCurrent(std::shared_ptr<AddressableStore> store) {
    Slot() = std::move(store);
}

void AddressableStore::ResetToDefault() {
    Slot() = std::make_shared<EngineAddressableStore>();
}

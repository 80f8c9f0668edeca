#include "base/assets/AddressableStore.h"

#include "base/assets/EngineAddressableStore.h"
#include "engine/core/ResetRegistrar.h"

namespace {
std::shared_ptr<AddressableStore>& Slot() {
    static std::shared_ptr<AddressableStore> current = std::make_shared<EngineAddressableStore>();
    return current;
}
// A fresh game after Engine::Reset loads through the engine's store.
const engine::ResetRegistrar kResetSlot([] { AddressableStore::ResetToDefault(); });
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

#include "base/assets/DataAssetLoader.h"

#include <typeindex>

#include "base/assets/AddressableStore.h"
#include "base/core/MyDebug.h"
#include "engine/core/Await.h"

engine::Task<std::shared_ptr<nlohmann::json>> DataAssetLoader::LoadDataAssetAsync(std::string address) {
    try {
        std::shared_ptr<AddressableStore> store = AddressableStore::Current();
        if (!store) throw std::runtime_error("no asset store");
        AddressableHandlePtr handle = store->LoadAssetAsync(address, std::type_index(typeid(nlohmann::json)));
        if (!handle) throw std::runtime_error("the store refused the load");
        auto done = [handle] { return handle->IsDone(); };
        if (!handle->IsDone()) co_await engine::WaitUntil(done);
        if (handle->Status() == AddressableStatus::Succeeded) {
            std::any result = handle->Result();
            if (auto* asset = std::any_cast<std::shared_ptr<nlohmann::json>>(&result)) co_return *asset;
            co_return nullptr;
        }
        if (!handle->Error().empty()) throw std::runtime_error(handle->Error());
        MyDebug::Error("Failed to load DataAsset at address: " + address);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        MyDebug::Error(std::string("Exception while loading DataAsset: ") + e.what());
    }
    co_return nullptr;
}

void DataAssetLoader::LoadExample(const std::string& address) {
    // Touches only the log after its wait, so it may outlive this component.
    auto run = [](DataAssetLoader* loader, std::string key) -> engine::Task<void> {
        std::shared_ptr<nlohmann::json> asset = co_await loader->LoadDataAssetAsync(std::move(key));
        if (!asset) MyDebug::Error("Failed to load DataAsset.");
    };
    run(this, address).Forget();
}

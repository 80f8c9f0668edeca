#pragma once
// The game's front end to the addressable asset store. It adds what the store lacks:
//
//   - a retry of a failed load after a wait of scaled game time (one retry after 1 s by default);
//   - one cached handle per key, so that a second load of an address costs no store work;
//   - progress reports once per frame while a load runs, and batch loads with one overall
//     progress value;
//   - an event after each load outcome and after each release;
//   - a pool of inactive instances per address;
//   - release of one key or of everything (also when the driver goes away).
//
// Keys: the address, a reference's runtime key, or "Label:" + label. A key is only ever
// added after its load succeeded. Every store handle the driver gets is either cached or
// released: failed attempts, cancelled attempts, the later of two overlapping loads of one
// key and a label loaded twice all give their handles back.
//
// Loads never end as failed tasks: a missing asset gives null after its attempts. A
// cancellation during a load attempt also gives null; only a cancellation during a retry wait
// (or of a batch between items) ends the task as cancelled. Main thread only.
#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "base/assets/AddressableEventArgs.h"
#include "base/assets/AddressableHandle.h"
#include "base/assets/AddressableStore.h"
#include "base/assets/AssetReference.h"
#include "base/core/SingletonMono.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

class AddressableDriver : public SingletonMono<AddressableDriver> {
public:
    using Progress = std::function<void(float)>;
    using EventHandler = std::function<void(AddressableDriver* sender, const AddressableEventArgs& args)>;

    // A multicast event whose handler list is swapped atomically, so that handlers may be added
    // and removed from any thread; handlers run, in the order they were added, on the thread
    // that raises the event.
    class Event {
    public:
        using HandlerId = uint64_t;
        HandlerId Subscribe(EventHandler handler);
        // False when no handler has that id.
        bool Unsubscribe(HandlerId id);
        void Raise(AddressableDriver* sender, const AddressableEventArgs& args) const;
        size_t HandlerCount() const;

    private:
        struct Entry {
            HandlerId id;
            EventHandler handler;
        };
        using List = std::vector<Entry>;
        std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
        std::atomic<HandlerId> nextId_{1};
    };

    Event OnAssetLoaded;
    Event OnAssetReleased;

    template <typename T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(const std::string& address, int maxRetries = 1,
                                                    float retryDelaySeconds = 1.0f, Progress progress = {},
                                                    engine::CancellationToken cancellationToken = {}) {
        return LoadOneAsync<T>(address, maxRetries, retryDelaySeconds, std::move(progress),
                               CancelSignal{cancellationToken});
    }
    template <typename T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(const AssetReference& assetRef, int maxRetries = 1,
                                                    float retryDelaySeconds = 1.0f, Progress progress = {},
                                                    engine::CancellationToken cancellationToken = {}) {
        // An empty key gives null at once, without an event.
        return LoadOneAsync<T>(assetRef.RuntimeKeyIsValid() ? assetRef.RuntimeKey() : std::string(), maxRetries,
                               retryDelaySeconds, std::move(progress), CancelSignal{cancellationToken});
    }

    // One load per item, one after another; the list keeps the items' positions (null for
    // the ones that failed).
    template <typename T>
    engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(const std::vector<std::string>& addresses,
                                                                  int maxRetries = 1, float retryDelaySeconds = 1.0f,
                                                                  Progress progress = {},
                                                                  engine::CancellationToken cancellationToken = {}) {
        return LoadBatchAsync<T>(addresses, maxRetries, retryDelaySeconds, std::move(progress),
                                 CancelSignal{cancellationToken});
    }
    template <typename T>
    engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsAsync(const std::vector<AssetReference>& assetRefs,
                                                                  int maxRetries = 1, float retryDelaySeconds = 1.0f,
                                                                  Progress progress = {},
                                                                  engine::CancellationToken cancellationToken = {}) {
        std::vector<std::string> keys;
        keys.reserve(assetRefs.size());
        for (const auto& ref : assetRefs) keys.push_back(ref.RuntimeKeyIsValid() ? ref.RuntimeKey() : std::string());
        return LoadBatchAsync<T>(std::move(keys), maxRetries, retryDelaySeconds, std::move(progress),
                                 CancelSignal{cancellationToken});
    }

    // Every asset of a label in one store load; no cache look-up, one attempt (maxRetries and
    // retryDelaySeconds are accepted for symmetry with the other loads).
    template <typename T>
    engine::Task<std::vector<std::shared_ptr<T>>> LoadAssetsByLabelAsync(
        const std::string& label, int maxRetries = 1, float retryDelaySeconds = 1.0f, Progress progress = {},
        engine::CancellationToken cancellationToken = {}) {
        (void)maxRetries;
        (void)retryDelaySeconds;
        return LoadLabelAsync<T>(label, std::move(progress), CancelSignal{cancellationToken});
    }

    // Loads the asset of every location of the address and leaves it loaded for the process.
    engine::Task<void> PreloadDependenciesAsync(const std::string& address,
                                                engine::CancellationToken cancellationToken = {});
    // Whether the store knows at least one location for the address.
    engine::Task<bool> CheckIfAssetIsAvailable(const std::string& address,
                                               engine::CancellationToken cancellationToken = {});

    // A pooled instance of the address (activated), or a new instance of its template named
    // with "-address" appended, or null.
    engine::Task<engine::GameObject*> GetPooledInstanceAsync(const std::string& address,
                                                             engine::Transform* parent = nullptr, int maxRetries = 1,
                                                             float retryDelaySeconds = 1.0f,
                                                             engine::CancellationToken cancellationToken = {});
    // Deactivates the instance and pools it under the address. An instance already pooled is
    // not pooled twice.
    void ReturnToPool(const std::string& address, engine::GameObject* ins);

    // Releases one key and destroys its pooled instances; raises OnAssetReleased for every
    // non-empty address.
    void ReleaseAsset(const std::string& address);
    // Releases the key of a reference that loaded itself.
    void ReleaseAsset(const AssetReference& assetRef);
    void ReleaseAsset(const std::vector<AssetReference>& assetRefs);
    void ReleaseAllAssets();
    // Drops cached handles that were released outside the driver.
    void CleanupInvalidHandles();

    // For tests and diagnostics.
    bool HasCachedHandle(const std::string& key) const { return _handles.count(key) != 0; }
    size_t CachedHandleCount() const { return _handles.size(); }
    size_t PooledCount(const std::string& address) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The caller's cancellation token, carried so that the load coroutines look at it
    // themselves: a task bound to a token ends cancelled at any await, while a load cancelled
    // during an attempt must still end with null and an event.
    struct CancelSignal {
        engine::CancellationToken token;
        bool IsCancelled() const { return token.IsCancelled(); }
    };

    enum class AttemptEnd { Succeeded, NotSucceeded, Failed, Cancelled, DriverGone };

    engine::Task<void> InitializeAddressableAsync(CancelSignal cancel);

    template <typename T>
    static std::shared_ptr<T> ResultAs(const AddressableHandlePtr& handle) {
        std::any result = handle->Result();
        if (auto* asset = std::any_cast<std::shared_ptr<T>>(&result)) return *asset;
        return nullptr;
    }

    static void ReleaseHandle(const AddressableHandlePtr& handle) {
        if (handle && handle->IsValid()) handle->Release();
    }

    // Waits until the handle is done, reporting its progress once per frame when asked.
    engine::Task<AttemptEnd> AwaitHandle(AddressableHandlePtr handle, Progress progress, CancelSignal cancel);
    // Caches a succeeded handle under the key, or gives it back when the key already holds a
    // live one (an overlapping load). A stale entry, released outside the driver, is replaced.
    void CacheOrRelease(const std::string& key, const AddressableHandlePtr& handle);
    // A fresh store load; null when there is no store or it refused.
    static AddressableHandlePtr StartLoad(const std::string& key, std::type_index type);

    template <typename T>
    engine::Task<std::shared_ptr<T>> LoadOneAsync(std::string address, int maxRetries, float retryDelaySeconds,
                                                  Progress progress, CancelSignal cancel) {
        if (address.empty()) co_return nullptr;
        engine::WeakRef<AddressableDriver> self(this);
        int attempts = 0;
        while (true) {
            if (attempts > maxRetries) co_return nullptr;

            if (auto it = _handles.find(address); it != _handles.end() && it->second && it->second->IsValid()) {
                if (it->second->Status() == AddressableStatus::Succeeded) co_return ResultAs<T>(it->second);
                AddressableHandlePtr unfinished = it->second;
                _handles.erase(it);
                ReleaseHandle(unfinished);
            }

            AddressableHandlePtr handle = StartLoad(address, std::type_index(typeid(T)));
            AttemptEnd end = AttemptEnd::Failed;
            if (handle) end = co_await AwaitHandle(handle, progress, cancel);
            if (end == AttemptEnd::DriverGone || !self) {
                ReleaseHandle(handle);
                co_return nullptr;
            }
            switch (end) {
                case AttemptEnd::Succeeded: {
                    std::shared_ptr<T> asset = ResultAs<T>(handle);
                    CacheOrRelease(address, handle);
                    OnAssetLoaded.Raise(this, AddressableEventArgs(address, true));
                    co_return asset;
                }
                case AttemptEnd::NotSucceeded:
                case AttemptEnd::Cancelled:
                    ReleaseHandle(handle);
                    OnAssetLoaded.Raise(this, AddressableEventArgs(address, false));
                    co_return nullptr;
                default:
                    break;
            }

            // The store raised an error: give the failed attempt's handle back, then retry.
            ReleaseHandle(handle);
            ++attempts;
            if (attempts > maxRetries) {
                OnAssetLoaded.Raise(this, AddressableEventArgs(address, false));
                co_return nullptr;
            }
            const double due = engine::Time::timeAsDouble() + retryDelaySeconds;
            auto waitOver = [due, cancel] { return cancel.IsCancelled() || engine::Time::timeAsDouble() >= due; };
            co_await engine::WaitUntil(waitOver);
            if (!self) co_return nullptr;
            if (cancel.IsCancelled()) throw engine::OperationCanceled{};
        }
    }

    template <typename T>
    engine::Task<std::vector<std::shared_ptr<T>>> LoadBatchAsync(std::vector<std::string> addresses, int maxRetries,
                                                                 float retryDelaySeconds, Progress progress,
                                                                 CancelSignal cancel) {
        std::vector<std::shared_ptr<T>> results;
        if (addresses.empty()) co_return results;
        results.reserve(addresses.size());
        const double total = static_cast<double>(addresses.size());
        for (size_t i = 0; i < addresses.size(); ++i) {
            if (cancel.IsCancelled()) throw engine::OperationCanceled{};
            // Always passed, so every item polls its handle once per frame.
            Progress itemProgress = [i, total, progress](float p) {
                if (progress) progress(static_cast<float>((static_cast<double>(i) + p) / total));
            };
            std::shared_ptr<T> asset =
                co_await LoadOneAsync<T>(addresses[i], maxRetries, retryDelaySeconds, itemProgress, cancel);
            results.push_back(std::move(asset));
        }
        co_return results;
    }

    template <typename T>
    engine::Task<std::vector<std::shared_ptr<T>>> LoadLabelAsync(std::string label, Progress progress,
                                                                 CancelSignal cancel) {
        std::vector<std::shared_ptr<T>> assets;
        if (label.empty()) co_return assets;
        engine::WeakRef<AddressableDriver> self(this);
        const std::string key = "Label:" + label;

        AddressableHandlePtr handle;
        if (auto store = AddressableStore::Current()) {
            try {
                handle = store->LoadAssetsAsync(label, std::type_index(typeid(T)));
            } catch (const std::exception&) {
                handle = nullptr;
            }
        }
        AttemptEnd end = AttemptEnd::Failed;
        if (handle) end = co_await AwaitHandle(handle, progress, cancel);
        if (end == AttemptEnd::DriverGone || !self) {
            ReleaseHandle(handle);
            co_return assets;
        }
        if (end == AttemptEnd::Succeeded) {
            std::any result = handle->Result();
            if (auto* list = std::any_cast<std::vector<std::shared_ptr<T>>>(&result)) assets = *list;
            CacheOrRelease(key, handle);
            OnAssetLoaded.Raise(this, AddressableEventArgs(key, true));
            co_return assets;
        }
        ReleaseHandle(handle);
        OnAssetLoaded.Raise(this, AddressableEventArgs(label, false));
        co_return assets;
    }

    engine::Task<engine::GameObject*> PooledInstanceAsync(std::string address,
                                                          engine::WeakRef<engine::Transform> parent, bool hasParent,
                                                          int maxRetries, float retryDelaySeconds, CancelSignal cancel);
    engine::Task<void> PreloadAsync(std::string address, CancelSignal cancel);
    engine::Task<bool> AvailabilityAsync(std::string address, CancelSignal cancel);

    // Main thread only: every load and release runs there.
    std::map<std::string, AddressableHandlePtr> _handles;
    std::map<std::string, std::stack<engine::WeakRef<engine::GameObject>>> _instancePool;
};

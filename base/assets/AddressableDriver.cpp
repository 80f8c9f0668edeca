/*
 * Loads assets by address through the current AddressableStore and reuses instances made from
 * loaded prefabs. Entry points that take references pass copies to coroutines, which wait for a
 * store handle in AwaitHandle and act on the AttemptEnd it returns. Two maps keyed by address hold
 * the state: _handles for cached load handles and _instancePool for inactive instances waiting to
 * be taken again. Releasing an address empties its entry in both and then raises OnAssetReleased;
 * destroying the driver releases everything. A missing store, or a std::exception while a store
 * operation is started, ends in null, false or a quiet return.
 */
#include "base/assets/AddressableDriver.h"

#include <algorithm>

#include "engine/core/Transform.h"

// The list is never changed in place: a copy gets the new entry and is swapped in atomically, so a
// Raise on another thread keeps reading its own list. The returned id is what Unsubscribe needs.
AddressableDriver::Event::HandlerId AddressableDriver::Event::Subscribe(EventHandler handler) {
    const HandlerId id = nextId_.fetch_add(1);
    std::shared_ptr<const List> current = handlers_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        next->push_back({id, handler});
        // A failed exchange reloads current, so the next pass copies the newer list and loses no
        // other thread's change. The handler is copied, not moved, because a retry needs it again.
        if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

bool AddressableDriver::Event::Unsubscribe(HandlerId id) {
    std::shared_ptr<const List> current = handlers_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        auto it = std::find_if(next->begin(), next->end(), [id](const Entry& e) { return e.id == id; });
        // An unknown id, or one already removed, leaves the list as it is.
        if (it == next->end()) return false;
        next->erase(it);
        if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return true;
    }
}

void AddressableDriver::Event::Raise(AddressableDriver* sender, const AddressableEventArgs& args) const {
    // A snapshot: handlers added or removed by a handler take effect from the next event.
    std::shared_ptr<const List> snapshot = handlers_.load();
    for (const Entry& entry : *snapshot)
        if (entry.handler) entry.handler(sender, args);
}

size_t AddressableDriver::Event::HandlerCount() const {
    return handlers_.load()->size();
}

void AddressableDriver::Awake() {
    InitializeAddressableAsync(CancelSignal{engine::CancellationToken(this)}).Forget();
}

void AddressableDriver::OnDestroy() {
    ReleaseAllAssets();
}

engine::Task<void> AddressableDriver::InitializeAddressableAsync(CancelSignal cancel) {
    // Loads do not wait for this; the store accepts them before it is ready. Success and
    // failure end alike.
    std::shared_ptr<AddressableStore> store = AddressableStore::Current();
    if (!store) co_return;
    AddressableHandlePtr handle;
    try {
        handle = store->InitializeAsync();
    } catch (const std::exception&) {
        co_return;
    }
    if (!handle) co_return;
    // The handle and the signal are captured by value, so the condition owns what it reads while
    // the coroutine is suspended. No member is touched after the wait, so the driver needs no
    // check here.
    auto over = [handle, cancel] { return cancel.IsCancelled() || handle->IsDone(); };
    if (!handle->IsDone()) co_await engine::WaitUntil(over);
}

// Null stands both for no store and for a load that threw, so a caller has one case to test.
AddressableHandlePtr AddressableDriver::StartLoad(const std::string& key, std::type_index type) {
    std::shared_ptr<AddressableStore> store = AddressableStore::Current();
    if (!store) return nullptr;
    try {
        return store->LoadAssetAsync(key, type);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Waits for the handle and reports how the wait ended; the handle is not released here, that stays
// with the caller. A handle already done on entry skips both waits, so its status is returned even
// if cancellation was requested.
engine::Task<AddressableDriver::AttemptEnd> AddressableDriver::AwaitHandle(AddressableHandlePtr handle,
                                                                           Progress progress, CancelSignal cancel) {
    // The driver can be destroyed during any suspension, so this is tested after each one, before
    // the other outcomes.
    engine::WeakRef<AddressableDriver> self(this);
    if (progress) {
        while (!handle->IsDone()) {
            // Called only while the handle is unfinished: one that is done on entry gets no call,
            // and completion itself is not reported from here.
            progress(handle->PercentComplete());
            co_await engine::Yield();
            if (!self) co_return AttemptEnd::DriverGone;
            if (cancel.IsCancelled()) co_return AttemptEnd::Cancelled;
        }
    }
    if (!handle->IsDone()) {
        if (cancel.IsCancelled()) co_return AttemptEnd::Cancelled;
        auto over = [handle, cancel] { return cancel.IsCancelled() || handle->IsDone(); };
        co_await engine::WaitUntil(over);
        if (!self) co_return AttemptEnd::DriverGone;
        // Cancellation wins when the handle finishes during the same wait.
        if (cancel.IsCancelled()) co_return AttemptEnd::Cancelled;
    }
    if (handle->Status() == AddressableStatus::Succeeded) co_return AttemptEnd::Succeeded;
    // An error text tells a failure from a handle that merely ended without success.
    co_return handle->Error().empty() ? AttemptEnd::NotSucceeded : AttemptEnd::Failed;
}

// Keeps one handle per key: a new key is stored, and a null or invalid entry is replaced. If the
// very same handle is already cached nothing happens, since releasing it would give up the cached
// one.
void AddressableDriver::CacheOrRelease(const std::string& key, const AddressableHandlePtr& handle) {
    auto it = _handles.find(key);
    if (it == _handles.end()) {
        _handles.emplace(key, handle);
    } else if (!it->second || !it->second->IsValid()) {
        it->second = handle;
    } else if (it->second != handle) {
        // The caller already holds the asset; the cached handle keeps it loaded.
        ReleaseHandle(handle);
    }
}

engine::Task<void> AddressableDriver::PreloadDependenciesAsync(const std::string& address,
                                                               engine::CancellationToken cancellationToken) {
    // PreloadAsync takes the address by value, so its coroutine owns a copy; the caller's string
    // may be gone once it suspends.
    return PreloadAsync(address, CancelSignal{cancellationToken});
}

// Looks up the locations behind the address, then loads them one after another, each awaited
// before the next starts.
engine::Task<void> AddressableDriver::PreloadAsync(std::string address, CancelSignal cancel) {
    if (address.empty()) co_return;
    std::shared_ptr<AddressableStore> store = AddressableStore::Current();
    if (!store) co_return;
    AddressableHandlePtr lookup;
    try {
        lookup = store->LoadResourceLocationsAsync(address);
    } catch (const std::exception&) {
        co_return;
    }
    if (!lookup) co_return;
    AttemptEnd end = co_await AwaitHandle(lookup, {}, cancel);
    if (end == AttemptEnd::Succeeded) {
        std::any result = lookup->Result();
        std::vector<std::string> locations;
        // A result of another type gives a null pointer and leaves the list empty, so nothing is
        // loaded.
        if (auto* list = std::any_cast<std::vector<std::string>>(&result)) locations = *list;
        for (const std::string& location : locations) {
            if (cancel.IsCancelled()) break;
            AddressableHandlePtr asset;
            try {
                asset = store->LoadLocationAsync(location);
            } catch (const std::exception&) {
                // A load that throws ends the preload, whereas a null handle, or one that finishes
                // without success, only skips that location. Leaving by break still reaches the
                // release of the lookup.
                break;
            }
            if (!asset) continue;
            // Kept loaded for the rest of the process: not cached and never released.
            AttemptEnd assetEnd = co_await AwaitHandle(asset, {}, cancel);
            if (assetEnd == AttemptEnd::DriverGone || assetEnd == AttemptEnd::Cancelled) break;
        }
    }
    ReleaseHandle(lookup);
}

engine::Task<bool> AddressableDriver::CheckIfAssetIsAvailable(const std::string& address,
                                                              engine::CancellationToken cancellationToken) {
    return AvailabilityAsync(address, CancelSignal{cancellationToken});
}

engine::Task<bool> AddressableDriver::AvailabilityAsync(std::string address, CancelSignal cancel) {
    if (address.empty()) co_return false;
    std::shared_ptr<AddressableStore> store = AddressableStore::Current();
    if (!store) co_return false;
    AddressableHandlePtr lookup;
    try {
        lookup = store->LoadResourceLocationsAsync(address);
    } catch (const std::exception&) {
        co_return false;
    }
    if (!lookup) co_return false;
    AttemptEnd end = co_await AwaitHandle(lookup, {}, cancel);
    bool available = false;
    if (end == AttemptEnd::Succeeded) {
        std::any result = lookup->Result();
        auto* list = std::any_cast<std::vector<std::string>>(&result);
        // A lookup can succeed with no locations, which counts as not available.
        available = list && !list->empty();
    }
    // Given back on every path, a failed or cancelled lookup included.
    ReleaseHandle(lookup);
    co_return available;
}

engine::Task<engine::GameObject*> AddressableDriver::GetPooledInstanceAsync(
    const std::string& address, engine::Transform* parent, int maxRetries, float retryDelaySeconds,
    engine::CancellationToken cancellationToken) {
    // The parent may be destroyed during the load, so it travels as a weak reference. The flag
    // beside it tells "no parent asked for" from "the parent is gone", which both read as null
    // later.
    return PooledInstanceAsync(address, engine::WeakRef<engine::Transform>(parent), parent != nullptr, maxRetries,
                               retryDelaySeconds, CancelSignal{cancellationToken});
}

// Takes a waiting instance if there is one, the last returned first, without suspending; otherwise
// loads the prefab and instantiates it.
engine::Task<engine::GameObject*> AddressableDriver::PooledInstanceAsync(std::string address,
                                                                         engine::WeakRef<engine::Transform> parent,
                                                                         bool hasParent, int maxRetries,
                                                                         float retryDelaySeconds, CancelSignal cancel) {
    if (auto it = _instancePool.find(address); it != _instancePool.end()) {
        auto& stack = it->second;
        // An instance destroyed by someone else while it waited (a scene unload) is skipped.
        while (!stack.empty()) {
            engine::GameObject* ins = stack.top().get();
            stack.pop();
            if (!ins || ins->IsDestroyPending()) continue;
            ins->SetActive(true);
            // Without a live parent the instance stays under the one it had when it was pooled.
            if (engine::Transform* p = parent.get()) ins->transform()->SetParent(p, true);
            co_return ins;
        }
    }

    engine::WeakRef<AddressableDriver> self(this);
    std::shared_ptr<engine::Prefab> prefab =
        co_await LoadOneAsync<engine::Prefab>(address, maxRetries, retryDelaySeconds, {}, cancel);
    if (!self || !prefab) co_return nullptr;
    // A parent that went away during the load would put the instance somewhere unexpected.
    if (hasParent && !parent) co_return nullptr;
    engine::GameObject* ins = prefab->Instantiate(parent.get());
    if (!ins) co_return nullptr;
    // Done only on creation, so a reused instance does not collect the suffix again: "Coin" stays
    // "Coin-address".
    ins->SetName(ins->name() + "-address");
    co_return ins;
}

void AddressableDriver::ReturnToPool(const std::string& address, engine::GameObject* ins) {
    if (!ins || !ins->IsAlive() || ins->IsDestroyPending()) return;
    auto& stack = _instancePool[address];
    // Pooled twice, the one instance would be handed to two takers.
    auto copy = stack;
    // A std::stack cannot be walked, so a copy is popped to look for the instance; the cost grows
    // with the number pooled under this address.
    while (!copy.empty()) {
        if (copy.top().get() == ins) return;
        copy.pop();
    }
    ins->SetActive(false);
    // The pool holds weak references, so it does not keep an instance alive; PooledInstanceAsync
    // skips the dead ones.
    stack.push(engine::WeakRef<engine::GameObject>(ins));
}

// Only instances waiting in the pool are destroyed; those handed out are not tracked here and
// stay. The event is raised last, when both entries are gone, and also when nothing was held for
// the address.
void AddressableDriver::ReleaseAsset(const std::string& address) {
    if (address.empty()) return;
    if (auto it = _handles.find(address); it != _handles.end()) {
        AddressableHandlePtr handle = it->second;
        _handles.erase(it);
        ReleaseHandle(handle);
    }
    if (auto it = _instancePool.find(address); it != _instancePool.end()) {
        auto stack = std::move(it->second);
        _instancePool.erase(it);
        while (!stack.empty()) {
            if (engine::GameObject* ins = stack.top().get()) engine::Object::Destroy(ins);
            stack.pop();
        }
    }
    OnAssetReleased.Raise(this, AddressableEventArgs(address, true));
}

void AddressableDriver::ReleaseAsset(const AssetReference& assetRef) {
    // Only a reference that loaded itself has something of its own to give back.
    if (!assetRef.RuntimeKeyIsValid() || !assetRef.IsValid()) return;
    ReleaseAsset(assetRef.RuntimeKey());
}

void AddressableDriver::ReleaseAsset(const std::vector<AssetReference>& assetRefs) {
    for (const AssetReference& ref : assetRefs) ReleaseAsset(ref);
}

void AddressableDriver::ReleaseAllAssets() {
    // Both maps are moved into locals before they are walked, so a handler that calls back into
    // the driver cannot change the container under the loop. The clear guarantees an empty map,
    // which a move alone does not promise.
    auto handles = std::move(_handles);
    _handles.clear();
    for (auto& [key, handle] : handles) {
        ReleaseHandle(handle);
        // Raised once per cached handle; an address that has only pooled instances gets no event
        // here, unlike in ReleaseAsset.
        OnAssetReleased.Raise(this, AddressableEventArgs(key, true));
    }
    auto pools = std::move(_instancePool);
    _instancePool.clear();
    for (auto& [address, stack] : pools) {
        while (!stack.empty()) {
            if (engine::GameObject* ins = stack.top().get()) engine::Object::Destroy(ins);
            stack.pop();
        }
    }
}

void AddressableDriver::CleanupInvalidHandles() {
    // Entries are dropped without a release or an event, and the instance pools are left alone.
    std::erase_if(_handles, [](const auto& entry) { return !entry.second || !entry.second->IsValid(); });
}

size_t AddressableDriver::PooledCount(const std::string& address) const {
    auto it = _instancePool.find(address);
    // Counts destroyed instances too until a take pops them: three pooled with one destroyed since
    // still gives 3.
    return it == _instancePool.end() ? 0 : it->second.size();
}

#pragma once
// The handle of one operation of the addressable store. Copies share the operation: a
// release through any copy makes every copy invalid. Read on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetObject.h"

namespace engine {

enum class AsyncOperationStatus { None = 0, Running, Succeeded, Failed };

struct DownloadStatus {
    int64_t totalBytes = 0;
    int64_t downloadedBytes = 0;
    bool isDone = false;
    float Percent() const {
        return totalBytes > 0 ? float(double(downloadedBytes) / double(totalBytes)) : (isDone ? 1.f : 0.f);
    }
};

struct ResourceLocation {
    std::string primaryKey;  // the address
    std::string internalId;  // the resource path (or template name)
    std::string resourceType;
    std::vector<std::string> dependencies;
};

namespace detail {
struct AssetOperation {
    AsyncOperationStatus status = AsyncOperationStatus::Running;
    bool valid = true;
    float percent = 0;
    AssetObject result;
    std::vector<AssetObject> results;
    std::vector<ResourceLocation> locations;
    std::string error;
    DownloadStatus download;
    std::vector<std::function<void()>> completed;
    // What the store needs to finish and release it.
    std::string cacheKey;
    std::vector<std::string> cacheKeys;
    bool isDone() const { return status == AsyncOperationStatus::Succeeded || status == AsyncOperationStatus::Failed; }
};
}  // namespace detail

class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::AssetOperation> op) : op_(std::move(op)) {}

    // False for an empty handle and after Release.
    bool IsValid() const { return op_ && op_->valid; }
    AsyncOperationStatus Status() const { return IsValid() ? op_->status : AsyncOperationStatus::None; }
    bool IsDone() const { return IsValid() && op_->isDone(); }
    float PercentComplete() const { return IsValid() ? op_->percent : 0.f; }
    // The asset of a single load; empty unless it succeeded.
    AssetObject Result() const { return IsValid() ? op_->result : AssetObject{}; }
    template <typename T>
    std::shared_ptr<T> ResultAs() const {
        return Result().As<T>();
    }
    // The assets of a label load, in catalogue order.
    std::vector<AssetObject> Results() const { return IsValid() ? op_->results : std::vector<AssetObject>{}; }
    // The answer of a location lookup.
    std::vector<ResourceLocation> Locations() const {
        return IsValid() ? op_->locations : std::vector<ResourceLocation>{};
    }
    // Why it failed; empty otherwise.
    std::string OperationException() const { return IsValid() ? op_->error : std::string(); }
    DownloadStatus GetDownloadStatus() const { return IsValid() ? op_->download : DownloadStatus{}; }

    // Runs once the operation is done; at once when it already is. Not run after a release.
    void Completed(std::function<void(const AsyncOperationHandle&)> callback) const;
    // Gives the handle's hold on its assets back; every copy turns invalid.
    void Release() const;

    // For `co_await handle.operation();` in tasks.
    std::shared_ptr<detail::AssetOperation> operation() const { return op_; }
    bool operator==(const AsyncOperationHandle& o) const { return op_ == o.op_; }

private:
    std::shared_ptr<detail::AssetOperation> op_;
};

}  // namespace engine

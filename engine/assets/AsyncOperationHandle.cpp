/*
 * Runs completion callbacks and ends operations, both through the state that handle copies share;
 * its valid flag decides whether a callback may still run.
 */
#include "engine/assets/AsyncOperationHandle.h"

namespace engine {
namespace detail {
// The store's side of a release (Addressables.cpp).
void ReleaseAssetOperation(AssetOperation& op);
}  // namespace detail

void AsyncOperationHandle::Completed(std::function<void(const AsyncOperationHandle&)> callback) const {
    if (!callback || !IsValid()) return;
    if (op_->isDone()) {
        callback(*this);
        return;
    }
    // Weak because the operation owns this list: a strong pointer would form a cycle.
    std::weak_ptr<detail::AssetOperation> weak = op_;
    op_->completed.push_back([weak, callback = std::move(callback)] {
        if (auto op = weak.lock(); op && op->valid) callback(AsyncOperationHandle(op));
    });
}

void AsyncOperationHandle::Release() const {
    if (!IsValid()) return;
    op_->valid = false;
    op_->completed.clear();
    detail::ReleaseAssetOperation(*op_);
}

}  // namespace engine

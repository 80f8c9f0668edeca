#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
// Whether the queue may hold actions: set under the lock with each post, so the main thread's
// frame skips the lock while nothing was posted. A post that lands just after the check runs
// at the next frame, as one that lands just after the queue is taken.
std::atomic<bool> g_maybePending{false};
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
    g_maybePending.store(true, std::memory_order_release);
}

void MainThreadQueue::RunPending() {
    if (!g_maybePending.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
        g_maybePending.store(false, std::memory_order_relaxed);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Log::Error("main-thread action failed with an unknown exception");
        }
    }
}

size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

}  // namespace engine

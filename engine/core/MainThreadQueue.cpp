#include "engine/core/MainThreadQueue.h"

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
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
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

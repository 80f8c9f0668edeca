#include "engine/core/Worker.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

WorkerPool::WorkerPool(size_t threadCount) : threadCount_(std::max<size_t>(1, threadCount)) {}

WorkerPool::~WorkerPool() {
    Shutdown();
}

WorkerPool& WorkerPool::Shared() {
    // Jobs post their results to the main-thread queue: touching it first makes its storage
    // outlive the pool, which is destroyed (and joined) before it at exit.
    static const bool queueFirst = (MainThreadQueue::PendingCount(), true);
    (void)queueFirst;
    // survives Engine::Reset: the worker threads, shared by every run
    static WorkerPool pool;
    return pool;
}

size_t WorkerPool::DefaultThreadCount() {
    const size_t hardware = std::thread::hardware_concurrency();
    return std::max<size_t>(2, hardware > 0 ? hardware - 1 : 0);
}

void WorkerPool::Submit(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            Log::Warning("worker pool is shut down; a job was dropped");
            return;
        }
        if (threads_.empty()) {
            threads_.reserve(threadCount_);
            for (size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

bool WorkerPool::WaitIdleFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::Shutdown() {
    std::vector<std::thread> threads;
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& t : threads) t.join();
    idle_.notify_all();
    // `dropped` is destroyed here, outside the lock: a job's captures may do work when freed.
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("worker job failed: ") + e.what());
        } catch (...) {
            Log::Error("worker job failed with an unknown exception");
        }
        job = nullptr;  // free the captures before reporting idle
        {
            std::lock_guard lock(mutex_);
            --busy_;
            if (queue_.empty() && busy_ == 0) idle_.notify_all();
        }
    }
}

}  // namespace engine

#pragma once
// A small pool of worker threads. Tasks reach it through RunOnWorker (Task.h); work run here
// must not touch scene objects, which live on the main thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // Threads start with the first job.
    explicit WorkerPool(size_t threadCount = DefaultThreadCount());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool the engine uses; shut down at exit.
    static WorkerPool& Shared();
    // Hardware threads less one (the main thread's), at least 2.
    static size_t DefaultThreadCount();

    // Queues a job. An exception that leaves it is logged. After Shutdown, jobs are refused
    // with a warning.
    void Submit(std::function<void()> job);
    // Blocks until every queued job has run.
    void WaitIdle();
    // The same, for at most `limit`; true when the pool is idle.
    bool WaitIdleFor(std::chrono::milliseconds limit);
    // Lets the running jobs finish, drops the queued ones and joins the threads.
    void Shutdown();

    size_t ThreadCount() const { return threadCount_; }

private:
    void Run();

    const size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    size_t busy_ = 0;
    bool stopping_ = false;
};

}  // namespace engine

#pragma once
// Asynchronous tasks on the frame loop.
//
//   Task<int> CountTo(int n, CancellationToken cancel) {
//       for (int i = 0; i < n; ++i) co_await DelayFrame(1);
//       int sum = co_await RunOnWorker([n] { return Expensive(n); });  // back on the main thread
//       co_return sum;
//   }
//   Task<void> Play(CancellationToken cancel) { int x = co_await CountTo(3, cancel); ... }
//   Play(CancellationToken(this)).Forget();
//
// Tasks are eager: calling a task function runs its body at once, inside the call, up to its
// first wait. A task can be awaited by another task (once), or left to run on its own with
// Forget(); destroying an unfinished Task object also leaves it to run on its own.
//
// Cancellation: a task whose parameters include a CancellationToken (or a LifeToken) is tied
// to it. Once the token is cancelled (its source cancelled, or its object destroyed) the task
// stops at its next await, or at the one it is suspended on at the next tick, by an
// OperationCanceled exception that unwinds it; a task that awaits it sees the same exception.
// A cancelled task logs nothing. Any other exception that leaves a task is kept for the task
// that awaits it (thrown again at its co_await) or, when nobody does, logged as an error.
// Engine::Reset cancels every waiting task. Main thread only, apart from RunOnWorker's
// function.
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Await.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"

namespace engine {

// Thrown inside a cancelled task at its await; the task machinery catches it.
struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "operation canceled"; }
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    // Cancelled once `owner` is destroyed.
    explicit CancellationToken(const Object* owner) : life_(owner) {}
    explicit CancellationToken(LifeToken life) : life_(std::move(life)) {}

    bool IsCancelled() const { return (flag_ && flag_->load(std::memory_order_acquire)) || life_.IsCancelled(); }
    bool CanBeCancelled() const { return flag_ || life_.IsBound(); }
    void ThrowIfCancelled() const {
        if (IsCancelled()) throw OperationCanceled{};
    }

private:
    friend class CancellationSource;
    std::shared_ptr<const std::atomic<bool>> flag_;
    LifeToken life_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    void Cancel() { flag_->store(true, std::memory_order_release); }
    bool IsCancelled() const { return flag_->load(std::memory_order_acquire); }
    CancellationToken Token() const {
        CancellationToken t;
        t.flag_ = flag_;
        return t;
    }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

template <typename T = void>
class Task;

namespace detail {

template <typename U>
class TaskAwaiter;
template <typename F>
class WorkerAwaitable;

class TaskPromiseBase : public AwaitHost {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            TaskPromiseBase& p = self.promise();
            if (p.continuation_) return p.continuation_;
            if (p.detached_) {
                p.ReportUnobserved();
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception();

    bool Suspend(WaitSpec&& waitFor, std::coroutine_handle<> handle) override;
    void Resumed() override;

    bool IsCancelled() const;

    // Only the engine's waits, other tasks, worker calls and asynchronous operations can be
    // awaited: anything else would suspend the task without anyone to resume it.
    template <typename A>
    requires std::derived_from<std::remove_cvref_t<A>, EngineAwaitable> std::remove_cvref_t<A> await_transform(
        A&& awaitable) {
        return std::forward<A>(awaitable);
    }
    template <typename U>
    TaskAwaiter<U> await_transform(Task<U>&& task) {
        return TaskAwaiter<U>(std::move(task));
    }
    template <typename U>
    TaskAwaiter<U> await_transform(Task<U>& task) {
        return TaskAwaiter<U>(task);
    }
    template <AsyncOperationLike Op>
    WaitAwaitable await_transform(std::shared_ptr<Op> operation) {
        return WaitForOperation(std::move(operation));
    }

protected:
    // Picks up the cancellation token among the task function's parameters.
    template <typename... Args>
    void BindParameters(Args&... args) {
        (Bind(args), ...);
    }

private:
    template <typename>
    friend class engine::Task;
    template <typename>
    friend class TaskAwaiter;
    friend class TaskScheduler;

    void Bind(const CancellationToken& token) { token_ = token; }
    void Bind(const LifeToken& life) { token_ = CancellationToken(life); }
    template <typename Other>
    void Bind(const Other&) {}

    // Logs an exception that left the task when nobody awaited it.
    void ReportUnobserved();

    CancellationToken token_;
    std::coroutine_handle<> continuation_;
    std::exception_ptr error_;      // what left the body
    std::exception_ptr waitError_;  // a wait condition that threw, thrown at the await
    bool canceled_ = false;
    bool detached_ = false;
    bool observed_ = false;
    bool killed_ = false;  // cancelled by Engine::Reset
};

template <typename T>
class TaskPromise : public TaskPromiseBase {
public:
    template <typename... Args>
    explicit TaskPromise(Args&... args) {
        BindParameters(args...);
    }
    TaskPromise() = default;
    Task<T> get_return_object();
    template <typename U>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    template <typename... Args>
    explicit TaskPromise(Args&... args) {
        BindParameters(args...);
    }
    TaskPromise() = default;
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsDone() const { return handle_ && handle_.done(); }
    bool IsCanceled() const { return IsDone() && handle_.promise().canceled_; }
    bool IsFaulted() const { return IsDone() && handle_.promise().error_ != nullptr; }
    // Lets the task run on its own; it frees itself when it ends and logs its failure.
    void Forget() { Release(); }

private:
    friend class detail::TaskPromise<T>;
    template <typename>
    friend class detail::TaskAwaiter;
    explicit Task(Handle h) : handle_(h) {}

    void Release() {
        if (!handle_) return;
        Handle h = std::exchange(handle_, {});
        if (h.done()) {
            h.promise().ReportUnobserved();
            h.destroy();
        } else {
            h.promise().detached_ = true;
        }
    }

    Handle handle_;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}

// Awaits another task: resumes the awaiting one when it ends, with its result.
template <typename U>
class TaskAwaiter {
public:
    explicit TaskAwaiter(Task<U>&& owned) : owned_(std::move(owned)), task_(&owned_) {}
    explicit TaskAwaiter(Task<U>& borrowed) : task_(&borrowed) {}
    TaskAwaiter(TaskAwaiter&& other) noexcept
        : owned_(std::move(other.owned_)),
          task_(other.task_ == &other.owned_ ? &owned_ : other.task_),
          parent_(other.parent_) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        parent_ = &awaiting.promise();
        if (parent_->IsCancelled() || !task_->handle_ || task_->handle_.done()) return false;
        task_->handle_.promise().continuation_ = awaiting;
        return true;
    }
    U await_resume() {
        if (parent_) parent_->Resumed();
        if (!task_->handle_) throw OperationCanceled{};  // an empty or forgotten task
        auto& p = task_->handle_.promise();
        p.continuation_ = {};
        p.observed_ = true;
        if (p.canceled_) throw OperationCanceled{};
        if (p.error_) std::rethrow_exception(p.error_);
        if constexpr (!std::is_void_v<U>) return std::move(*p.value_);
    }

private:
    Task<U> owned_;
    Task<U>* task_;
    TaskPromiseBase* parent_ = nullptr;
};

template <typename R>
struct WorkerResult {
    std::optional<R> value;
    std::exception_ptr error;
    bool ready = false;  // main thread only: set by the action the worker posts
};
template <>
struct WorkerResult<void> {
    std::exception_ptr error;
    bool ready = false;
};

void SubmitToWorkers(std::function<void()> job);

// Runs a function on the worker pool and resumes on the main thread with its result.
template <typename F>
class WorkerAwaitable : public WaitAwaitable {
public:
    using Result = std::invoke_result_t<F&>;

    explicit WorkerAwaitable(F fn)
        : WaitAwaitable(MakeWait(WaitKind::Until)),
          fn_(std::make_shared<F>(std::move(fn))),
          result_(std::make_shared<WorkerResult<Result>>()) {
        spec_.predicate = [r = result_] { return r->ready; };
    }

    template <typename P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        host_ = &handle.promise();
        if (!host_->Suspend(std::move(spec_), handle)) return false;
        SubmitToWorkers([r = result_, fn = std::move(fn_)] {
            try {
                if constexpr (std::is_void_v<Result>) {
                    (*fn)();
                } else {
                    r->value.emplace((*fn)());
                }
            } catch (...) {
                r->error = std::current_exception();
            }
            // The main thread reads the result only after this action has run there.
            MainThreadQueue::Post([r] { r->ready = true; });
        });
        return true;
    }

    Result await_resume() {
        if (host_) host_->Resumed();
        if (result_->error) std::rethrow_exception(result_->error);
        if constexpr (!std::is_void_v<Result>) return std::move(*result_->value);
    }

private:
    std::shared_ptr<F> fn_;  // shared so that the job is copyable whatever F holds
    std::shared_ptr<WorkerResult<Result>> result_;
};

}  // namespace detail

// Resume `frames` frames later; zero or fewer goes on at once.
inline detail::WaitAwaitable DelayFrame(int frames = 1) {
    return WaitFrames(frames);
}
// Resume after `seconds` of scaled time, or of unscaled time; zero or fewer waits one frame.
inline detail::WaitAwaitable Delay(float seconds, bool unscaled = false) {
    return unscaled ? WaitForSecondsRealtime(seconds) : WaitForSeconds(seconds);
}

// Runs `fn` on a worker thread (WorkerPool::Shared) and resumes the task on the main thread
// with its result; an exception thrown by `fn` is thrown at the co_await. With g++ 12, give a
// lambda that owns something (a move-only capture) a name before the co_await: written inline
// in the co_await operand, that compiler destroys its captures twice.
template <typename F>
detail::WorkerAwaitable<std::decay_t<F>> RunOnWorker(F&& fn) {
    return detail::WorkerAwaitable<std::decay_t<F>>(std::forward<F>(fn));
}

class Tasks {
public:
    // Tasks suspended on a wait (not those awaiting another task).
    static size_t WaitingCount();

    // Frame loop entry points (see Scheduler.h).
    static void Tick(detail::TickPhase phase);
    // Cancels every waiting task: each is resumed and unwinds with OperationCanceled.
    static void Reset();
};

}  // namespace engine

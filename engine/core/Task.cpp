/*
 * Keeps the list of suspended tasks and resumes each one when its wait is over, its wait condition
 * throws or it is cancelled. TaskPromiseBase::Suspend adds a wait, Tick and Reset take it off and
 * resume the coroutine, and Resumed then turns a stored error or a cancellation into an exception
 * at the await. All tasks share one scheduler.
 */
#include "engine/core/Task.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Worker.h"

namespace engine::detail {

class TaskScheduler {
public:
    static TaskScheduler& Get() {
        // Never destroyed: tasks still waiting at exit stay reachable.
        static TaskScheduler* scheduler = new TaskScheduler();
        return *scheduler;
    }

    bool resetting() const { return resetting_; }

    void Add(TaskPromiseBase* promise, std::coroutine_handle<> handle, WaitSpec&& waitFor) {
        waits_.push_back({handle, promise, std::move(waitFor), true});
        ++active_;
    }

    size_t WaitingCount() const { return active_; }

    void Tick(TickPhase phase) {
        // Counts nested passes, since a resumed task runs arbitrary code: only the outermost pass
        // compacts, as erasing entries earlier would shift the indexes an outer loop is using.
        ++iterating_;
        // By index: a resumed task may append a new wait, which is looked at next tick.
        for (size_t i = 0; i < waits_.size(); ++i) {
            if (!waits_[i].active) continue;
            TaskPromiseBase* promise = waits_[i].promise;
            // Cancellation is checked before eligibility, so a cancelled task resumes in whichever
            // phase comes next.
            bool resume = promise->IsCancelled();
            if (!resume && WaitIsEligible(waits_[i].waitFor, phase)) {
                try {
                    resume = WaitIsOver(waits_[i].waitFor, phase);
                } catch (...) {
                    // Kept for Resumed, which throws it inside the task instead of out of Tick.
                    promise->waitError_ = std::current_exception();
                    resume = true;
                }
            }
            if (resume) Take(i).resume();
        }
        if (--iterating_ == 0) Compact();
    }

    void Reset() {
        resetting_ = true;
        // A cancelled task may catch the exception and await again; that await throws at
        // once while resetting, so this loop ends.
        while (active_ > 0) {
            ++iterating_;
            for (size_t i = 0; i < waits_.size(); ++i) {
                if (!waits_[i].active) continue;
                waits_[i].promise->killed_ = true;
                Take(i).resume();
            }
            if (--iterating_ == 0) Compact();
        }
        resetting_ = false;
    }

private:
    struct Wait {
        std::coroutine_handle<> handle;
        TaskPromiseBase* promise;
        WaitSpec waitFor;
        bool active;
    };

    // Retires the entry before the caller resumes the task, whose code may append to waits_ and
    // move its elements. Dropping the predicate releases what it captured without waiting for
    // Compact.
    std::coroutine_handle<> Take(size_t i) {
        waits_[i].active = false;
        waits_[i].waitFor.predicate = nullptr;
        --active_;
        return waits_[i].handle;
    }

    void Compact() {
        // active_ counts the active waits: the usual tick has nothing to drop.
        if (active_ == waits_.size()) return;
        std::erase_if(waits_, [](const Wait& w) { return !w.active; });
    }

    std::vector<Wait> waits_;
    size_t active_ = 0;
    int iterating_ = 0;
    bool resetting_ = false;
};

void TaskPromiseBase::unhandled_exception() {
    // Rethrows the exception in flight to sort it by type: cancellation only sets a flag, so
    // nothing is logged for it.
    try {
        throw;
    } catch (const OperationCanceled&) {
        canceled_ = true;
    } catch (...) {
        error_ = std::current_exception();
    }
}

bool TaskPromiseBase::Suspend(WaitSpec&& waitFor, std::coroutine_handle<> handle) {
    // False lets the coroutine run on without suspending; if it is cancelled, Resumed throws.
    if (IsCancelled() || WaitIsImmediate(waitFor)) return false;
    BeginWait(waitFor);
    TaskScheduler::Get().Add(this, handle, std::move(waitFor));
    return true;
}

void TaskPromiseBase::Resumed() {
    // The exchange clears the error first, so a task that catches it does not get it again at its
    // next await.
    if (waitError_) std::rethrow_exception(std::exchange(waitError_, nullptr));
    if (IsCancelled()) throw OperationCanceled{};
}

bool TaskPromiseBase::IsCancelled() const {
    return killed_ || TaskScheduler::Get().resetting() || token_.IsCancelled();
}

void TaskPromiseBase::ReportUnobserved() {
    if (error_ && !observed_) {
        observed_ = true;
        Log::Error("task failed: " + ExceptionText(error_));
    }
}

void SubmitToWorkers(std::function<void()> job) {
    WorkerPool::Shared().Submit(std::move(job));
}

}  // namespace engine::detail

namespace engine {

size_t Tasks::WaitingCount() {
    return detail::TaskScheduler::Get().WaitingCount();
}
void Tasks::Tick(detail::TickPhase phase) {
    detail::TaskScheduler::Get().Tick(phase);
}
void Tasks::Reset() {
    detail::TaskScheduler::Get().Reset();
}

}  // namespace engine

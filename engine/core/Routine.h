#pragma once
// Step routines: coroutines started on a component that resume once per frame, after some
// frames or seconds, at the end of the frame, when a condition holds, when an asynchronous
// operation is done, or when a nested routine ends.
//
//   Routine Blink(SpriteView* view) {
//       for (int i = 0; i < 3; ++i) {
//           view->Toggle();
//           co_await WaitForSeconds(0.25f);
//       }
//       co_await Fade(view);  // a nested routine: runs now, the parent goes on when it ends
//   }
//   StartRoutine(this, Blink(view));
//
// A routine runs at once, inside StartRoutine, up to its first wait. It stops with its
// component: when the component is destroyed or its object is no longer active in the
// hierarchy (disabling only the component does not stop it). StartRoutine on a component
// whose object is inactive logs an error and starts nothing. An exception that leaves a
// routine is logged and stops it; one that leaves a nested routine is thrown again in its
// parent at the co_await, which may catch it. Main thread only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Await.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
struct RoutineState;
}

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    friend class RoutineScheduler;
    friend struct ChildRoutineAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    // Destroying a suspended frame also destroys the nested routines it awaits: they are
    // held by the awaiters inside it.
    void Destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// Awaiting a nested routine runs it as a child of the awaiting one.
struct ChildRoutineAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume();
};

struct Routine::promise_type final : detail::AwaitHost {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // Lazy: the scheduler (or the parent's co_await) runs the first step.
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    bool Suspend(detail::WaitSpec&& waitFor, std::coroutine_handle<> handle) override;
    void Resumed() override {}

    // Only the engine's waits, nested routines and asynchronous operations can be awaited:
    // anything else would suspend the routine without anyone to resume it.
    template <typename A>
    requires std::derived_from<std::remove_cvref_t<A>, detail::EngineAwaitable> std::remove_cvref_t<A> await_transform(
        A&& awaitable) {
        return std::forward<A>(awaitable);
    }
    ChildRoutineAwaiter await_transform(Routine&& child) { return ChildRoutineAwaiter{std::move(child)}; }
    template <AsyncOperationLike Op>
    detail::WaitAwaitable await_transform(std::shared_ptr<Op> operation) {
        return WaitForOperation(std::move(operation));
    }
};

// Names one started routine; a default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routines {
public:
    // Starts `routine` on `owner` and runs it to its first wait.
    static RoutineHandle Start(Component* owner, Routine routine);
    // Stops one routine. A routine that stops itself goes on to its next wait and ends there.
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component* owner);
    // Whether the routine is started and not yet ended or stopped.
    static bool IsRunning(RoutineHandle handle);
    static size_t ActiveCount();
    static size_t ActiveCount(const Component* owner);

    // Frame loop entry points (see Scheduler.h).
    static void Tick(detail::TickPhase phase);
    static void Reset();
};

inline RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return Routines::Start(owner, std::move(routine));
}
inline void StopRoutine(RoutineHandle handle) {
    Routines::Stop(handle);
}
inline void StopAllRoutines(const Component* owner) {
    Routines::StopAll(owner);
}

// Hooks for the object model: a component is destroyed, or objects were deactivated (every
// routine whose component's object is no longer active in the hierarchy stops). The ticks
// check the same, so calling them only makes the stop immediate.
void RoutinesOnOwnerGone(const Component* owner);
void RoutinesOnDeactivated();

}  // namespace engine

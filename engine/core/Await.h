#pragma once
// The waits that step routines (Routine.h) and tasks (Task.h) suspend on: the next frame,
// a number of frames, seconds of scaled or unscaled time, the end of the frame, a condition,
// or an asynchronous operation. The same awaitable types work in both kinds of coroutine;
// the coroutine's promise decides who keeps the wait and resumes it.
//
// When a wait is over is decided by the frame loop's ticks (Scheduler.h): right after the
// Update hooks for every wait but the end-of-frame one, which is decided at the end of the
// frame. A wait never ends in the tick that started it, so a coroutine resumed by a tick
// resumes again at the next tick at the earliest; a wait started in frame F (outside the
// end-of-frame tick) is first looked at in frame F + 1 (end of frame: F itself).
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace detail {

enum class WaitKind : uint8_t { NextFrame, Frames, Seconds, SecondsRealtime, EndOfFrame, Until, While };
enum class TickPhase : uint8_t { AfterUpdate, EndOfFrame };

struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    int frames = 0;
    // A length in seconds until the wait begins, then its due time on the chosen clock.
    double seconds = 0;
    std::function<bool()> predicate;
    // When the wait began: frame count, and whether that frame's end-of-frame tick had begun.
    int64_t frame = 0;
    bool afterEndOfFrame = false;
};

// True when the wait needs no suspension at all (zero or fewer frames).
bool WaitIsImmediate(const WaitSpec& waitFor);
// Called when a coroutine suspends on the wait: stamps it and turns seconds into a due time.
void BeginWait(WaitSpec& waitFor);
// Whether `waitFor` may be looked at in a tick of this phase (kind and start stamp).
bool WaitIsEligible(const WaitSpec& waitFor, TickPhase phase);
// Whether an eligible wait is over; counts frames down. May throw (a throwing condition).
bool WaitIsOver(WaitSpec& waitFor, TickPhase phase);
// The frame loop marks the start of its end-of-frame tick; Reset forgets it.
void MarkEndOfFrameTick();
void ResetWaitClock();

// The message of an exception, for log lines.
std::string ExceptionText(const std::exception_ptr& error);

// What a coroutine's promise offers to the awaitables.
class AwaitHost {
public:
    // Takes the wait over; false to go on at once without suspending.
    virtual bool Suspend(WaitSpec&& waitFor, std::coroutine_handle<> handle) = 0;
    // Runs as every await ends; a cancelled task throws here.
    virtual void Resumed() = 0;

protected:
    ~AwaitHost() = default;
};

// Base of every awaitable the engine's coroutines accept (their promises refuse others).
struct EngineAwaitable {};

class WaitAwaitable : public EngineAwaitable {
public:
    explicit WaitAwaitable(WaitSpec waitFor) : spec_(std::move(waitFor)) {}
    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        host_ = &handle.promise();
        return host_->Suspend(std::move(spec_), handle);
    }
    void await_resume() {
        if (host_) host_->Resumed();
    }

protected:
    WaitSpec spec_;
    AwaitHost* host_ = nullptr;
};

inline WaitSpec MakeWait(WaitKind kind) {
    WaitSpec s;
    s.kind = kind;
    return s;
}

}  // namespace detail

// Resume at the next frame: `co_await NextFrame{}` or `co_await Yield()`.
struct NextFrame : detail::WaitAwaitable {
    NextFrame() : WaitAwaitable(detail::MakeWait(detail::WaitKind::NextFrame)) {}
};
inline NextFrame Yield() {
    return {};
}

// Resume `frames` frames later; zero or fewer goes on at once.
inline detail::WaitAwaitable WaitFrames(int frames) {
    auto s = detail::MakeWait(detail::WaitKind::Frames);
    s.frames = frames;
    return detail::WaitAwaitable(std::move(s));
}

// Seconds of scaled game time: frozen while the time scale is 0. Zero or fewer waits one frame.
inline detail::WaitAwaitable WaitForSeconds(float seconds) {
    auto s = detail::MakeWait(detail::WaitKind::Seconds);
    s.seconds = seconds;
    return detail::WaitAwaitable(std::move(s));
}

// Seconds of unscaled time: goes on whatever the time scale.
inline detail::WaitAwaitable WaitForSecondsRealtime(float seconds) {
    auto s = detail::MakeWait(detail::WaitKind::SecondsRealtime);
    s.seconds = seconds;
    return detail::WaitAwaitable(std::move(s));
}

// Resume at the end of the frame, after rendering.
inline detail::WaitAwaitable WaitForEndOfFrame() {
    return detail::WaitAwaitable(detail::MakeWait(detail::WaitKind::EndOfFrame));
}

// Resume at the first tick at which `predicate` holds (looked at once per frame, from the next).
inline detail::WaitAwaitable WaitUntil(std::function<bool()> predicate) {
    auto s = detail::MakeWait(detail::WaitKind::Until);
    s.predicate = std::move(predicate);
    return detail::WaitAwaitable(std::move(s));
}

// Resume at the first tick at which `predicate` no longer holds.
inline detail::WaitAwaitable WaitWhile(std::function<bool()> predicate) {
    auto s = detail::MakeWait(detail::WaitKind::While);
    s.predicate = std::move(predicate);
    return detail::WaitAwaitable(std::move(s));
}

// An asynchronous operation: anything with `bool isDone() const`, such as a scene load.
template <typename Op>
concept AsyncOperationLike = requires(const Op& op) {
    { op.isDone() } -> std::convertible_to<bool>;
};

// Resume once the operation is done. The wait keeps the operation alive; a null one is done.
template <AsyncOperationLike Op>
detail::WaitAwaitable WaitForOperation(std::shared_ptr<Op> operation) {
    if (!operation) return WaitFrames(0);
    return WaitUntil([op = std::move(operation)] { return static_cast<bool>(op->isDone()); });
}

}  // namespace engine

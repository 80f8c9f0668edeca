#pragma once
// One-shot timers: run an action after some seconds on behalf of an owner object.
//
//   Timers::Set(this, 0.5f, this, &PauseButton::EnableInput);
//   Timers::Set(this, 2.0f, this, "push", [this] { PushDataToServer(); });
//
// Setting a timer for an action that already has one pending replaces that timer: actions
// are equal when they have the same target and method (or, for a function, the same target
// and key), whoever the owner. A delay of 0 or less (or an owner already gone) sets nothing.
// A timer dies with its owner, and a member-function timer also with its target when the
// target is a scene object: it is dropped without running. A null owner makes a timer that
// only Cancel, Reset or its firing ends. Timers run on the main thread in the frame loop's
// timer tick, earliest first; a timer set while timers run fires at a later tick. An
// exception that leaves an action is logged.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Scaled game time (stops while the time scale is 0) or unscaled time.
enum class TimerClock { Scaled, Unscaled };

class Timers {
public:
    template <typename T>
    static bool Set(const Object* owner, float seconds, T* target, void (std::type_identity_t<T>::*method)(),
                    TimerClock clock = TimerClock::Scaled) {
        if (!target || !method) return false;
        std::shared_ptr<detail::Life> targetLife;
        if constexpr (std::is_base_of_v<Object, T>) targetLife = target->life();
        return SetImpl(
            owner, seconds, target, MethodId<T>(method), [target, method] { (target->*method)(); },
            std::move(targetLife), clock);
    }

    static bool Set(const Object* owner, float seconds, const void* target, std::string_view key,
                    std::function<void()> action, TimerClock clock = TimerClock::Scaled);

    // True when a pending timer was cancelled.
    template <typename T>
    static bool Cancel(T* target, void (std::type_identity_t<T>::*method)()) {
        return CancelImpl(target, MethodId<T>(method));
    }
    static bool Cancel(const void* target, std::string_view key);
    template <typename T>
    static bool IsPending(T* target, void (std::type_identity_t<T>::*method)()) {
        return IsPendingImpl(target, MethodId<T>(method));
    }
    static bool IsPending(const void* target, std::string_view key);
    // Cancels every timer set on behalf of `owner`.
    static void CancelAll(const Object* owner);

    // Timers that will still run (owner and target alive).
    static size_t PendingCount();

    // Frame loop entry point (see Scheduler.h): runs the timers that are due.
    static void Tick();
    static void Reset();

private:
    template <typename T>
    static std::string MethodId(void (T::*method)()) {
        std::string id(1 + sizeof(method), '\x01');
        std::memcpy(id.data() + 1, &method, sizeof(method));
        return id;
    }
    static bool SetImpl(const Object* owner, float seconds, const void* target, std::string id,
                        std::function<void()> action, std::shared_ptr<detail::Life> targetLife, TimerClock clock);
    static bool CancelImpl(const void* target, const std::string& id);
    static bool IsPendingImpl(const void* target, const std::string& id);
};

}  // namespace engine

#pragma once
// The message dispatcher: string message ids, an optional payload (a boxed int, bool,
// enumeration or record in a std::any), an optional delay.
//
// A message sent with a delay of 0 or less reaches its listeners at once, inside Send. A
// positive delay delivers it that many seconds of scaled game time later, on the main
// thread, from the frame loop's timer tick, to whoever listens then.
//
// A listener added takes effect at once, also while a message is being delivered: it hears
// later sends (nested ones included), not the message in flight. A listener removed during a
// delivery hears nothing more, not even the message in flight. A listener with an owner is
// skipped and dropped once its owner is gone. An exception that leaves a listener is logged
// and delivery goes on. Main thread only.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

class Messenger {
public:
    using Listener = std::function<void(const std::any& payload)>;
    using Token = uint64_t;  // 0 names no listener

    static void Send(std::string_view id, std::any payload = {}, float delay = 0.0f);

    static Token AddListener(std::string_view id, Listener listener);
    static Token AddListener(std::string_view id, const Object* owner, Listener listener);
    // False when no such listener was registered under `id`.
    static bool RemoveListener(std::string_view id, Token token);
    // Removes every listener that `owner` added, under any id.
    static void RemoveListeners(const Object* owner);

    // Listeners that would hear a message sent now.
    static size_t ListenerCount(std::string_view id);
    // Delayed messages not yet delivered.
    static size_t PendingCount();

    // Frame loop entry point (see Scheduler.h): delivers the delayed messages that are due.
    static void Tick();
    // Drops every listener and every delayed message.
    static void Reset();
};

// The payload as a T, or null when it holds something else (or nothing).
template <typename T>
const T* PayloadAs(const std::any& payload) {
    return std::any_cast<T>(&payload);
}

// The payload as a T, or `fallback` when it holds something else (or nothing).
template <typename T>
T PayloadOr(const std::any& payload, T fallback = T{}) {
    const T* value = std::any_cast<T>(&payload);
    return value ? *value : std::move(fallback);
}

}  // namespace engine

#pragma once
// A queue of actions that any thread may post to; they run on the main thread at the
// start of the next frame.
#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> action);
    // Runs the actions posted before this call (actions posted while running wait a frame).
    static void RunPending();
    static size_t PendingCount();
    static void Clear();
};

}  // namespace engine

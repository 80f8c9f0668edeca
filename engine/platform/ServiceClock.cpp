/*
 * Holds delayed callbacks in one list and, in EarlyUpdate, moves those that are due to the
 * main-thread queue. Calls without a delay skip the list and are posted at once. The first use of
 * the list registers both the frame step and the hook that empties it on an engine reset.
 */
#include "engine/platform/ServiceClock.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Due {
    double at;
    std::function<void()> action;
};

std::vector<Due>& Pending() {
    static std::vector<Due> pending;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddSystem(FramePhase::EarlyUpdate, 60, [] {
            double now = Time::unscaledTimeAsDouble();
            std::vector<std::function<void()>> ready;
            auto& list = Pending();
            for (auto it = list.begin(); it != list.end();) {
                if (it->at <= now) {
                    // Collected first and posted after the loop, so posting can't change the list
                    // while it is being iterated.
                    ready.push_back(std::move(it->action));
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto& a : ready) MainThreadQueue::Post(std::move(a));
        });
        Engine::Get().AddResetHook([] { Pending().clear(); });
    }
    return pending;
}

}  // namespace

void ServiceClock::After(float seconds, std::function<void()> action) {
    if (!action) return;
    if (seconds <= 0) {
        Pending();  // make sure the reset hook exists
        MainThreadQueue::Post(std::move(action));
        return;
    }
    Pending().push_back({Time::unscaledTimeAsDouble() + seconds, std::move(action)});
}

size_t ServiceClock::PendingCount() {
    // Counts delayed actions still waiting, not those already posted.
    return Pending().size();
}

}  // namespace engine

#pragma once
// The frame-delayed request queue shared by the effect managers and the lane overlays.
// Every pass raises each queued request's frame count by one; a request fires once its
// count exceeds its delay, so delay 0 fires on the first pass after it was queued and
// delay d on the (d + 1)-th. Requests due in the same pass fire in queue order; the fired
// ones are removed after the pass, and only in passes where something fired.
#include <algorithm>
#include <cstddef>
#include <vector>

// Room kept in each queue so that a busy passage of play queues without allocating.
inline constexpr size_t EFFECT_QUEUE_RESERVE = 64;

template <typename TRequest, typename TFire>
void RunEffectRequestPass(std::vector<TRequest>& requests, TFire&& fire) {
    if (requests.empty()) return;
    bool anyFired = false;
    // A fired request may queue further requests; they wait for the next pass, and indices
    // stay valid while the list grows (references would not).
    const size_t count = requests.size();
    for (size_t i = 0; i < count; ++i) {
        requests[i].numOfElapsedFrames += 1;
        if (requests[i].numOfElapsedFrames > requests[i].numOfDelayFrames && !requests[i].executed) {
            requests[i].executed = true;
            anyFired = true;
            const TRequest request = requests[i];
            fire(request);
        }
    }
    if (anyFired) std::erase_if(requests, [](const TRequest& r) { return r.executed; });
}

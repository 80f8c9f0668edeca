#pragma once
// Delivery of the local services' answers: every callback goes through the main-thread
// queue, after a delay measured on the frame loop's unscaled clock (the virtual clock in
// tests), so a stand-in answers on a later frame like the real service would.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class ServiceClock {
public:
    // Posts `action` to the main-thread queue once `seconds` of unscaled time have passed
    // (0 or less: at the next frame).
    static void After(float seconds, std::function<void()> action);
    // The same, dropped when `owner` has gone by then (a service replaced or destroyed).
    static void After(float seconds, const std::shared_ptr<void>& owner, std::function<void()> action) {
        After(seconds, [w = std::weak_ptr<void>(owner), a = std::move(action)] {
            if (!w.expired()) a();
        });
    }
    static size_t PendingCount();
};

}  // namespace engine

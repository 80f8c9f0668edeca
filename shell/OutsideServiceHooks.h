#pragma once
// What the scenes ask of the outside services that stand above them: the ad start-up, the
// retention notifications and the store review. The online services fill these at start-up;
// an empty hook does nothing.
#include <functional>

#include "engine/core/ResetRegistrar.h"

struct OutsideServiceHooks {
    // Starts the ad wrapper when no start has succeeded yet (each return home).
    std::function<void()> retryAdsStart;
    // The home scene's start of the retention notifications (it works out the return id).
    std::function<void()> startNotifications;
    // The home scene's return check, a second after its start.
    std::function<void()> checkNotificationReturn;
    // After a five-star rating: the store's review sheet, at most once per install.
    std::function<void(std::function<void()> onShown)> requestStoreReview;

    static OutsideServiceHooks& Installed() {
        static OutsideServiceHooks hooks;
        return hooks;
    }
};

// A fresh run has no hook filled until its start fills them.
inline const engine::ResetRegistrar kResetOutsideServiceHooks([] { OutsideServiceHooks::Installed() = {}; });

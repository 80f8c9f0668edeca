#pragma once
// The difference between the backend's clock and the device's UTC clock, in whole seconds,
// so that time-dependent content can follow the server's time rather than a device clock the
// player may have set by hand. Until an answer arrives the difference is 0. A failed refresh
// keeps the last known difference (and says so) rather than dropping back to the device clock.
#include <cstdint>
#include <functional>

#include "base/time/DateTime.h"

class UtcServerTime {
public:
    static constexpr int32_t SHIFT_TIME = 1577836800;
    static inline int32_t DELTA_TIME = 0;
    static inline float LastGetServerTime = 0.0f;
    static inline int64_t LastGetServerTimeClient = 0;
    static inline bool Fetched = false;

    struct CurrentTimeDTO {
        int32_t shiftTime = 0;
    };

    static void Init(std::function<void(bool)> callback = {});
    static void Refresh(std::function<void(bool)> callback = {});
    static bool IsTheLocalTimeChanged();
    static int64_t CurrentSeconds();
    static DateTime Now();
    static DateTime Today();
    static DateTime Tomorrow();
    static void ResetStatics();
};

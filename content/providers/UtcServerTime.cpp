/*
 * Keeps the whole-second offset between the backend's clock and the device's, and adds it to the
 * device time it hands out. Init asks the backend and, on success, stores the offset with two
 * readings taken together, one of the engine's running time and one of the device clock. Refresh
 * compares how far both have moved since and calls Init again only when they disagree. All state
 * is static, and an engine reset hook clears it.
 */
#include "content/providers/UtcServerTime.h"

#include <cmath>

#include "base/core/MyDebug.h"
#include "base/net/WebApi.h"
#include "base/time/UtcTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
const bool registered = [] {
    engine::Engine::Get().AddResetHook([] { UtcServerTime::ResetStatics(); });
    return true;
}();
}  // namespace

void UtcServerTime::ResetStatics() {
    DELTA_TIME = 0;
    LastGetServerTime = 0.0f;
    LastGetServerTimeClient = 0;
    Fetched = false;
}

void UtcServerTime::Init(std::function<void(bool)> callback) {
    // One shared holder, because the callback is moved in once but both the success and the
    // failure handler need it.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(callback));
    WebApi::GetCurrentTime(
        [done](const ApiNumberResponse& response) {
            // Only the low 32 bits of the answer count. An answer of 5000 against a device reading
            // of 4990 stores +10, and CurrentSeconds then runs ten seconds ahead of the device.
            DELTA_TIME = static_cast<int32_t>(static_cast<uint32_t>(response.data & 0xffffffff)) -
                         UtcTime::CurrentShiftSeconds();
            LastGetServerTime = engine::Time::realtimeSinceStartup();
            LastGetServerTimeClient = UtcTime::CurrentSeconds();
            Fetched = true;
            if (*done) (*done)(true);
        },
        [done](const ApiNumberResponse& response) {
            MyDebug::LogWarning("Server time could not be refreshed (code " + std::to_string(response.code) +
                                "); keeping the last known offset of " + std::to_string(DELTA_TIME) + " s");
            if (*done) (*done)(false);
        });
}

void UtcServerTime::Refresh(std::function<void(bool)> callback) {
    if (IsTheLocalTimeChanged()) {
        Init(std::move(callback));
    } else if (callback) {
        callback(true);
    }
}

bool UtcServerTime::IsTheLocalTimeChanged() {
    const float real = engine::Time::realtimeSinceStartup() - LastGetServerTime;
    const float device = static_cast<float>(UtcTime::CurrentSeconds() - LastGetServerTimeClient);
    // The device clock counts whole seconds, so rounding alone can put the two spans almost a
    // second apart. A clock set an hour ahead ten seconds after the fetch gives 10 against 3610,
    // which is a change.
    return std::fabs(real - device) > 1.0f;
}

int64_t UtcServerTime::CurrentSeconds() {
    return UtcTime::CurrentSeconds() + DELTA_TIME;
}
DateTime UtcServerTime::Now() {
    return UtcTime::Now().AddMillis(int64_t(DELTA_TIME) * 1000);
}
DateTime UtcServerTime::Today() {
    return UtcTime::ToDay().AddMillis(int64_t(DELTA_TIME) * 1000);
}
DateTime UtcServerTime::Tomorrow() {
    return UtcTime::Tomorrow().AddMillis(int64_t(DELTA_TIME) * 1000);
}

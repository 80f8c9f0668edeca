/*
 * Stands in for the vibrator by recording and logging each accepted pulse. The record and the
 * vibrator flag share one state object, which an engine reset returns to its defaults.
 */
#include "engine/platform/AndroidBridge.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

struct BridgeState {
    bool hasVibrator = true;
    std::vector<AndroidBridge::Pulse> pulses;
};

BridgeState& State() {
    static BridgeState state;
    // Kept outside BridgeState so that a reset does not clear it and the hook is added only once.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddResetHook([] { State() = BridgeState{}; });
    }
    return state;
}

}  // namespace

int AndroidBridge::SdkInt() {
    return Device::androidApiLevel();
}
bool AndroidBridge::HasVibrator() {
    return Device::platform() == RuntimePlatform::Android && State().hasVibrator;
}
void AndroidBridge::SetHasVibrator(bool has) {
    State().hasVibrator = has;
}

bool AndroidBridge::Vibrate(int64_t durationMs, int amplitude) {
    if (!HasVibrator() || durationMs <= 0) return false;
    // An amplitude of -1 passes through unchanged, and is forced where effects are unsupported.
    // Otherwise 0 is raised to 1 and 300 lowered to 255.
    if (!SupportsVibrationEffect())
        amplitude = -1;
    else if (amplitude != -1)
        amplitude = std::clamp(amplitude, 1, 255);
    State().pulses.push_back({durationMs, amplitude});
    Log::Info("[vibrator] " + std::to_string(durationMs) + " ms, amplitude " + std::to_string(amplitude));
    return true;
}

const std::vector<AndroidBridge::Pulse>& AndroidBridge::Pulses() {
    // Refers to the live list, so later pulses, ClearPulses and a reset change what the caller
    // sees.
    return State().pulses;
}
void AndroidBridge::ClearPulses() {
    State().pulses.clear();
}

}  // namespace engine

/*
 * Turns each feedback kind into a vibrator pulse and keeps a list of the kinds played. Play()
 * records the kind first and then asks Device for the platform, so the list fills on every
 * platform while AndroidBridge is called only on Android. The initialized flag is merely reported
 * and does not gate playing. An engine reset clears both the flag and the list.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Engine.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

struct HapticState {
    bool initialized = false;
    std::vector<HapticType> played;
};

HapticState& State() {
    static HapticState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddResetHook([] { State() = HapticState{}; });
    }
    return state;
}

struct PulseShape {
    int ms;
    int amplitude;
};

// Gives length in milliseconds and strength on the bridge's 1..255 scale, so HeavyImpact is at
// full strength.
PulseShape ShapeOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {10, 60};
        case HapticType::Success:
            return {30, 120};
        case HapticType::Warning:
            return {40, 160};
        case HapticType::Failure:
            return {50, 200};
        case HapticType::LightImpact:
            return {20, 80};
        case HapticType::MediumImpact:
            return {30, 150};
        case HapticType::HeavyImpact:
            return {40, 255};
        case HapticType::None:
            return {0, 0};
    }
    // Reached only by an integer outside the enum, such as a stored 9 cast to the type.
    return {0, 0};
}

}  // namespace

void Haptics::Initialize() {
    State().initialized = true;
}
void Haptics::Release() {
    State().initialized = false;
}
bool Haptics::IsInitialized() {
    return State().initialized;
}
int Haptics::AndroidSdkVersion() {
    return AndroidBridge::SdkInt();
}

void Haptics::Play(HapticType type) {
    if (type == HapticType::None) return;
    State().played.push_back(type);
    PulseShape shape = ShapeOf(type);
    if (Device::platform() == RuntimePlatform::Android) AndroidBridge::Vibrate(shape.ms, shape.amplitude);
}

// Passes no amplitude, so the device default applies, and adds nothing to the played list.
void Haptics::Vibrate() {
    if (Device::platform() == RuntimePlatform::Android) AndroidBridge::Vibrate(400);
}

const std::vector<HapticType>& Haptics::Played() {
    return State().played;
}
void Haptics::ClearPlayed() {
    State().played.clear();
}

}  // namespace engine

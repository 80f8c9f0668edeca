#pragma once
// The haptics package: short feedback of a few kinds. The integers are what the game
// stores for the chosen kind, so they must not change.
#include <vector>

namespace engine {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

class Haptics {
public:
    // The iPhone engine start and stop; they only mark the state on this build.
    static void Initialize();
    static void Release();
    static bool IsInitialized();
    // The Android version the package reports (the API level).
    static int AndroidSdkVersion();
    // Plays one kind: on Android as a vibrator pulse of the kind's length and strength.
    // None plays nothing.
    static void Play(HapticType type);
    // A plain vibration of the device's default length.
    static void Vibrate();
    static const std::vector<HapticType>& Played();
    static void ClearPlayed();
};

}  // namespace engine

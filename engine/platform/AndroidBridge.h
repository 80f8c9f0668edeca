#pragma once
// The answers to the calls the game makes into Android's Java side: the system's API level
// and the vibrator service. On desktop the vibrator is a recorder: each pulse is logged and
// kept for tests.
#include <cstdint>
#include <vector>

namespace engine {

class AndroidBridge {
public:
    // android.os.Build.VERSION.SDK_INT; 0 when not running as Android.
    static int SdkInt();
    // Whether the system has a vibrator service (Android only; settable for tests).
    static bool HasVibrator();
    static void SetHasVibrator(bool has);
    // VibrationEffect exists from API 26 on.
    static bool SupportsVibrationEffect() { return SdkInt() > 25; }

    struct Pulse {
        int64_t durationMs;
        int amplitude;  // 1..255, or -1 for the device default
    };
    // One-shot vibration; amplitude is clamped to 1..255 (or -1), ignored below API 26.
    // False when there is no vibrator.
    static bool Vibrate(int64_t durationMs, int amplitude = -1);
    static const std::vector<Pulse>& Pulses();
    static void ClearPulses();
};

}  // namespace engine

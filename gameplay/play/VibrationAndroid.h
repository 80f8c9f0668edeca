#pragma once
// The bridge to the Android system vibrator: one-shot pulses of a given length and
// amplitude. Pulses need the platform's vibration effects (API level 26 on) and a vibrator
// service; without them nothing happens and nothing is reported.
#include <cstdint>

class VibrationAndroid {
public:
    static inline bool allowVibration = true;

    // The Android API level (0 off Android).
    static int Sdk();
    // The vibration effect class is there (API level above 25).
    static bool IsSupportVibration();
    // One-shot vibration when supported and allowed.
    static void Vibrate(int64_t durationMs, int amplitude);
};

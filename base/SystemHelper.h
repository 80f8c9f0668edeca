#pragma once
// Build-time platform flags, run-time platform tests, the screen ratio and the device id.
// This build is the Android build run on a desktop or headless machine: the build flags
// say Android, the run-time tests say "not a phone".
#include <string>

class SystemHelper {
public:
    static constexpr bool IsAndroidPlatform() { return true; }
    static constexpr bool IsIOSPlatform() { return false; }
    static constexpr bool IsIOS120HzDevice() { return false; }

    static bool IsAndroid() { return false; }
    static bool IsIOS() { return false; }
    static bool IsWebGL() { return false; }
    static bool IsMobile() { return IsAndroid() || IsIOS(); }
    static bool IsRealDevice() { return IsWebGL() || IsAndroid() || IsIOS(); }
    static bool IsEditor() { return false; }

    // A stable id of this machine: the SHA-256 of its machine id, so that the raw id never
    // leaves the device; empty when the machine has none.
    static std::string GetDeviceId();

    static float GetCurrentRatio();
    static bool IsTabletDevice();
    // Measured once per process.
    static bool IsTablet();

private:
    static inline bool _isTablet = false;
    static inline bool _isCheckedTablet = false;
};

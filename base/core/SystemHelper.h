#pragma once
// Build-time platform flags, run-time platform tests, the screen ratio and the device id.
// This build is the Android build: the build flags say Android, and the run-time tests ask
// the engine's device facts, which answer as an Android phone unless told otherwise.
#include <string>

#include "engine/core/ResetRegistrar.h"

class SystemHelper {
public:
    static constexpr bool IsAndroidPlatform() { return true; }
    static constexpr bool IsIOSPlatform() { return false; }
    static constexpr bool IsIOS120HzDevice() { return false; }

    static bool IsAndroid();
    static bool IsIOS();
    static bool IsWebGL();
    static bool IsMobile() { return IsAndroid() || IsIOS(); }
    static bool IsRealDevice() { return IsWebGL() || IsAndroid() || IsIOS(); }
    static bool IsEditor();
    // The platform reports network reachability; no request is made.
    static bool IsOnline();

    // The device's stable id, kept by the platform layer.
    static std::string GetDeviceId();

    static float GetCurrentRatio();
    static bool IsTabletDevice();
    // Measured once per process.
    static bool IsTablet();

private:
    static inline bool _isTablet = false;
    static inline bool _isCheckedTablet = false;
    // Measured again after Engine::Reset (the next test's screen may differ).
    static inline const engine::ResetToInitial kResetStatics{_isTablet, _isCheckedTablet};
};

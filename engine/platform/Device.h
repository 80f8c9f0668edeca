#pragma once
// Facts about the device the game runs on. On desktop the answers are those of an Android
// phone by default, so that the Android paths run and are tested here; each can be set
// (tests, or TOLVA_PLATFORM=linux|android|iphone|webgl|editor in the environment).
// Screen size, dpi, refresh rate and safe area are the core's Screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace engine {

#define TOLVA_RUNTIME_PLATFORM_VALUES(X) \
    X(Android) X(IPhonePlayer) X(WebGLPlayer) X(LinuxPlayer) X(LinuxEditor) X(WindowsEditor) X(OSXEditor)
enum class RuntimePlatform { TOLVA_RUNTIME_PLATFORM_VALUES(TOLVA_ENUM_VALUE) };

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view RuntimePlatformName(RuntimePlatform platform);

class Device {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    // Physical memory in MB (read from the system unless set).
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    // Reachability as the system reports it; no request is made. Local area network by
    // default; set for tests and by the windowed backend.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // A random 32-digit hex id, made once and kept in a file of the writable folder. It is
    // not a stored setting, so that deleting every setting (log-out) keeps the device's id.
    static std::string deviceUniqueIdentifier();

    // "major.minor.patch" of this build unless set.
    static std::string appVersion();
    static void SetAppVersion(std::string version);

    // The Android API level the device answers with (34 unless set); 0 on other platforms.
    static int androidApiLevel();
    static void SetAndroidApiLevel(int level);
    // Like "Android OS 14 / API-34".
    static std::string operatingSystem();

    // The system language's English name ("English" unless set).
    static std::string systemLanguage();
    static void SetSystemLanguage(std::string language);

    // Back to the defaults (Engine::Reset does this).
    static void ResetToDefaults();
};

}  // namespace engine

TOLVA_ENUM_TABLE(engine::RuntimePlatform, TOLVA_RUNTIME_PLATFORM_VALUES)

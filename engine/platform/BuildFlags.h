#pragma once
// The build-time platform flags. This is the Android build: the Android paths are compiled
// in and the iPhone paths are off, whatever machine the build runs on.
namespace engine {

struct BuildFlags {
    static constexpr bool kAndroid = true;
    static constexpr bool kIOS = false;
    static constexpr bool kIOS120HzDevice = false;
};

}  // namespace engine

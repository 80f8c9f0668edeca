#pragma once
#include <string>

// Values that stand in for the device's own in test builds.
struct TestEnvironment {
    std::string deviceId;
    std::string countryCode;
    // The song-list address used in content-tool mode.
    std::string contentToolUrl;
    std::string songListUrl;
    std::string editorRemoteConfigUrl;
};

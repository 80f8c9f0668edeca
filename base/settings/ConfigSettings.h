#pragma once
#include <string>

// The song-list address and versions of one environment.
struct ConfigSettings {
    std::string songListUrl = "localhost";
    std::string songListVersion = "1.0.0";
    // The version reported to analytics.
    std::string appVersion = "1.0.7";
};

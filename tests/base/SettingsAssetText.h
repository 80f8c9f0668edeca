#pragma once
// Every value of a build settings asset in one text, so that two readings of one file can be
// compared with ==, and a difference shows where it lies.
#include <string>

#include "base/settings/BuildSettingsAsset.h"

namespace testkit {

inline std::string DescribeSettings(const BuildSettingsAsset& a) {
    std::string out = std::to_string(static_cast<int>(a.environment));
    const auto add = [&out](const std::string& v) { out += "|" + v; };
    const auto flag = [&out](bool v) { out += v ? "|1" : "|0"; };
    for (const WebApiSettings& w : a.apiSettings) {
        add(w.serverAddress);
        add(w.serverPort);
        flag(w.useSecureProtocol);
        add(w.tokenSecret);
        for (const auto& h : w.GetRequestHeaders()) add(h.name + "=" + h.value);
    }
    for (const ConfigSettings& c : a.liveConfig) {
        add(c.songListUrl);
        add(c.songListVersion);
        add(c.appVersion);
    }
    const TestEnvironment& t = a.testEnvironment;
    for (const std::string* v : {&t.deviceId, &t.countryCode, &t.contentToolUrl, &t.songListUrl,
                                 &t.editorRemoteConfigUrl, &a.adMediationAppKey, &a.adMediationAppKeyAndroid,
                                 &a.attributionDevKey, &a.attributionAppID, &a.saveDataPassword})
        add(*v);
    for (bool v : {a.useTestEnvironment, a.useTestEnvironmentInLiveApp, a.useTestSongList, a.useTestRemoteConfig,
                   a.showDebugConsole, a.useEmbedSongList, a.cheatNotify, a.forceAutoPlay, a.forceContentTool,
                   a.attributionIsDebug})
        flag(v);
    return out;
}

}  // namespace testkit

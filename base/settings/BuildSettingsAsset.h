#pragma once
// The build's settings as a JSON data asset (resources/Settings/GameSettings.json): the
// environment, the three backend endpoints, the three song-list settings, the test values,
// the developer switches, the service keys and the save-data password. A missing or broken
// asset, or a missing value, leaves the defaults; a value of the wrong type is logged.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/core/Environment.h"
#include "base/core/TestEnvironment.h"
#include "base/settings/ConfigSettings.h"
#include "base/settings/WebApiSettings.h"

struct BuildSettingsAsset {
    static constexpr const char* RESOURCE_PATH = "Settings/GameSettings.json";

    Environment environment = Environment::Local;
    // Indexed by Environment.
    std::array<WebApiSettings, 3> apiSettings;
    std::array<ConfigSettings, 3> liveConfig;
    TestEnvironment testEnvironment;
    bool useTestEnvironment = false;
    bool useTestEnvironmentInLiveApp = false;
    bool useTestSongList = false;
    bool useTestRemoteConfig = false;
    bool showDebugConsole = false;
    bool useEmbedSongList = false;
    bool cheatNotify = false;
    bool forceAutoPlay = false;
    bool forceContentTool = false;
    std::string adMediationAppKey;
    std::string adMediationAppKeyAndroid;
    std::string attributionDevKey;
    std::string attributionAppID;
    bool attributionIsDebug = true;
    std::string saveDataPassword;

    static BuildSettingsAsset FromJson(const nlohmann::json& json);
    // Reads a file; the defaults (and an error line) when it is missing or no JSON object.
    static BuildSettingsAsset Load(const std::string& path);

    // The asset of the resources folder, read on first use.
    static const BuildSettingsAsset& Get();
    // Replaces the shared asset (tests, or a build that reads its settings elsewhere); a live
    // GameSettings takes its values.
    static void Set(const BuildSettingsAsset& asset);
    static std::string ResourcesFolder();
};

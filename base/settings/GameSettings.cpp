/*
 * Gives the rest of the program its build settings, from the live component or, while there is
 * none, from the shared asset. The constructor copies the asset into the fields, Awake makes the
 * first object the live one and has later ones destroyed, and Start applies the application-wide
 * display settings. The static getters test the weak instance handle on each call, so they work
 * before the object wakes and after it is gone. BuildSettingsAsset::Set calls ApplyAsset again to
 * refresh a live object.
 */
#include "base/settings/GameSettings.h"

#include "base/core/SystemHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppControl.h"
#include "engine/storage/StoredSettings.h"

GameSettings::GameSettings() {
    ApplyAsset(BuildSettingsAsset::Get());
}

// The array positions follow Environment: 0 is Local, 1 Dev and 2 Live, the same mapping the
// getters below use. A setting added to the asset and to this class needs a line here, or its
// getter would change from the asset's value to the field's default once the object is live.
void GameSettings::ApplyAsset(const BuildSettingsAsset& asset) {
    _environment = asset.environment;
    _apiSettingsLocal = asset.apiSettings[0];
    _apiSettingsDev = asset.apiSettings[1];
    _apiSettingsLive = asset.apiSettings[2];
    _liveConfigLocal = asset.liveConfig[0];
    _liveConfigDev = asset.liveConfig[1];
    _liveConfigLive = asset.liveConfig[2];
    testEnvironment = asset.testEnvironment;
    _useTestEnvironment = asset.useTestEnvironment;
    _useTestEnvironmentInLiveApp = asset.useTestEnvironmentInLiveApp;
    _useTestSongList = asset.useTestSongList;
    _useTestRemoteConfig = asset.useTestRemoteConfig;
    _showDebugConsole = asset.showDebugConsole;
    _useEmbedSongList = asset.useEmbedSongList;
    _cheatNotify = asset.cheatNotify;
    _forceAutoPlay = asset.forceAutoPlay;
    _forceContentTool = asset.forceContentTool;
    _adMediationAppKey = asset.adMediationAppKey;
    _adMediationAppKeyAndroid = asset.adMediationAppKeyAndroid;
    _attributionDevKey = asset.attributionDevKey;
    _attributionAppID = asset.attributionAppID;
    _attributionIsDebug = asset.attributionIsDebug;
}

// The first object to wake stays. A later one has its whole game object destroyed, other
// components included, and must not take over the handle.
void GameSettings::Awake() {
    if (GameSettings* live = instance.get(); live && live != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void GameSettings::Start() {
    // An object that lost in Awake may not touch the application-wide settings.
    if (instance.get() != this) return;
    // Frames at the display's own rate, on in the background, and a screen that never dims.
    engine::AppControl::SetTargetFrameRate(engine::AppControl::currentResolution().refreshRate);
    engine::AppControl::SetRunInBackground(true);
    engine::AppControl::SetSleepTimeout(engine::AppControl::kNeverSleep);
    if (transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// A duplicate is destroyed while the first object lives on, so the handle is cleared by its owner
// alone.
void GameSettings::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameSettings::OnApplicationFocus(bool focused) {
    if (focused) SetFpsTo60OnIos();
}

void GameSettings::OnApplicationPause(bool paused) {
    if (!paused) SetFpsTo60OnIos();
}

void GameSettings::SetFpsTo60OnIos() {
    if (!SystemHelper::IsIOS() || !SystemHelper::IsRealDevice()) return;
    // Reached only on an iPhone build, which this is not; the stored choice is read so that
    // the rule stays whole: 120 Hz needs the player's choice and a 120 Hz device.
    const bool wants120 = engine::StoredSettings::GetInt("IOS-120HZ", 0) == 1 && SystemHelper::IsIOS120HzDevice();
    (void)wants120;
}

Environment GameSettings::Env() {
    if (GameSettings* s = instance.get()) return s->_environment;
    return BuildSettingsAsset::Get().environment;
}

// Returns a reference into the live object or the shared asset. It is valid as long as that owner
// is, and ApplyAsset or BuildSettingsAsset::Set can change the values behind it.
const WebApiSettings& GameSettings::GetWebApiSettings() {
    const Environment env = Env();
    if (GameSettings* s = instance.get()) {
        switch (env) {
            case Environment::Dev:
                return s->_apiSettingsDev;
            case Environment::Live:
                return s->_apiSettingsLive;
            default:
                return s->_apiSettingsLocal;
        }
    }
    const auto& asset = BuildSettingsAsset::Get();
    // The value is compared by name instead of used as an index, so that one outside the enum
    // picks entry 0 and not memory past the array.
    return asset.apiSettings[env == Environment::Dev ? 1 : env == Environment::Live ? 2 : 0];
}

const ConfigSettings& GameSettings::GetConfigSettings() {
    const Environment env = Env();
    if (GameSettings* s = instance.get()) {
        switch (env) {
            case Environment::Dev:
                return s->_liveConfigDev;
            case Environment::Live:
                return s->_liveConfigLive;
            default:
                return s->_liveConfigLocal;
        }
    }
    const auto& asset = BuildSettingsAsset::Get();
    return asset.liveConfig[env == Environment::Dev ? 1 : env == Environment::Live ? 2 : 0];
}

const TestEnvironment& GameSettings::GetTestEnvironment() {
    if (GameSettings* s = instance.get()) return s->testEnvironment;
    return BuildSettingsAsset::Get().testEnvironment;
}

bool GameSettings::UsesTestEnvironment() {
    const Environment env = Env();
    bool useTest = false, useInLive = false;
    if (GameSettings* s = instance.get()) {
        useTest = s->_useTestEnvironment;
        useInLive = s->_useTestEnvironmentInLiveApp;
    } else {
        useTest = BuildSettingsAsset::Get().useTestEnvironment;
        useInLive = BuildSettingsAsset::Get().useTestEnvironmentInLiveApp;
    }
    // With Live and just the first switch on, the result is false; with the second on, it is true
    // in any environment, Local and Dev included.
    return (useTest && (env == Environment::Local || env == Environment::Dev)) || useInLive;
}

std::string GameSettings::DeviceID() {
    return UsesTestEnvironment() ? GetTestEnvironment().deviceId : SystemHelper::GetDeviceId();
}

std::string GameSettings::TestingRegion() {
    return UsesTestEnvironment() ? GetTestEnvironment().countryCode : std::string();
}

// Defines one getter per use. decltype takes the type from the asset's member, bool or
// std::string, so the result is a copy that outlives the object; it has to match the declaration
// in the class.
#define TOLVA_SETTING(Name, field, assetField)                      \
    decltype(BuildSettingsAsset::assetField) GameSettings::Name() { \
        if (GameSettings* s = instance.get()) return s->field;      \
        return BuildSettingsAsset::Get().assetField;                \
    }

TOLVA_SETTING(IsShowDebugConsole, _showDebugConsole, showDebugConsole)
TOLVA_SETTING(UseEmbedSongList, _useEmbedSongList, useEmbedSongList)
TOLVA_SETTING(IsCheatNotify, _cheatNotify, cheatNotify)
TOLVA_SETTING(ForceAutoPlay, _forceAutoPlay, forceAutoPlay)
TOLVA_SETTING(ForceContentTool, _forceContentTool, forceContentTool)
TOLVA_SETTING(AttributionAppID, _attributionAppID, attributionAppID)
TOLVA_SETTING(AttributionDevKey, _attributionDevKey, attributionDevKey)
TOLVA_SETTING(AttributionIsDebug, _attributionIsDebug, attributionIsDebug)
TOLVA_SETTING(IsUseTestRemoteConfig, _useTestRemoteConfig, useTestRemoteConfig)
TOLVA_SETTING(UseTestSongList, _useTestSongList, useTestSongList)

#undef TOLVA_SETTING

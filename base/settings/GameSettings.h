#pragma once
// The build's settings object, placed in the splash scene and kept across scene loads. Its
// values come from the settings asset (BuildSettingsAsset). The static accessors read the
// live instance; before one exists they read the asset, so that early callers get the
// build's values rather than nothing.
#include <string>

#include "base/settings/BuildSettingsAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameSettings : public engine::Component {
public:
    Environment _environment = Environment::Local;
    WebApiSettings _apiSettingsLocal;
    WebApiSettings _apiSettingsDev;
    WebApiSettings _apiSettingsLive;
    ConfigSettings _liveConfigLocal;
    ConfigSettings _liveConfigDev;
    ConfigSettings _liveConfigLive;
    TestEnvironment testEnvironment;
    bool _useTestEnvironment = false;
    bool _useTestEnvironmentInLiveApp = false;
    bool _useTestSongList = false;
    bool _useTestRemoteConfig = false;
    bool _showDebugConsole = false;
    bool _useEmbedSongList = false;
    bool _cheatNotify = false;
    bool _forceAutoPlay = false;
    bool _forceContentTool = false;
    std::string _adMediationAppKey;
    std::string _adMediationAppKeyAndroid;
    std::string _attributionDevKey;
    std::string _attributionAppID;
    bool _attributionIsDebug = true;

    GameSettings();
    void ApplyAsset(const BuildSettingsAsset& asset);

    static GameSettings* Instance() { return instance.get(); }
    static Environment Env();
    // By environment; a value outside the enumeration selects Local.
    static const WebApiSettings& GetWebApiSettings();
    static const ConfigSettings& GetConfigSettings();
    static const TestEnvironment& GetTestEnvironment();
    // The test device id when the test environment applies, else the device's own.
    static std::string DeviceID();
    static std::string TestingRegion();
    static bool IsShowDebugConsole();
    static bool UseEmbedSongList();
    static bool IsCheatNotify();
    static bool ForceAutoPlay();
    static bool ForceContentTool();
    static std::string AttributionAppID();
    static std::string AttributionDevKey();
    static bool AttributionIsDebug();
    static bool IsUseTestRemoteConfig();
    static bool UseTestSongList();

    // On an iPhone player: 60 frames a second (120 Hz is never offered in this build) and no
    // vertical sync. Nothing elsewhere.
    void SetFpsTo60OnIos();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static bool UsesTestEnvironment();

    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<GameSettings> instance;
};

#pragma once
// The ad-unit ids per platform and ad kind, and the ad service's own settings (app keys and
// two debug switches): settings assets of the resources folder
// ("Settings/AdsUnitConfigs.json", "Settings/AdMediationSettings.json"). The checked-in
// values are development values; a build sets its own.
#include <optional>
#include <string>

struct AdsUnitConfigs {
    static constexpr const char* RESOURCE_PATH = "Settings/AdsUnitConfigs.json";

    bool IosBannerAd = false;
    bool IosInterstitialAd = false;
    bool IosRewardedVideoAd = false;
    std::string IosBannerAdUnitId;
    std::string IosInterstitialAdUnitId;
    std::string IosRewardedVideoAdUnitId;
    bool AndroidBannerAd = false;
    bool AndroidInterstitialAd = false;
    bool AndroidRewardedVideoAd = false;
    std::string AndroidBannerAdUnitId;
    std::string AndroidInterstitialAdUnitId;
    std::string AndroidRewardedVideoAdUnitId;

    // None when the asset is missing or not a JSON object.
    static std::optional<AdsUnitConfigs> Load(const std::string& path = RESOURCE_PATH);
};

struct AdMediationSettings {
    static constexpr const char* RESOURCE_PATH = "Settings/AdMediationSettings.json";

    std::string androidAppKey;
    std::string iosAppKey;
    bool enableAdapterDebug = false;
    bool enableIntegrationHelper = false;

    static std::optional<AdMediationSettings> Load(const std::string& path = RESOURCE_PATH);
};

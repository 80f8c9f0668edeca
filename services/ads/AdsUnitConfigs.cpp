/*
 * Loads two sets of ads settings from JSON resources. Each Load starts from a default object and
 * overwrites a member only where the file has its key with a value of the fitting type, so a
 * partial file still gives a result.
 */
#include "services/ads/AdsUnitConfigs.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace {
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The type is tested before get, which throws on a mismatch; a bool member given the string
    // "true" therefore keeps its default.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else {
        if (it->is_string()) out = it->template get<std::string>();
    }
}
}  // namespace

std::optional<AdsUnitConfigs> AdsUnitConfigs::Load(const std::string& path) {
    const auto j = engine::Resources::LoadJson(path);
    // No result means that nothing was loaded or that the root is not an object, such as []; an
    // empty {} gives the defaults instead.
    if (!j || !j->is_object()) return std::nullopt;
    AdsUnitConfigs c;
    Read(*j, "IosBannerAd", c.IosBannerAd);
    Read(*j, "IosInterstitialAd", c.IosInterstitialAd);
    Read(*j, "IosRewardedVideoAd", c.IosRewardedVideoAd);
    Read(*j, "IosBannerAdUnitId", c.IosBannerAdUnitId);
    Read(*j, "IosInterstitialAdUnitId", c.IosInterstitialAdUnitId);
    Read(*j, "IosRewardedVideoAdUnitId", c.IosRewardedVideoAdUnitId);
    Read(*j, "AndroidBannerAd", c.AndroidBannerAd);
    Read(*j, "AndroidInterstitialAd", c.AndroidInterstitialAd);
    Read(*j, "AndroidRewardedVideoAd", c.AndroidRewardedVideoAd);
    Read(*j, "AndroidBannerAdUnitId", c.AndroidBannerAdUnitId);
    Read(*j, "AndroidInterstitialAdUnitId", c.AndroidInterstitialAdUnitId);
    Read(*j, "AndroidRewardedVideoAdUnitId", c.AndroidRewardedVideoAdUnitId);
    return c;
}

std::optional<AdMediationSettings> AdMediationSettings::Load(const std::string& path) {
    const auto j = engine::Resources::LoadJson(path);
    if (!j || !j->is_object()) return std::nullopt;
    AdMediationSettings s;
    Read(*j, "androidAppKey", s.androidAppKey);
    Read(*j, "iosAppKey", s.iosAppKey);
    Read(*j, "enableAdapterDebug", s.enableAdapterDebug);
    Read(*j, "enableIntegrationHelper", s.enableIntegrationHelper);
    return s;
}

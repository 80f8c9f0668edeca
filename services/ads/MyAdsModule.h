#pragma once
// The game's only contact with the ad mediation service: starts it from the settings assets,
// creates one ad object per ad kind that has an ad-unit id on this platform, loads the first
// interstitial and rewarded ads shortly after the start, turns the service's callbacks into a
// few listener actions and flags, reports every impression to analytics, and offers load,
// availability and show for each kind.
//
// A reward is granted only on the service's own reward callback (never because an ad stayed
// on screen long enough), and a second start while one is running or after one succeeded
// subscribes nothing twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/core/SingletonMono.h"

namespace engine {
class AdObject;
struct AdImpression;
}  // namespace engine

class MyAdsModule : public SingletonMono<MyAdsModule> {
public:
    static constexpr const char* ADS_BANNER_SHOWED = "ADS_BANNER_SHOWED";
    static constexpr const char* ADS_BANNER_HIDED = "ADS_BANNER_HIDED";

    // Start the service when the component starts (a scene value).
    bool _initializedOnStart = true;

    bool IsInitialized() const { return _isInitialized; }
    bool IsStarting() const { return _isStarting; }
    std::function<void(bool)> OnReadyVideoAds;
    std::function<void(bool)> OnReadyInterstitialAds;
    std::function<void(bool)> OnReadyBannerAds;

    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedVideoAdUnitId;
    bool IsHasAvailableBanner = false;

    // Starts the service; not awaited. Nothing while a start is running or after one succeeded.
    void Initialized();

    bool IsEnabledRewardedVideo() const { return !rewardedVideoAdUnitId.empty(); }
    bool IsEnabledInterstitial() const { return !interstitialAdUnitId.empty(); }
    bool IsEnabledBanner() const { return !bannerAdUnitId.empty(); }

    bool LoadRewardAds();
    bool HasAvailableVideoAds() const;
    // onClosed gets (watched, showed); watched is true only when the service granted the reward.
    bool ShowRewardAds(std::function<void()> onWatchedVideoAds, std::function<void(bool, bool)> onClosedVideoAds);
    bool LoadInterstitial();
    bool HasAvailableInterstitialAds() const;
    bool ShowInterstitial(std::function<void()> onWatchedInterstitialAds,
                          std::function<void(bool)> onClosedInterstitialAds);
    bool HasAvailableBanner() const { return IsEnabledBanner() && IsHasAvailableBanner; }
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DebugForceLoadRewardAd();

    // Reports one impression: the "ad_impression" event and the ad-revenue report.
    static void ReportImpression(const engine::AdImpression& impression);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void SubscribeBanner();

    bool _isInitialized = false;
    bool _isStarting = false;
    bool _impressionsSubscribed = false;
    std::function<void()> _onWatchedVideoAds;
    std::function<void(bool, bool)> _onClosedVideoAds;
    bool _watchedVideoAds = false;
    bool _showedVideoAds = false;
    int64_t _showAdsAt = 0;
    bool _isDownloadingVideoAd = false;
    std::function<void()> _onWatchedInterstitialAds;
    std::function<void(bool)> _onClosedInterstitialAds;
    bool _watchedInterstitialAds = false;
    std::shared_ptr<engine::AdObject> bannerAd;
    std::shared_ptr<engine::AdObject> interstitialAd;
    std::shared_ptr<engine::AdObject> rewardedVideoAd;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

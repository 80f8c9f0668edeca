/*
 * Reads the ad settings, starts the ad service and turns its callbacks into flags and listener
 * calls. Initialized fills the ad-unit ids and starts the service; on success OnStarted creates
 * the ad objects, subscribes to them and schedules the first interstitial and rewarded loads. The
 * show methods store the caller's actions, which the subscribed callbacks run later. Callbacks
 * that can outlive the module hold a weak copy of _alive and check it before touching the module,
 * so OnDestroy can cut them off in one step.
 */
#include "services/ads/MyAdsModule.h"

#include <algorithm>
#include <cctype>

#include "base/core/MyDebug.h"
#include "base/time/UtcTime.h"
#include "engine/core/Messenger.h"
#include "engine/platform/BuildFlags.h"
#include "engine/platform/Services.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tweens.h"
#include "services/ads/AdsUnitConfigs.h"
#include "services/analytics/AnalyticFunc.h"

namespace {

// The attribution service's names for the mediation networks it knows by name; any other
// network is reported as custom mediation.
std::string MediationNetworkType(std::string network) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    // Lowering the name first makes the comparisons ignore case: "AppLovin" and "applovin" both
    // end as "applovin_max".
    std::transform(network.begin(), network.end(), network.begin(), [](unsigned char c) { return std::tolower(c); });
    if (network == "ironsource") return "ironsource";
    if (network == "applovinmax" || network == "applovin") return "applovin_max";
    if (network == "googleadmob" || network == "admob") return "google_admob";
    if (network == "fyber") return "fyber";
    return "custom_mediation";
}

}  // namespace

// Static on purpose of use: the impression callback can call it without holding a module pointer.
// One impression gives two reports with the same revenue and currency, one to analytics and one to
// attribution.
void MyAdsModule::ReportImpression(const engine::AdImpression& impression) {
    AnalyticFunc::ANALYTIC("ad_impression", AnalyticParams{{"ad_platform", std::string("local_mediation")},
                                                           {"ad_source", impression.info.networkName},
                                                           {"ad_unit_name", impression.instanceName},
                                                           {"ad_format", impression.info.adFormat},
                                                           {"currency", std::string("USD")},
                                                           {"value", impression.info.revenue}});
    engine::AdRevenue revenue;
    revenue.monetizationNetwork = impression.info.networkName;
    revenue.mediationNetwork = MediationNetworkType(impression.info.networkName);
    revenue.revenue = impression.info.revenue;
    revenue.currency = "USD";
    revenue.additionalParameters = {{"af_quantity", "1"}};
    engine::Services::Attribution().LogAdRevenue(revenue);
}

void MyAdsModule::Start() {
    if (_initializedOnStart) Initialized();
}

// Ends the module's part in callbacks still registered with the service, the ad objects or the
// tweens.
void MyAdsModule::OnDestroy() {
    // The module holds the only strong reference, so this expires every weak copy at once. It
    // comes before the clearing so that a callback arriving from here on already finds the module
    // gone.
    _alive.reset();
    // An ad object exists only for a kind with a unit id and after a successful start, so each
    // pointer is tested before its events are cleared.
    for (auto* ad : {&bannerAd, &interstitialAd, &rewardedVideoAd}) {
        if (*ad) {
            (*ad)->OnLoaded.Clear();
            (*ad)->OnLoadFailed.Clear();
            (*ad)->OnDisplayed.Clear();
            (*ad)->OnDisplayFailed.Clear();
            (*ad)->OnRewarded.Clear();
            (*ad)->OnClosed.Clear();
        }
    }
}

// Runs its checks in order and returns at the first failure. Both state flags are then still
// false, so a later call can try again from the beginning.
void MyAdsModule::Initialized() {
    if (_isInitialized || _isStarting) return;
    try {
        const auto settings = AdMediationSettings::Load();
        if (!settings) {
            MyDebug::Error2("Can't find the ad mediation settings asset");
            return;
        }
        const auto units = AdsUnitConfigs::Load();
        if (!units) {
            MyDebug::Error2("Can't find AdsUnitConfig asset");
            return;
        }
        // The platform is chosen at compile time. A kind that is switched off gets an empty id
        // even if the asset holds one, and the empty id is what later keeps OnStarted from
        // creating that ad and makes the IsEnabled methods answer false.
        if constexpr (engine::BuildFlags::kIOS) {
            bannerAdUnitId = units->IosBannerAd ? units->IosBannerAdUnitId : "";
            interstitialAdUnitId = units->IosInterstitialAd ? units->IosInterstitialAdUnitId : "";
            rewardedVideoAdUnitId = units->IosRewardedVideoAd ? units->IosRewardedVideoAdUnitId : "";
        } else if constexpr (engine::BuildFlags::kAndroid) {
            bannerAdUnitId = units->AndroidBannerAd ? units->AndroidBannerAdUnitId : "";
            interstitialAdUnitId = units->AndroidInterstitialAd ? units->AndroidInterstitialAdUnitId : "";
            rewardedVideoAdUnitId = units->AndroidRewardedVideoAd ? units->AndroidRewardedVideoAdUnitId : "";
        } else {
            MyDebug::Error2("Unsupported platform");
            MyDebug::Error2("PullAdsUnitConfigs failed");
            return;
        }
        // Other platforms have already returned above, so "not iOS" means Android here.
        const std::string appKey = engine::BuildFlags::kIOS ? settings->iosAppKey : settings->androidAppKey;
        if (appKey.empty()) {
            MyDebug::Error2("The ad service cannot start without an app key");
            return;
        }
        auto& service = engine::Services::Ads();
        service.SetPauseGameWhileShowing(true);
        // Set before Initialize, because the callback clears it: if the service answered inside
        // the call, setting it afterwards would leave the module marked as starting and block each
        // later attempt.
        _isStarting = true;
        std::weak_ptr<bool> alive = _alive;
        service.Initialize(appKey, [this, alive](bool ok, engine::AdError error) {
            // Must stay the first statement: after OnDestroy the captured module pointer may no
            // longer be valid.
            if (alive.expired()) return;
            _isStarting = false;
            // On failure _isInitialized stays false and _isStarting is already cleared, so
            // Initialized may be called again.
            if (!ok) {
                MyDebug::Error2("The ad service did not start: " + error.message);
                return;
            }
            OnStarted();
        });
    } catch (const std::exception& e) {
        _isStarting = false;
        MyDebug::Exception2(e);
    }
}

// Creates what the filled ids ask for. Each ad is created only when its pointer is still null, and
// its callbacks are attached straight after creation, before any load, so no load result is
// missed.
void MyAdsModule::OnStarted() {
    auto& service = engine::Services::Ads();
    // The impression event belongs to the service and not to an ad object, so this flag keeps a
    // repeated run from adding a second handler and reporting each impression twice.
    if (!_impressionsSubscribed) {
        _impressionsSubscribed = true;
        std::weak_ptr<bool> alive = _alive;
        // OnDestroy does not remove this handler from the service; it captures only the weak
        // marker and becomes a no-op once the module is gone.
        service.OnImpression.Add([alive](engine::AdImpression impression) {
            if (!alive.expired()) ReportImpression(impression);
        });
    }
    if (!rewardedVideoAdUnitId.empty() && !rewardedVideoAd) {
        rewardedVideoAd = service.CreateAd(engine::AdKind::Rewarded, rewardedVideoAdUnitId);
        SubscribeRewarded();
    }
    if (!interstitialAdUnitId.empty() && !interstitialAd) {
        interstitialAd = service.CreateAd(engine::AdKind::Interstitial, interstitialAdUnitId);
        SubscribeInterstitial();
    }
    if (!bannerAdUnitId.empty() && !bannerAd) {
        bannerAd = service.CreateAd(engine::AdKind::Banner, bannerAdUnitId, engine::BannerPosition::BottomCenter);
        SubscribeBanner();
    }
    // Must be true before the delayed calls fire, since both load methods refuse to work without
    // it. No banner load is scheduled here; LoadBanner does that on request.
    _isInitialized = true;
    std::weak_ptr<bool> alive = _alive;
    // The first loads are staggered: the interstitial after 1 second, the rewarded ad after 2.
    engine::Tweens::DelayedCall(
        1.0f,
        [this, alive] {
            if (!alive.expired()) LoadInterstitial();
        },
        true);
    engine::Tweens::DelayedCall(
        2.0f,
        [this, alive] {
            if (!alive.expired()) LoadRewardAds();
        },
        true);
}

// Translates one rewarded show into the caller's two actions. Shown and rewarded, then closed,
// gives onClosed(true, true); closed early without a reward gives (false, true); a failed display
// gives (false, false).
void MyAdsModule::SubscribeRewarded() {
    std::weak_ptr<bool> alive = _alive;
    auto live = [alive] { return !alive.expired(); };
    rewardedVideoAd->OnLoaded.Add([this, live](engine::AdInfo) {
        if (!live()) return;
        // Either load result clears the in-flight flag; if one of the two did not, LoadRewardAds
        // would refuse further loads.
        _isDownloadingVideoAd = false;
        if (OnReadyVideoAds) OnReadyVideoAds(true);
    });
    rewardedVideoAd->OnLoadFailed.Add([this, live](engine::AdError) {
        if (!live()) return;
        _isDownloadingVideoAd = false;
        if (OnReadyVideoAds) OnReadyVideoAds(false);
    });
    rewardedVideoAd->OnDisplayed.Add([this, live](engine::AdInfo) {
        if (live()) _showedVideoAds = true;
    });
    rewardedVideoAd->OnDisplayFailed.Add([this, live](engine::AdError, engine::AdInfo) {
        if (live() && _onClosedVideoAds) _onClosedVideoAds(false, false);
    });
    rewardedVideoAd->OnRewarded.Add([this, live](engine::AdInfo) {
        if (!live()) return;
        // The flag is set before the action runs and is read again by the closed callback, which
        // passes it on as the first argument.
        _watchedVideoAds = true;
        if (_onWatchedVideoAds) _onWatchedVideoAds();
    });
    rewardedVideoAd->OnClosed.Add([this, live](engine::AdInfo) {
        if (live() && _onClosedVideoAds) _onClosedVideoAds(_watchedVideoAds, _showedVideoAds);
    });
}

// An interstitial has no reward, so being displayed counts as watched: the flag is set in
// OnDisplayed and handed to the closed action.
void MyAdsModule::SubscribeInterstitial() {
    std::weak_ptr<bool> alive = _alive;
    auto live = [alive] { return !alive.expired(); };
    interstitialAd->OnLoaded.Add([this, live](engine::AdInfo) {
        if (live() && OnReadyInterstitialAds) OnReadyInterstitialAds(true);
    });
    interstitialAd->OnLoadFailed.Add([this, live](engine::AdError) {
        if (live() && OnReadyInterstitialAds) OnReadyInterstitialAds(false);
    });
    interstitialAd->OnDisplayed.Add([this, live](engine::AdInfo) {
        if (!live()) return;
        _watchedInterstitialAds = true;
        if (_onWatchedInterstitialAds) _onWatchedInterstitialAds();
    });
    interstitialAd->OnDisplayFailed.Add([this, live](engine::AdError, engine::AdInfo) {
        if (live() && _onClosedInterstitialAds) _onClosedInterstitialAds(false);
    });
    interstitialAd->OnClosed.Add([this, live](engine::AdInfo) {
        if (live() && _onClosedInterstitialAds) _onClosedInterstitialAds(_watchedInterstitialAds);
    });
}

void MyAdsModule::SubscribeBanner() {
    std::weak_ptr<bool> alive = _alive;
    auto live = [alive] { return !alive.expired(); };
    bannerAd->OnLoaded.Add([this, live](engine::AdInfo) {
        if (!live()) return;
        // Set before the listeners and the message, so that code reacting to them already sees
        // HasAvailableBanner as true.
        IsHasAvailableBanner = true;
        if (OnReadyBannerAds) OnReadyBannerAds(true);
        engine::Messenger::Send(ADS_BANNER_SHOWED);
        // A banner is shown as soon as it has loaded.
        if (bannerAd) bannerAd->Show();
    });
    bannerAd->OnLoadFailed.Add([this, live](engine::AdError) {
        if (!live()) return;
        IsHasAvailableBanner = false;
        if (OnReadyBannerAds) OnReadyBannerAds(false);
        engine::Messenger::Send(ADS_BANNER_HIDED);
    });
}

bool MyAdsModule::LoadRewardAds() {
    // Returns true only when a load was really requested. An ad that is ready or still loading is
    // left alone, and false therefore does not mean that no ad is available.
    if (!_isInitialized || !rewardedVideoAd || rewardedVideoAd->IsReady() || _isDownloadingVideoAd) return false;
    _isDownloadingVideoAd = true;
    rewardedVideoAd->Load();
    return true;
}

// Skips the ready and in-flight checks of LoadRewardAds; only the ad object must exist.
void MyAdsModule::DebugForceLoadRewardAd() {
    if (!rewardedVideoAd) return;
    _isDownloadingVideoAd = true;
    rewardedVideoAd->Load();
}

bool MyAdsModule::HasAvailableVideoAds() const {
    return _isInitialized && rewardedVideoAd && rewardedVideoAd->IsReady();
}

// True means the show was requested, not that the ad appeared: a display failure arrives later
// through onClosedVideoAds(false, false). With false, neither of the passed actions is stored or
// called.
bool MyAdsModule::ShowRewardAds(std::function<void()> onWatchedVideoAds,
                                std::function<void(bool, bool)> onClosedVideoAds) {
    if (!_isInitialized || !rewardedVideoAd) return false;
    // Results of the previous show are cleared first; otherwise an ad closed early could report
    // the earlier ad's reward.
    _watchedVideoAds = false;
    _showedVideoAds = false;
    if (!rewardedVideoAd->IsReady()) return false;
    // Stored before Show so that callbacks raised during that call already find the new actions.
    _onWatchedVideoAds = std::move(onWatchedVideoAds);
    _onClosedVideoAds = std::move(onClosedVideoAds);
    _showAdsAt = UtcTime::CurrentSeconds();
    rewardedVideoAd->Show();
    return true;
}

// Unlike the rewarded load there is no in-flight flag, so only a ready ad stops a new request. An
// exception is logged and returned as false.
bool MyAdsModule::LoadInterstitial() {
    if (!_isInitialized || !interstitialAd) return false;
    try {
        if (interstitialAd->IsReady()) return false;
        interstitialAd->Load();
        return true;
    } catch (const std::exception& e) {
        MyDebug::Exception2(e);
        return false;
    }
}

bool MyAdsModule::HasAvailableInterstitialAds() const {
    return _isInitialized && interstitialAd && interstitialAd->IsReady();
}

// Follows the same order as ShowRewardAds: clear the flag, check readiness, store the actions,
// then show.
bool MyAdsModule::ShowInterstitial(std::function<void()> onWatchedInterstitialAds,
                                   std::function<void(bool)> onClosedInterstitialAds) {
    if (!_isInitialized || !interstitialAd) return false;
    _watchedInterstitialAds = false;
    if (!interstitialAd->IsReady()) return false;
    _onWatchedInterstitialAds = std::move(onWatchedInterstitialAds);
    _onClosedInterstitialAds = std::move(onClosedInterstitialAds);
    interstitialAd->Show();
    return true;
}

void MyAdsModule::LoadBanner() {
    if (!_isInitialized || !bannerAd) return;
    try {
        // Availability is withdrawn until the load callback answers, so ShowBanner does nothing in
        // between.
        IsHasAvailableBanner = false;
        bannerAd->Load();
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

void MyAdsModule::ShowBanner() {
    if (!_isInitialized || !HasAvailableBanner()) return;
    engine::Messenger::Send(ADS_BANNER_SHOWED);
    bannerAd->Show();
}

void MyAdsModule::HideBanner() {
    // Sent before the checks, so listeners are told to treat the banner as hidden even when no
    // banner was ever created.
    engine::Messenger::Send(ADS_BANNER_HIDED);
    if (!_isInitialized || !bannerAd) return;
    try {
        bannerAd->Hide();
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

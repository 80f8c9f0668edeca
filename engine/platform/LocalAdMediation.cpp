/*
 * Simulates an ad network on the service clock: ads load, show and close by timers, and raise the
 * events a real one would. The service creates LocalAd objects and keeps weak pointers to them,
 * while each ad keeps a reference to the service plus a weak token that tells whether it still
 * exists. An ad does nothing on Load or Show until Initialize has succeeded. Full-screen ads go
 * from loaded to showing to closed and need a new load for each show; banners stay loaded and are
 * switched by Show and Hide.
 */
#include "engine/platform/LocalAdMediation.h"

#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/ServiceClock.h"

namespace engine {

namespace {
// The ad format strings the mediation reports for each kind.
constexpr EnumEntry<AdKind> kFormats[] = {
    {AdKind::Rewarded, "REWARDED"}, {AdKind::Interstitial, "INTERSTITIAL"}, {AdKind::Banner, "BANNER"}};

const char* FormatName(AdKind kind) {
    // The names are string literals, so data() is null-terminated.
    for (const auto& f : kFormats)
        if (f.value == kind) return f.name.data();
    return "";
}
}  // namespace

class LocalAd : public AdObject, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(LocalAdMediation& service, AdKind kind, std::string unit)
        : service_(service), alive_(service.alive_), kind_(kind), unit_(std::move(unit)) {}

    AdKind kind() const override { return kind_; }
    const std::string& adUnitId() const override { return unit_; }
    bool IsReady() const override { return loaded_; }
    bool onScreen() const { return showing_; }

    void Load() override {
        // A request during a running load is dropped without an event, as is one for a full-screen
        // ad that is already loaded. A loaded banner may load again, and each fill while it is
        // wanted counts as a new display.
        if (loading_ || !ServiceUp()) return;
        if (kind_ != AdKind::Banner && loaded_) return;
        loading_ = true;
        // Read when the load starts, so changing the setting during the delay affects only the
        // next load.
        bool fills = service_.fill;
        Later(service_.fillDelay, [this, fills] {
            // Cleared before the events are raised, so a handler can start the next load at once.
            loading_ = false;
            if (fills) {
                loaded_ = true;
                OnLoaded.Raise(Info());
                // Banners show as soon as they load.
                if (kind_ == AdKind::Banner && bannerWanted_) Display();
            } else {
                loaded_ = false;
                OnLoadFailed.Raise(AdError{204, "No fill"});
            }
        });
    }

    void Show(const std::string& placement) override {
        if (!ServiceUp()) return;
        placement_ = placement;
        if (kind_ == AdKind::Banner) {
            // Remembered even when nothing is loaded yet, so that the pending load displays the
            // banner when it fills.
            bannerWanted_ = true;
            if (loaded_ && !showing_) Later(0, [this] { Display(); });
            return;
        }
        if (!loaded_ || showing_) {
            Later(0, [this] { OnDisplayFailed.Raise(AdError{-1, "Ad not ready"}, Info()); });
            return;
        }
        loaded_ = false;  // a full-screen ad is used up by its show
        showing_ = true;
        shownAt_ = Time::unscaledTimeAsDouble();
        // Ties the timer below to this show. Say show 1 is closed early, which moves the counter
        // to 2, and the next show takes 3: the first timer still holds 1 and leaves the new ad
        // alone instead of closing it too soon with a reward.
        int generation = ++generation_;
        Later(0, [this] { Displayed(); });
        Later(service_.showSeconds, [this, generation] {
            if (showing_ && generation == generation_) Close(true);
        });
    }

    void Hide() override {
        if (kind_ != AdKind::Banner) return;
        // Also stops a Display() that is already queued, since that checks the flag again when it
        // runs.
        bannerWanted_ = false;
        if (!showing_) return;
        showing_ = false;
        Later(0, [this] { OnHidden.Raise(Info()); });
    }

    // Shared by the show timer, which passes true, and CloseShownAd(). The ad leaves the screen
    // state at once, and the reward event comes before the closed event.
    void Close(bool rewarded) {
        if (!showing_ || kind_ == AdKind::Banner) return;
        showing_ = false;
        ++generation_;
        bool reward = kind_ == AdKind::Rewarded && rewarded;
        Later(0, [this, reward] {
            if (reward) OnRewarded.Raise(Info());
            OnClosed.Raise(Info());
        });
    }

private:
    // The token has to be tested first, because service_ is a plain reference that dangles once
    // the service is destroyed.
    bool ServiceUp() const { return !alive_.expired() && service_.IsInitialized(); }

    // The actions capture a bare this, so they have to go through here, where they are skipped if
    // the ad has been destroyed. Holding a weak pointer keeps a pending timer from prolonging the
    // ad's life. The ad must be owned by a shared_ptr, as CreateAd() arranges.
    void Later(float seconds, std::function<void()> action) {
        std::weak_ptr<LocalAd> self = shared_from_this();
        ServiceClock::After(seconds, [self, action = std::move(action)] {
            if (self.lock()) action();
        });
    }

    AdInfo Info() const {
        AdInfo info;
        info.adUnitId = unit_;
        info.adFormat = FormatName(kind_);
        info.networkName = "LocalNetwork";
        info.placement = placement_;
        info.revenue = alive_.expired() ? 0 : service_.revenuePerImpression;
        return info;
    }

    void Display() {
        if (!bannerWanted_ || !loaded_) return;
        showing_ = true;
        Displayed();
    }

    void Displayed() {
        AdInfo info = Info();
        OnDisplayed.Raise(info);
        // Tested after OnDisplayed, since a handler of that event may have released the service.
        if (!alive_.expired()) service_.OnImpression.Raise(AdImpression{info, "local_" + unit_, "USD"});
    }

    LocalAdMediation& service_;
    std::weak_ptr<void> alive_;
    AdKind kind_;
    std::string unit_;
    std::string placement_;
    bool loading_ = false, loaded_ = false, showing_ = false, bannerWanted_ = false;
    double shownAt_ = 0;
    int generation_ = 0;
};

void LocalAdMediation::Initialize(const std::string& appKey, std::function<void(bool, AdError)> onDone) {
    // The window's stand-in for the ads this service shows.
    AdPlaceholder::Install();
    // Decided at the call, not after the delay. A failed start leaves an earlier success in place.
    bool ok = initSucceeds && !appKey.empty();
    ServiceClock::After(initDelay, alive_, [this, ok, onDone = std::move(onDone)] {
        if (ok) initialized_ = true;
        if (onDone) onDone(ok, ok ? AdError{} : AdError{1, "Ad service failed to start"});
    });
}

// The caller owns the ad. Expired entries stay in the list and are skipped by the loops below,
// whose casts rely on only LocalAd objects being added here. The banner position is ignored.
std::shared_ptr<AdObject> LocalAdMediation::CreateAd(AdKind kind, const std::string& adUnitId, BannerPosition) {
    auto ad = std::make_shared<LocalAd>(*this, kind, adUnitId);
    ads_.push_back(ad);
    return ad;
}

std::optional<LocalAdMediation::OnScreenAd> LocalAdMediation::OnScreen() const {
    std::optional<OnScreenAd> banner;
    for (const auto& w : ads_) {
        auto ad = std::static_pointer_cast<LocalAd>(w.lock());
        if (!ad || !ad->onScreen()) continue;
        if (ad->kind() != AdKind::Banner) return OnScreenAd{ad->kind(), ad->adUnitId()};
        banner = OnScreenAd{ad->kind(), ad->adUnitId()};
    }
    return banner;
}

void LocalAdMediation::CloseShownAd(bool rewarded) {
    for (const auto& w : ads_) {
        auto ad = std::static_pointer_cast<LocalAd>(w.lock());
        if (ad && ad->onScreen() && ad->kind() != AdKind::Banner) ad->Close(rewarded);
    }
}

}  // namespace engine

#pragma once
// The ad mediation service: start-up with an app key, and one ad object per ad unit
// (rewarded, interstitial, banner) with load, ready, show and hide and their events.
// Every event runs on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdKind { Rewarded = 0, Interstitial, Banner };

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;  // "REWARDED", "INTERSTITIAL", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdImpression {
    AdInfo info;
    std::string instanceName;
    std::string currency = "USD";
};

// A listener list: handlers run in the order they were added.
template <typename... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    void Raise(Args... args) const {
        for (const auto& h : std::vector(handlers_)) {
            if (h) h(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

class AdObject {
public:
    virtual ~AdObject() = default;
    virtual AdKind kind() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement = {}) = 0;
    // Banners only; nothing for the other kinds.
    virtual void Hide() = 0;

    AdEvent<AdInfo> OnLoaded;
    AdEvent<AdError> OnLoadFailed;
    AdEvent<AdInfo> OnDisplayed;
    AdEvent<AdError, AdInfo> OnDisplayFailed;
    AdEvent<AdInfo> OnRewarded;  // rewarded only
    AdEvent<AdInfo> OnClicked;
    AdEvent<AdInfo> OnClosed;  // full-screen kinds
    AdEvent<AdInfo> OnHidden;  // banners
    AdEvent<AdInfo> OnInfoChanged;
};

enum class BannerPosition { BottomCenter = 0, TopCenter };

class AdMediationService {
public:
    virtual ~AdMediationService() = default;
    // onDone(true, {}) after a successful start; onDone(false, error) otherwise.
    virtual void Initialize(const std::string& appKey, std::function<void(bool, AdError)> onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<AdObject> CreateAd(AdKind kind, const std::string& adUnitId,
                                               BannerPosition position = BannerPosition::BottomCenter) = 0;
    virtual void SetPauseGameWhileShowing(bool pause) = 0;
    AdEvent<AdImpression> OnImpression;
};

}  // namespace engine

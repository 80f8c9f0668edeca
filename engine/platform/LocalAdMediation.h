#pragma once
// The local ad stand-in. Start-up succeeds or fails as set; loads fill or fail after
// `fillDelay` seconds of the frame clock; a shown full-screen ad stays "on screen" for
// `showSeconds` (or until CloseShownAd), a rewarded one grants its reward when it was on
// screen that long, and every display raises an impression. While an ad is on screen,
// OnScreen() names it, so the window can draw a placeholder over the game.
#include <optional>

#include "engine/platform/AdMediationService.h"

namespace engine {

class LocalAdMediation : public AdMediationService, public std::enable_shared_from_this<LocalAdMediation> {
public:
    void Initialize(const std::string& appKey, std::function<void(bool, AdError)> onDone) override;
    bool IsInitialized() const override { return initialized_; }
    std::shared_ptr<AdObject> CreateAd(AdKind kind, const std::string& adUnitId,
                                       BannerPosition position = BannerPosition::BottomCenter) override;
    void SetPauseGameWhileShowing(bool pause) override { pauseGame_ = pause; }

    bool initSucceeds = true;
    float initDelay = 0.2f;
    bool fill = true;
    float fillDelay = 1.0f;
    float showSeconds = 5.0f;
    double revenuePerImpression = 0.002;

    struct OnScreenAd {
        AdKind kind;
        std::string adUnitId;
    };
    // The full-screen ad on screen, else a shown banner, else none.
    std::optional<OnScreenAd> OnScreen() const;
    // Closes the full-screen ad on screen now; `rewarded` decides the reward of a rewarded one.
    void CloseShownAd(bool rewarded);
    bool pauseGame() const { return pauseGame_; }

private:
    friend class LocalAd;
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    bool initialized_ = false;
    bool pauseGame_ = false;
    std::vector<std::weak_ptr<AdObject>> ads_;
};

}  // namespace engine

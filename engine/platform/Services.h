#pragma once
// Where the game finds its outside services. Each starts as its local stand-in; a test or
// a platform port sets another. Engine::Reset puts fresh stand-ins back.
#include <memory>

#include "engine/platform/AdMediationService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/SignInService.h"
#include "engine/platform/StoreReviewService.h"

namespace engine {

class Services {
public:
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static AttributionService& Attribution();
    static AdMediationService& Ads();
    static NotificationService& Notifications();
    static StoreReviewService& StoreReview();
    static SignInService& SignIn();

    static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
    static void SetRemoteConfig(std::shared_ptr<RemoteConfigService> service);
    static void SetAttribution(std::shared_ptr<AttributionService> service);
    static void SetAds(std::shared_ptr<AdMediationService> service);
    static void SetNotifications(std::shared_ptr<NotificationService> service);
    static void SetStoreReview(std::shared_ptr<StoreReviewService> service);
    static void SetSignIn(std::shared_ptr<SignInService> service);

    // Fresh local stand-ins for every service.
    static void ResetToLocal();
};

}  // namespace engine

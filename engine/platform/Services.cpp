/*
 * Keeps one process-wide set of service objects, built as local versions on first use and swapped
 * singly by the setters or all together by ResetToLocal. The getters return plain references to
 * the current objects, so a reference kept across a swap or an engine reset may dangle; ask again
 * for each use.
 */
#include "engine/platform/Services.h"

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalAttribution.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/LocalSignIn.h"
#include "engine/platform/LocalStoreReview.h"

namespace engine {
namespace {

struct ServiceSet {
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<RemoteConfigService> remoteConfig;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<StoreReviewService> review;
    std::shared_ptr<SignInService> signIn;
};

// The order must match the fields of ServiceSet, since the initialisation is positional.
ServiceSet MakeLocal() {
    return {std::make_shared<LocalAnalytics>(),     std::make_shared<LocalRemoteConfig>(),
            std::make_shared<LocalAttribution>(),   std::make_shared<LocalAdMediation>(),
            std::make_shared<LocalNotifications>(), std::make_shared<LocalStoreReview>(),
            std::make_shared<LocalSignIn>()};
}

ServiceSet& Set() {
    static ServiceSet set = [] {
        // Registered once, at the first access to any service, together with building the set.
        Engine::Get().AddResetHook([] { Services::ResetToLocal(); });
        return MakeLocal();
    }();
    return set;
}

}  // namespace

AnalyticsService& Services::Analytics() {
    return *Set().analytics;
}
RemoteConfigService& Services::RemoteConfig() {
    return *Set().remoteConfig;
}
AttributionService& Services::Attribution() {
    return *Set().attribution;
}
AdMediationService& Services::Ads() {
    return *Set().ads;
}
NotificationService& Services::Notifications() {
    return *Set().notifications;
}
StoreReviewService& Services::StoreReview() {
    return *Set().review;
}
SignInService& Services::SignIn() {
    return *Set().signIn;
}

// Null is ignored here and in the other setters, which keeps the set full so the getters can
// dereference without a check. The replaced object is destroyed unless something else still shares
// it.
void Services::SetAnalytics(std::shared_ptr<AnalyticsService> s) {
    if (s) Set().analytics = std::move(s);
}
void Services::SetRemoteConfig(std::shared_ptr<RemoteConfigService> s) {
    if (s) Set().remoteConfig = std::move(s);
}
void Services::SetAttribution(std::shared_ptr<AttributionService> s) {
    if (s) Set().attribution = std::move(s);
}
void Services::SetAds(std::shared_ptr<AdMediationService> s) {
    if (s) Set().ads = std::move(s);
}
void Services::SetNotifications(std::shared_ptr<NotificationService> s) {
    if (s) Set().notifications = std::move(s);
}
void Services::SetStoreReview(std::shared_ptr<StoreReviewService> s) {
    if (s) Set().review = std::move(s);
}
void Services::SetSignIn(std::shared_ptr<SignInService> s) {
    if (s) Set().signIn = std::move(s);
}

void Services::ResetToLocal() {
    // Also discards services put in by the setters. The new set is complete before the old one is
    // released.
    Set() = MakeLocal();
}

}  // namespace engine

/*
 * Builds the full set of seams for a run of the game, hands it to InstallRunSeams, and queues the
 * online steps of the start. The analytics adapters are function statics whose addresses go into
 * the set, while the web backend is a new shared object for each set. Web requests pass through
 * that backend to ApiManager; when there is none, the error callback is answered through the
 * main-thread queue. Install and StartUp are separate calls, and StartUp only posts its work.
 */
#include "services/OnlineServices.h"

#include <memory>

#include "base/core/SystemHelper.h"
#include "base/net/WebApi.h"
#include "content/providers/ContentServices.h"
#include "content/providers/UtcServerTime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/BuildFlags.h"
#include "services/ads/MyAdsModule.h"
#include "services/analytics/AnalyticFunc.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/PlayAnalyticsService.h"
#include "services/analytics/ShellAnalyticsService.h"
#include "services/api/ApiManager.h"
#include "services/notify/MyNotify.h"
#include "services/review/AndroidReview.h"
#include "shell/ContentBridge.h"
#include "shell/PlayerMe.h"
#include "shell/PlayerMeProgress.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/scenes/ShellApp.h"

namespace {

// Forwards each operation to the live ApiManager (found or created on use).
class ApiManagerBackend : public WebApi::Backend {
public:
    template <typename Y>
    using Callback = WebApi::Callback<Y>;

    void GetWeb2Player(const ApiGetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                       Callback<ApiGetStringResponse> error) override {
        // Live only reads error, and the move happens only when a manager came back, so on the
        // other path the callback is still whole for the posted answer. The same holds for the
        // methods below.
        if (ApiManager* api = Live(error)) api->GetWeb2Player(request, std::move(success), std::move(error));
    }
    void SetWeb2Player(const ApiSetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                       Callback<ApiGetStringResponse> error) override {
        if (ApiManager* api = Live(error)) api->SetWeb2Player(request, std::move(success), std::move(error));
    }
    void LinkWithSocialAccount(const ApiLinkWithSocialRequest& request, Callback<ApiGetStringResponse> success,
                               Callback<ApiGetStringResponse> error) override {
        if (ApiManager* api = Live(error)) api->LinkWithSocialAccount(request, std::move(success), std::move(error));
    }
    void GetCurrentTime(const PvPWebApiRequest& request, Callback<ApiNumberResponse> success,
                        Callback<ApiNumberResponse> error) override {
        if (ApiManager* api = Live(error)) api->GetCurrentTime(request, std::move(success), std::move(error));
    }
    void DeleteAccount(const ApiDeleteAccountRequest& request, Callback<ApiBooleanResponse> success,
                       Callback<ApiBooleanResponse> error) override {
        if (ApiManager* api = Live(error)) api->DeleteAccount(request, std::move(success), std::move(error));
    }
    void CreateFeedback(const ApiCreateFeedbackRequest& request, Callback<ApiBooleanResponse> success,
                        Callback<ApiBooleanResponse> error) override {
        if (ApiManager* api = Live(error)) api->CreateFeedback(request, std::move(success), std::move(error));
    }

private:
    // The manager, or none while the engine shuts down (the error then answers -1).
    template <typename Y>
    static ApiManager* Live(const Callback<Y>& error) {
        // Looked up again for each request, so the backend keeps no pointer that could outlive the
        // manager.
        if (ApiManager* api = ApiManager::Instance()) return api;
        // The callback is copied into the posted task, since the caller's own may be gone when it
        // runs. Only code is set, to -1, and success is not called on this path.
        engine::MainThreadQueue::Post([error] {
            Y response;
            response.code = -1;
            if (error) error(response);
        });
        return nullptr;
    }
};

class ContentAnalyticsOnCatalogue : public ContentAnalytics {
public:
    void Event(const std::string& eventName) override { AnalyticFunc::ANALYTIC(eventName); }
    void SetUserProperty(const std::string& key, const std::string& value) override {
        AnalyticFunc::SetUserProperty(key, value);
    }
};

}  // namespace

RunSeams OnlineServices::GameSeams(PlayDialogs* playDialogs) {
    // survives Engine::Reset: holds no value: it only forwards
    static ContentAnalyticsOnCatalogue contentAnalytics;
    // survives Engine::Reset: holds no value: it only forwards
    static PlayAnalyticsService playAnalytics;
    // survives Engine::Reset: holds no value: it only forwards
    static ShellAnalyticsService shellAnalytics;
    // Designated initializers must follow the order in which RunSeams declares its members. The
    // same ContentBridge object fills two seams, contentProfile and playRecommendations. A null
    // playDialogs is passed on as it is and counts as an empty seam.
    return {
        .webBackend = std::make_shared<ApiManagerBackend>(),
        .contentAnalytics = &contentAnalytics,
        .contentProfile = &ContentBridge::Get(),
        .playerProgress = &PlayerMeProgress::Shared(),
        .playNavigation = &ShellApp::Navigation(),
        .playDialogs = playDialogs,
        .playRecommendations = &ContentBridge::Get(),
        .playAnalytics = &playAnalytics,
        .shellAnalytics = &shellAnalytics,
        .retryAdsStart =
            [] {
                // With no valid instance the hook does nothing and Instance is not reached; once
                // IsInitialized is true, further retries have no effect.
                if (MyAdsModule::IsInstanceValid() && !MyAdsModule::Instance()->IsInitialized())
                    MyAdsModule::Instance()->Initialized();
            },
        .startNotifications =
            [] {
                if (MyNotify* notify = MyNotify::Instance()) notify->Initialized();
            },
        .checkNotificationReturn = [] { MyNotify::CheckingForRewards(); },
        .requestStoreReview =
            [](std::function<void()> onShown) {
                // This lambda is no template, so the branch not taken must still compile: both
                // review classes have to be declared on every platform.
                if constexpr (engine::BuildFlags::kIOS) {
                    AppleReview::LimitRequestReview(std::move(onShown), false);
                } else {
                    AndroidReview::LimitRequestReview(std::move(onShown), false);
                }
            },
        .logoutReload = ShellApp::ReloadFromLoading,
        .songChooseScreen = [](int32_t songId, int32_t index) { AnalyticFunc::fn_song_choose_screen(songId, index); },
    };
}

void OnlineServices::Install(const char* mode, PlayDialogs* playDialogs) {
    // The set is a temporary that lives until this call returns, which is enough because the
    // installers run inside it.
    InstallRunSeams(mode, GameSeams(playDialogs));
    AndroidReview::RegisterTemplate();
}

void OnlineServices::StartUp() {
    engine::MainThreadQueue::Post([] {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Init({});
        UtcServerTime::Init();
        PlayerMe* me = PlayerMe::Instance();
        // Without a player object the cloud steps are left out too; the calls for analytics and
        // the server clock have already been made.
        if (!me) return;
        if (!me->Loaded()) me->LoadModels();
        // Done offline as well, and ahead of the fetch; being offline skips only the fetch.
        PlayerCloudSync::Install();
        if (SystemHelper::IsOnline()) PlayerCloudSync::FetchCloudData();
    });
}

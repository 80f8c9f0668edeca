// The ad wrapper, the retention notifications and the store review prompt on the virtual
// clock, over the engine's local stand-ins.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/time/UtcTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LocalStoreReview.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "services/OnlineServices.h"
#include "services/ads/MyAdsModule.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/notify/MyNotify.h"
#include "services/review/AndroidReview.h"
#include "shell/PlayerMe.h"

namespace {

void Step(int frames, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < frames; ++i) engine::Engine::Get().StepFrame(dt);
}

class OutsideServicesTest : public ::testing::Test {
protected:
    void SetUp() override { StartRun(); }
    // A fresh run of the app on the same install (its stored settings and folder stay).
    void StartRun() {
        engine::Engine::Get().Reset();
        analytics = std::make_shared<engine::LocalAnalytics>();
        engine::Services::SetAnalytics(analytics);
        AnalyticsManager::Instance()->Init({});
        // One virtual second (30 frames of 1/30 s) for the analytics start, before a test body
        // runs.
        Step(30);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    // Sees the current run alone, because StartRun replaces the recorder and its event list.
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics->events().begin(), analytics->events().end(),
                                              [&](const auto& e) { return e.name == name; }));
    }
    // Lives as long as the fixture, so stored settings outlast a StartRun and the folder is still
    // there when TearDown resets the engine.
    engine::ScopedWritableFolder folder;
    std::shared_ptr<engine::LocalAnalytics> analytics;
};

// The limits are exclusive: exactly 86400 s away gives 0, one second more gives id 3. In the same
// way 259201 s gives 4, 604801 s gives 5 and 864001 s gives 6.
TEST_F(OutsideServicesTest, TimeAwayAgainstTheFourDelays) {
    const int64_t now = 1'800'000'000;
    struct Case {
        int64_t away;
        int32_t id;
    } cases[] = {{86400, 0},  {86401, 3},  {259200, 3}, {259201, 4}, {4 * 86400, 4},
                 {604801, 5}, {864000, 5}, {864001, 6}, {30, 0}};
    for (const auto& c : cases) {
        OnDiskNotifyData stored;
        // For the 86401 row this stores 1,799,913,599, one second past a full day before now.
        stored.lastLogin = now - c.away;
        stored.raisedNotifications = {3, 4, 5, 6};
        // Written again on each pass because the lookup below removes the key.
        engine::StoredSettings::SetString(OnDiskNotifyData::KEY_ON_DISK, stored.ToJson());
        EXPECT_EQ(MyNotify::FindNotifyIdViaDisk(now), c.id) << c.away;
        // The record is used up even when the answer is 0, so one absence cannot be reported
        // twice.
        EXPECT_FALSE(engine::StoredSettings::HasKey(OnDiskNotifyData::KEY_ON_DISK));
    }
    EXPECT_EQ(MyNotify::FindNotifyIdViaDisk(now), 0);  // nothing stored
}

TEST_F(OutsideServicesTest, FocusLossSchedulesFourAndReturnCancelsThemAndTheDueOneIsReportedOnce) {
    PlayerMe::Instance();
    auto* notify = MyNotify::Instance();
    notify->Initialized();
    auto& service = engine::Services::Notifications();
    engine::World::Get().SendApplicationFocus(false);
    // A second focus loss without a return between must not add to the schedule: the count below
    // stays at four, not eight.
    engine::World::Get().SendApplicationFocus(false);
    auto scheduled = service.Scheduled();
    ASSERT_EQ(scheduled.size(), 4u);
    std::vector<double> delays;
    for (const auto& s : scheduled) delays.push_back(s.notification.delaySeconds);
    // One, three, seven and ten days, the same limits the lookup uses to pick an id.
    EXPECT_EQ(delays, (std::vector<double>{86400, 259200, 604800, 864000}));
    // Ids start at 3 for the one-day entry, so index 1, the three-day one, carries notify_4.
    EXPECT_EQ(scheduled[1].notification.data, "notify_4");
    const auto stored = OnDiskNotifyData::FromJson(engine::StoredSettings::GetString(OnDiskNotifyData::KEY_ON_DISK));
    EXPECT_EQ(stored.raisedNotifications, (std::vector<int32_t>{3, 4, 5, 6}));
    // The clock is read once when storing and again here, hence the two seconds of tolerance.
    EXPECT_NEAR(static_cast<double>(stored.lastLogin), static_cast<double>(UtcTime::CurrentSeconds()), 2.0);
    engine::World::Get().SendApplicationFocus(true);
    EXPECT_TRUE(service.Scheduled().empty());

    // The next run, four days later: the 3-day notification is the one reported, once.
    OnDiskNotifyData old = stored;
    // 345,600 s back lies past the three-day limit (259,200) and short of the seven-day one
    // (604,800), which selects id 4.
    old.lastLogin -= 4 * 86400;
    // Stored after the return to focus, so the next run reads this edited record whatever that
    // return left under the key.
    engine::StoredSettings::SetString(OnDiskNotifyData::KEY_ON_DISK, old.ToJson());
    StartRun();
    PlayerMe::Instance();
    notify = MyNotify::Instance();
    notify->Initialized();
    MyNotify::CheckingForRewards();
    // The repeated call must add no event; the count below stays at one.
    MyNotify::CheckingForRewards();
    EXPECT_EQ(Count("notify_4"), 1);
}

TEST_F(OutsideServicesTest, ReviewOncePerInstallAndTheStorePageOnError) {
    OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    auto review = std::make_shared<engine::LocalStoreReview>();
    engine::Services::SetStoreReview(review);
    int thanked = 0;
    AndroidReview::LimitRequestReview([&] { ++thanked; }, false);
    Step(30);
    EXPECT_EQ(review->shownCount(), 1);
    EXPECT_EQ(thanked, 1);
    EXPECT_TRUE(AndroidReview::reviewRequested);
    StartRun();  // a later run of the same install
    OnlineServices::Install("test", &ScreenPlayDialogs::Shared());
    // The same object goes into the second run, so its shown count spans both runs.
    engine::Services::SetStoreReview(review);
    // The flag does not survive the restart. What holds back the second prompt is the count kept
    // in the stored settings.
    EXPECT_FALSE(AndroidReview::reviewRequested);
    AndroidReview::LimitRequestReview([&] { ++thanked; }, false);
    Step(30);
    EXPECT_EQ(review->shownCount(), 1);

    // Lifts the once-per-install limit, otherwise the next request would stop before reaching the
    // error.
    engine::StoredSettings::DeleteKey(AndroidReview::KEY_REQUESTED_COUNT);
    review->requestAnswer = engine::ReviewErrorCode::ErrorRequestingFlow;
    engine::UrlOpener::ClearHistory();
    AndroidReview::LimitRequestReview([&] { ++thanked; }, false);
    Step(30);
    // Still one after three requests: neither the held-back nor the failed one runs the callback.
    EXPECT_EQ(thanked, 1);
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    // A search from position 0 backwards can match only at the start, so 0 means the address
    // begins with https.
    EXPECT_EQ(engine::UrlOpener::Opened()[0].rfind("https://", 0), 0u);
}

class AdsTest : public OutsideServicesTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the engine, and the ad service and module below belong to
        // the engine state after that reset.
        OutsideServicesTest::SetUp();
        ads = std::make_shared<engine::LocalAdMediation>();
        engine::Services::SetAds(ads);
        auto* object = engine::GameObject::Create("ads");
        module = object->AddComponent<MyAdsModule>();
    }
    std::shared_ptr<engine::LocalAdMediation> ads;
    MyAdsModule* module = nullptr;
};

TEST_F(AdsTest, AnAdFillsFailsAndIsLoadedAgainAndASecondStartSubscribesOnce) {
    int interstitialReady = 0, interstitialFailed = 0;
    // One callback carries both outcomes; the flag decides which counter goes up.
    module->OnReadyInterstitialAds = [&](bool ok) { ++(ok ? interstitialReady : interstitialFailed); };
    module->Initialized();
    module->Initialized();  // while the first start runs
    Step(30);               // started, the first loads asked for after 1 s and 2 s
    ASSERT_TRUE(module->IsInitialized());
    module->Initialized();  // after it succeeded
    Step(60);
    // A start that subscribed again on a repeated Initialized would report this one load more than
    // once.
    EXPECT_EQ(interstitialReady, 1);
    EXPECT_TRUE(module->HasAvailableInterstitialAds());
    EXPECT_FALSE(module->LoadInterstitial());  // one is ready

    bool closed = false, watched = false;
    ASSERT_TRUE(module->ShowInterstitial({}, [&](bool w) {
        closed = true;
        watched = w;
    }));
    Step(2);
    // An interstitial reports watched as true even when closed with false here. The rewarded ad
    // below passes the difference on.
    ads->CloseShownAd(false);
    Step(2);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(watched);
    EXPECT_EQ(analytics->events().empty(), false);
    ads->fill = false;
    // The shown ad is used up, so a new load is accepted again, and with fill off it ends in the
    // failed counter.
    EXPECT_TRUE(module->LoadInterstitial());
    Step(60);
    EXPECT_EQ(interstitialFailed, 1);
    ads->fill = true;
    EXPECT_TRUE(module->LoadInterstitial());
    Step(60);
    EXPECT_EQ(interstitialReady, 2);
}

TEST_F(AdsTest, ARewardIsGrantedOnlyOnTheServicesConfirmation) {
    ads->showSeconds = 1000.0f;  // the stand-in grants nothing on its own
    module->Initialized();
    Step(150);
    ASSERT_TRUE(module->HasAvailableVideoAds());
    EXPECT_FALSE(module->LoadRewardAds());
    int rewards = 0;
    std::vector<std::pair<bool, bool>> closes;
    ASSERT_TRUE(module->ShowRewardAds([&] { ++rewards; }, [&](bool w, bool s) { closes.emplace_back(w, s); }));
    // 900 frames are 30 virtual seconds, well under the 1000 the ad stays up, so the close comes
    // from the next line.
    Step(30 * 30);  // far past any time limit, still on screen
    ads->CloseShownAd(false);
    Step(2);
    // An early close still runs the close callback, with its first flag false and its second true,
    // but not the reward callback.
    EXPECT_EQ(rewards, 0);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_FALSE(closes[0].first);
    EXPECT_TRUE(closes[0].second);

    module->LoadRewardAds();
    Step(60);
    ASSERT_TRUE(module->ShowRewardAds([&] { ++rewards; }, [&](bool w, bool s) { closes.emplace_back(w, s); }));
    Step(2);
    ads->CloseShownAd(true);
    Step(2);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_TRUE(closes[1].first);
    // One impression per shown ad, whether or not it earned a reward.
    EXPECT_EQ(Count("ad_impression"), 2);
}

}  // namespace

namespace {

// The colour of one pixel of a rendered frame.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    // Rows are pitch bytes apart and a pixel is taken as 4 bytes, so the surface must be 32-bit
    // and x and y inside it. For (225, 795) this reads 900 bytes into row 795.
    const Uint32 pixel = *reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST_F(AdsTest, TheBannerDrawsItsStripAndAFullScreenAdItsPanel) {
    module->Initialized();
    Step(120);
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    // 0.9 is about 230 of 255, clearly above the 200 limit for background, while ad pixels must
    // stay below 100.
    camera->backgroundColor = {0.9f, 0.9f, 0.9f, 1.0f};
    module->LoadBanner();
    Step(60);
    ASSERT_TRUE(module->HasAvailableBanner());
    // Null when the variable is unset; the pictures are then not saved and the checks run the
    // same.
    const char* docs = std::getenv("TOLVA_DOCS_DIR");
    SDL_Surface* banner = engine::Screenshot::RenderFrameToSurface(450, 800);
    ASSERT_TRUE(banner);
    // A dark strip along the bottom edge, the light background above it.
    EXPECT_LT(PixelAt(banner, 225, 795).r, 100);
    EXPECT_GT(PixelAt(banner, 225, 400).r, 200);
    if (docs) engine::Screenshot::SaveSurface(banner, std::string(docs) + "/ads-banner.png");
    SDL_FreeSurface(banner);

    ASSERT_TRUE(module->ShowInterstitial({}, {}));
    Step(2);
    SDL_Surface* full = engine::Screenshot::RenderFrameToSurface(450, 800);
    ASSERT_TRUE(full);
    // The same centre pixel that was light with the banner alone is now covered by the panel.
    EXPECT_LT(PixelAt(full, 225, 400).r, 100);
    if (docs) engine::Screenshot::SaveSurface(full, std::string(docs) + "/ads-fullscreen.png");
    SDL_FreeSurface(full);
}

}  // namespace

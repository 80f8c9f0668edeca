/*
 * Exercises the local versions of analytics, remote config, attribution, ads, notifications, store
 * review and sign-in. Most answers come through callbacks on later engine frames, so a test makes
 * a call, moves virtual time on with Step and then checks what arrived. The fetch over HTTP uses
 * StepUntil instead, since its reply comes from a real server thread. Files written by the
 * services land in the fixture's temporary folder, where tests read them back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalAttribution.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/LocalSignIn.h"
#include "engine/platform/LocalStoreReview.h"
#include "engine/platform/Services.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/net/LoopbackServer.h"

using namespace engine;

namespace {

// Moves the engine's virtual clock, so delays of several seconds pass without a real wait. Callers
// choose a length just short of or just beyond the delay under test.
void Step(float seconds) {
    Engine::Get().StepSeconds(seconds, 0.05f);
}

// Reads a log that holds one record per line. A file that does not exist gives an empty list,
// because the first getline fails, so the callers' size checks catch it.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        // The folder member is built before SetUp runs and destroyed after TearDown, so both
        // reopenings of the settings happen while this test's folder exists.
        StoredSettings::Reopen();
    }
    void TearDown() override {
        Engine::Get().Reset();
        StoredSettings::Reopen();
    }
    ScopedWritableFolder folder;
};

TEST_F(ServicesTest, AnswersArriveOnALaterFrameThroughTheQueue) {
    auto analytics = std::make_shared<LocalAnalytics>();
    Services::SetAnalytics(analytics);
    std::vector<DependencyStatus> answers;
    Services::Analytics().CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());  // never inside the call
    Step(0.05f);
    // One step of 0.05 s is too early for the answer; it must arrive by 0.25 s in total.
    EXPECT_TRUE(answers.empty());
    Step(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(Services::Analytics().IsReady());
    // A replaced service's pending answers are dropped, not delivered to a dead object.
    Services::Analytics().CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    Services::ResetToLocal();
    // The test's own pointer has to go as well, or it would keep the replaced service alive and
    // the dropped answer would not be tried against a dead object.
    analytics.reset();
    Step(0.5f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ServicesTest, AnalyticsKeepsAndWritesEventsOnlyWhenReady) {
    LocalAnalytics analytics;
    analytics.LogEvent("before_ready", {});
    analytics.answer = DependencyStatus::Available;
    // An empty callback is allowed; the check still completes and its result shows in IsReady.
    analytics.CheckAndFixDependencies({});
    Step(0.3f);
    analytics.LogEvent("app_start", {{"connection", "online"}, {"value", 0.25}, {"n", 3}});
    analytics.SetUserProperty("ab_group", "B");
    analytics.SetCollectionEnabled(false);
    analytics.LogEvent("while_off", {});
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].parameters["n"], 3);
    EXPECT_EQ(analytics.userProperties().at("ab_group"), "B");
    auto lines = Lines(folder.path() / LocalAnalytics::FileName());
    // One line is the app_start event and the other the user property. The events logged before
    // readiness and while collection was off leave no line.
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "app_start");
    EXPECT_EQ(first["parameters"]["connection"], "online");

    // Readiness needs an Available answer, not merely a finished check.
    LocalAnalytics broken;
    broken.answer = DependencyStatus::UnavailableMissing;
    broken.CheckAndFixDependencies({});
    Step(0.3f);
    EXPECT_FALSE(broken.IsReady());
}

TEST_F(ServicesTest, RemoteConfigFetchesActivatesAndServesItsCache) {
    auto source = folder.path() / "rc.json";
    std::ofstream(source) << R"({"GAME_BALANCE": {"rating": 5}, "SONG_LIST_VERSION_139": "1_000_007_01"})";
    // This clock is separate from the engine's: Step lets a fetch finish, while changing `clock`
    // ages the fetched values. That way twelve hours can pass between two short steps.
    int64_t clock = 1'800'000'000;
    LocalRemoteConfig rc;
    rc.now = [&] { return clock; };
    rc.SetSourceFile(source);
    // GAME_BALANCE is both a default and a remote key, so it shows which one wins at each stage;
    // ONLY_DEFAULT is missing from the source and must keep its default.
    rc.SetDefaults({{"GAME_BALANCE", "{}"}, {"ONLY_DEFAULT", "d"}});
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::NoFetchYet);

    bool fetched = false;
    rc.FetchAsync(12 * 3600, [&](bool completed) { fetched = completed; });
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Pending);
    Step(0.2f);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(rc.LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(rc.LastFetchTime(), clock);
    EXPECT_EQ(rc.GetValue("GAME_BALANCE").text, "{}");  // not active yet
    // Fetched values replace the defaults only on activation, and do so within the call, as no
    // step follows. A value that is a JSON object is served as compact text, so the space in
    // `{"rating": 5}` is gone.
    rc.ActivateAsync({});
    EXPECT_EQ(rc.GetValue("GAME_BALANCE").text, R"({"rating":5})");
    EXPECT_EQ(rc.GetValue("SONG_LIST_VERSION_139").source, ConfigValue::Source::Remote);
    EXPECT_EQ(rc.GetValue("ONLY_DEFAULT").source, ConfigValue::Source::Default);
    EXPECT_FALSE(rc.GetValue("NOPE").HasValue());

    // Within the expiry the cache answers even with the source gone; after it, the source.
    std::filesystem::remove(source);
    clock += 3600;
    // A new object has no values in memory and its source file is deleted, so success here can
    // only come from the cache written by the first one. The cache is 3600 s old, well within the
    // limit of 43200 s.
    LocalRemoteConfig cached;
    cached.now = [&] { return clock; };
    cached.SetSourceFile(source);
    cached.FetchAsync(12 * 3600, {});
    Step(0.2f);
    EXPECT_EQ(cached.LastFetchStatus(), FetchStatus::Success);
    // The cached values are now 3600 + 43200 = 46800 s old, beyond the limit, so the fetch has to
    // go to the missing source and fails.
    clock += 12 * 3600;
    cached.FetchAsync(12 * 3600, {});
    Step(0.2f);
    EXPECT_EQ(cached.LastFetchStatus(), FetchStatus::Failure);
}

TEST_F(ServicesTest, RemoteConfigFromAnHttpAddress) {
    engine::testing::LoopbackServer server;
    server.server().Get("/rc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"SONG_LIST_URL_139": "https://cdn.example/list.csv"})", "application/json");
    });
    // The body is valid JSON and the request succeeds, but an array has no keys to serve as
    // config, so the fetch must count as failed.
    server.server().Get(
        "/bad", [](const httplib::Request&, httplib::Response& res) { res.set_content("[1,2]", "application/json"); });
    for (auto [path, ok] : {std::pair{"/rc", true}, std::pair{"/bad", false}}) {
        // Without this the second round could find the first round's values in the cache file and
        // hide the bad reply.
        std::filesystem::remove(folder.path() / LocalRemoteConfig::CacheFileName());
        LocalRemoteConfig rc;
        rc.SetSourceUrl(server.Url(path));
        bool done = false;
        rc.FetchAsync(0, [&](bool) { done = true; });
        // The reply arrives in real time from the server's thread, so a fixed amount of virtual
        // time might run out before it does.
        ASSERT_TRUE(engine::testing::StepUntil([&] { return done; }));
        EXPECT_EQ(rc.LastFetchStatus(), ok ? FetchStatus::Success : FetchStatus::Failure);
        rc.ActivateAsync({});
        EXPECT_EQ(rc.GetValue("SONG_LIST_URL_139").HasValue(), ok);
    }
}

TEST_F(ServicesTest, AttributionRecordsEventsAndRevenueAfterStart) {
    LocalAttribution af;
    // Logged before Init and Start, so it is dropped and the event count below stays at 1.
    af.LogEvent("too_early", {});
    af.Init("dev-key-secret", "com.example.app");
    af.StartAdRevenue();
    af.Start();
    af.LogEvent("af_login_1", {});
    af.LogAdRevenue({"LocalNetwork", "custom", 0.002, "USD", {{"af_quantity", "1"}}});
    EXPECT_EQ(af.events().size(), 1u);
    EXPECT_EQ(af.revenues().size(), 1u);
    EXPECT_EQ(af.DeviceId().size(), 32u);
    auto lines = Lines(folder.path() / LocalAttribution::FileName());
    // One line for the event and one for the revenue.
    ASSERT_EQ(lines.size(), 2u);
    // The developer key passed to Init must not end up in the file.
    for (auto& l : lines) EXPECT_EQ(l.find("dev-key-secret"), std::string::npos);
}

TEST_F(ServicesTest, AdsFillOrFailAfterTheirDelay) {
    auto ads = std::make_shared<LocalAdMediation>();
    std::vector<std::string> seen;
    // An empty key is reported as a failed start through the callback, and a later call with a
    // real key can still succeed.
    ads->Initialize("", [&](bool ok, AdError) { seen.push_back(ok ? "init-ok" : "init-fail"); });
    Step(0.3f);
    EXPECT_FALSE(ads->IsInitialized());
    ads->Initialize("app-key", [&](bool ok, AdError) { seen.push_back(ok ? "init-ok" : "init-fail"); });
    Step(0.3f);
    ASSERT_TRUE(ads->IsInitialized());
    EXPECT_EQ(seen, (std::vector<std::string>{"init-fail", "init-ok"}));

    ads->fillDelay = 1.0f;
    auto inter = ads->CreateAd(AdKind::Interstitial, "inter-1");
    inter->OnLoaded.Add([&](AdInfo) { seen.push_back("loaded"); });
    inter->OnLoadFailed.Add([&](AdError e) { seen.push_back("failed " + std::to_string(e.code)); });
    ads->fill = false;
    inter->Load();
    Step(0.9f);
    // After 0.9 s of the 1.0 s delay nothing has been reported, so only the two start-up entries
    // are there. The next 0.3 s takes the total to 1.2 s and brings the failure.
    EXPECT_EQ(seen.size(), 2u);
    Step(0.3f);
    EXPECT_EQ(seen.back(), "failed 204");
    EXPECT_FALSE(inter->IsReady());
    ads->fill = true;
    // A failed load does not spoil the ad object; the same one can be loaded again once ads are
    // available.
    inter->Load();
    Step(1.2f);
    EXPECT_EQ(seen.back(), "loaded");
    EXPECT_TRUE(inter->IsReady());
}

TEST_F(ServicesTest, ShownAdsAreOnScreenUntilClosedAndRewardWhenWatched) {
    auto ads = std::make_shared<LocalAdMediation>();
    ads->Initialize("k", {});
    Step(0.3f);
    ads->fillDelay = 0.1f;
    ads->showSeconds = 5.0f;
    std::vector<std::string> seen;
    int impressions = 0;
    ads->OnImpression.Add([&](AdImpression) { ++impressions; });
    auto rewarded = ads->CreateAd(AdKind::Rewarded, "rw-1");
    rewarded->OnDisplayed.Add([&](AdInfo) { seen.push_back("displayed"); });
    rewarded->OnRewarded.Add([&](AdInfo) { seen.push_back("rewarded"); });
    rewarded->OnClosed.Add([&](AdInfo) { seen.push_back("closed"); });
    rewarded->OnDisplayFailed.Add([&](AdError, AdInfo) { seen.push_back("display-failed"); });

    // Showing too early is reported through OnDisplayFailed, so a caller that waits for an outcome
    // still gets one.
    rewarded->Show();  // not loaded
    Step(0.1f);
    EXPECT_EQ(seen, std::vector<std::string>{"display-failed"});
    seen.clear();

    rewarded->Load();
    Step(0.2f);
    rewarded->Show("home");
    Step(0.1f);
    ASSERT_TRUE(ads->OnScreen().has_value());
    EXPECT_EQ(ads->OnScreen()->kind, AdKind::Rewarded);
    // Showing uses up the loaded ad, which is why the second round below calls Load again.
    EXPECT_FALSE(rewarded->IsReady());
    // With the 0.1 s already passed the ad has been up for 5.1 s, beyond its 5.0 s, and closes by
    // itself. The reward is reported before the closing.
    Step(5.0f);  // watched to the end
    EXPECT_FALSE(ads->OnScreen().has_value());
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "rewarded", "closed"}));

    seen.clear();
    rewarded->Load();
    Step(0.2f);
    rewarded->Show();
    Step(1.0f);
    // Passing false closes the ad without a reward, so "rewarded" is absent from the list below.
    ads->CloseShownAd(false);  // skipped early
    Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "closed"}));
    Step(6.0f);  // the earlier show's timer does not close anything again
    EXPECT_EQ(seen.size(), 2u);
    // One impression for each of the two shows; the failed display at the start adds none.
    EXPECT_EQ(impressions, 2);

    auto banner = ads->CreateAd(AdKind::Banner, "bn-1");
    int hidden = 0;
    banner->OnHidden.Add([&](AdInfo) { ++hidden; });
    // Unlike the rewarded ad, a banner may be shown before it is loaded: the request is kept and
    // the banner appears once the load completes.
    banner->Show();
    banner->Load();
    Step(0.3f);
    ASSERT_TRUE(ads->OnScreen().has_value());
    EXPECT_EQ(ads->OnScreen()->kind, AdKind::Banner);
    banner->Hide();
    Step(0.1f);
    EXPECT_FALSE(ads->OnScreen().has_value());
    EXPECT_EQ(hidden, 1);
}

TEST_F(ServicesTest, NotificationsAskPermissionAndKeepTheirScheduleInStoredSettings) {
    LocalNotifications n;
    n.now = [] { return int64_t(1'000'000); };
    std::vector<NotificationPermission> answers;
    n.RequestPermission([&](NotificationPermission p) { answers.push_back(p); });
    // The state changes to Pending inside the call, while the answer itself waits for a later
    // frame.
    EXPECT_EQ(n.Permission(), NotificationPermission::Pending);
    Step(0.6f);
    EXPECT_EQ(answers, std::vector<NotificationPermission>{NotificationPermission::Granted});

    int id = n.Schedule({"Come back", "A new song", 86400, "icon", "logo", "notify_3"});
    n.Schedule({"Still here", "Two songs", 259200, "icon", "logo", "notify_4"});
    EXPECT_GT(id, 0);
    // Reopening the settings stands for a restart, so the new object below can only see what was
    // really saved.
    StoredSettings::Reopen();
    LocalNotifications after;  // a new run reads the same schedule
    auto list = after.Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].notification.data, "notify_3");
    // The delay is counted from the time of scheduling: 1,000,000 + 86,400 = 1,086,400.
    EXPECT_EQ(list[0].fireTime, 1'000'000 + 86400);
    after.Initialize();  // starting the service cancels what was pending
    EXPECT_TRUE(after.Scheduled().empty());

    LocalNotifications denied;
    denied.grant = false;
    denied.RequestPermission({});
    Step(0.6f);
    EXPECT_EQ(denied.Permission(), NotificationPermission::Denied);
    // Without permission nothing is scheduled and the id is 0, which is why a real id must be
    // greater than 0.
    EXPECT_EQ(denied.Schedule({"t", "b", 60, "", "", ""}), 0);
}

TEST_F(ServicesTest, ReviewAndSignInAnswerAsSet) {
    struct Case {
        ReviewErrorCode request, launch, expectLaunch;
        int shown;
    };
    // In the third case the request fails, so the launch has no review to work with: it answers
    // NoReviewInfo although launchAnswer is NoError. Only a launch that succeeds counts as shown.
    for (Case c :
         {Case{ReviewErrorCode::NoError, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1},
          Case{ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, ReviewErrorCode::ErrorLaunchingFlow, 0},
          Case{ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, ReviewErrorCode::NoReviewInfo, 0}}) {
        LocalStoreReview review;
        review.requestAnswer = c.request;
        review.launchAnswer = c.launch;
        ReviewErrorCode got = ReviewErrorCode::NoError, launched = ReviewErrorCode::NoError;
        review.RequestReviewFlow([&](ReviewErrorCode e) { got = e; });
        Step(0.2f);
        EXPECT_EQ(got, c.request);
        review.LaunchReviewFlow([&](ReviewErrorCode e) { launched = e; });
        Step(0.2f);
        EXPECT_EQ(launched, c.expectLaunch);
        EXPECT_EQ(review.shownCount(), c.shown);
    }

    LocalSignIn signIn;
    // Starts as a value that neither sign-in is expected to give, so a callback that never ran
    // would be noticed.
    SignInStatus status = SignInStatus::InternalError;
    // The automatic attempt answers Canceled and leaves the user id empty; only the manual one
    // below signs the player in.
    signIn.Authenticate([&](SignInStatus s) { status = s; });
    Step(0.3f);
    EXPECT_EQ(status, SignInStatus::Canceled);
    EXPECT_EQ(signIn.UserId(), "");
    signIn.ManuallyAuthenticate([&](SignInStatus s) { status = s; });
    Step(0.3f);
    EXPECT_EQ(status, SignInStatus::Success);
    EXPECT_TRUE(signIn.IsAuthenticated());
    EXPECT_EQ(signIn.UserId(), "local-player-0001");
    EXPECT_FALSE(signIn.ImageUrl().empty());
}

}  // namespace

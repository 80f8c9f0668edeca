#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/files/Encryption.h"
#include "base/net/WebApi.h"
#include "engine/core/Engine.h"
#include "engine/platform/LocalSignIn.h"
#include "engine/platform/Services.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "shell/GGPlayLogin.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/AccountDeletion.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/cloud/RV_Logout.h"
#include "shell/records/PlayerModelJson.h"
#include "tests/services/BackendTestKit.h"

using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

SongStatModel Stat(int32_t songId, int32_t score) {
    SongStatModel s;
    s.songId = songId;
    s.score = score;
    s.prize = Prize::Star_1;
    s.stage = 3;
    return s;
}

// A bundle as another device would have pushed it.
std::string Bundle(const PlayerModel& model, const PlayerLocalModel& local) {
    nlohmann::ordered_json j;
    j["localModel"] = local.ToJson();
    j["model"] = PlayerModelJson::ToJson(model);
    const std::string text = j.dump();
    return Encryption::Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Counts the pushes that reach the backend client, and forwards them to it.
class CountingBackend : public WebApi::Backend {
    template <typename Y>
    using Callback = WebApi::Callback<Y>;

public:
    explicit CountingBackend(std::shared_ptr<WebApi::Backend> real) : real_(std::move(real)) {}
    int sets = 0;
    void GetWeb2Player(const ApiGetWeb2PlayerRequest& r, Callback<ApiGetStringResponse> s,
                       Callback<ApiGetStringResponse> e) override {
        real_->GetWeb2Player(r, s, e);
    }
    void SetWeb2Player(const ApiSetWeb2PlayerRequest& r, Callback<ApiGetStringResponse> s,
                       Callback<ApiGetStringResponse> e) override {
        ++sets;
        real_->SetWeb2Player(r, s, e);
    }
    void LinkWithSocialAccount(const ApiLinkWithSocialRequest& r, Callback<ApiGetStringResponse> s,
                               Callback<ApiGetStringResponse> e) override {
        real_->LinkWithSocialAccount(r, s, e);
    }
    void GetCurrentTime(const PvPWebApiRequest& r, Callback<ApiNumberResponse> s,
                        Callback<ApiNumberResponse> e) override {
        real_->GetCurrentTime(r, s, e);
    }
    void DeleteAccount(const ApiDeleteAccountRequest& r, Callback<ApiBooleanResponse> s,
                       Callback<ApiBooleanResponse> e) override {
        real_->DeleteAccount(r, s, e);
    }
    void CreateFeedback(const ApiCreateFeedbackRequest& r, Callback<ApiBooleanResponse> s,
                        Callback<ApiBooleanResponse> e) override {
        real_->CreateFeedback(r, s, e);
    }

private:
    std::shared_ptr<WebApi::Backend> real_;
};

class CloudSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    PlayerMe* Profile() {
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        PlayerCloudSync::Install();
        return me;
    }
    std::string Fetch() {
        std::string outcome;
        PlayerCloudSync::FetchCloudData(false, "", [&](const std::string& o) { outcome = o; });
        EXPECT_TRUE(StepUntil([&] { return !outcome.empty(); }, 30.0));
        return outcome;
    }
    engine::ScopedWritableFolder folder;
};

TEST_F(CloudSyncTest, MergeKeepsTheBestOfBothSides) {
    PlayerMe* me = Profile();
    me->CollectSong(1);
    me->CollectSong(2);
    me->UpsertSongStat(Stat(1, 900), true);
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
    me->Model()->startedCount = 7;
    me->Model()->vibration = false;
    me->Model()->lastSaveTime = 1000;
    me->Model()->nonce = 111111;
    me->LocalModel()->SetIsContentTool(true);

    PlayerModel cloud;
    cloud.mySongs = {3};
    cloud.songStats = {Stat(1, 500), Stat(3, 300)};
    cloud.sequenceTutorialStep = 1;
    cloud.startedCount = 4;
    cloud.endedCount = 9;
    cloud.vibration = true;
    cloud.lastSaveTime = 2000;  // saved later than the device: its settings win
    cloud.nonce = 222222;
    cloud.uid = "0123456789abcdef";
    PlayerLocalModel cloudLocal("0123456789abcdef");
    cloudLocal.AddTrackedFunnelEvent("fn_first_home_screen");
    cloudLocal.SetIsNoAds(true);  // another device's toggle stays there

    ASSERT_TRUE(PlayerCloudSync::ParseCloudData(Bundle(cloud, cloudLocal)));
    const PlayerModel& merged = *me->Model();
    EXPECT_EQ(merged.mySongs, (std::vector<int32_t>{3, 1, 2}));
    ASSERT_NE(me->FindSongStat(1), nullptr);
    EXPECT_EQ(me->FindSongStat(1)->score, 900);
    EXPECT_EQ(me->FindSongStat(3)->score, 300);
    EXPECT_EQ(merged.sequenceTutorialStep, 3);
    EXPECT_EQ(merged.startedCount, 7);
    EXPECT_EQ(merged.endedCount, 9);
    EXPECT_TRUE(merged.vibration);
    EXPECT_EQ(me->UID(), "0123456789abcdef");
    EXPECT_EQ(me->LocalModel()->uid, "0123456789abcdef");
    EXPECT_TRUE(me->LocalModel()->IsTrackedFunnelEvent("fn_first_home_screen"));
    EXPECT_TRUE(me->LocalModel()->IsContentTool());
    EXPECT_FALSE(me->LocalModel()->IsNoAds());
    EXPECT_TRUE(PlayerCloudSync::IsRefreshDataInThisSession());

    // A bundle that does not decode changes nothing.
    const auto before = PlayerModelJson::ToJson(*me->Model());
    for (const char* bad : {"%%%not base64", "bm90IGpzb24=", "eyJtb2RlbCI6MX0="}) {
        EXPECT_FALSE(PlayerCloudSync::ParseCloudData(bad)) << bad;
        EXPECT_EQ(PlayerModelJson::ToJson(*me->Model()), before) << bad;
    }
}

TEST_F(CloudSyncTest, ABadBundleEnablesNoPush) {
    Profile();
    EXPECT_FALSE(PlayerCloudSync::ParseCloudData("bm90IGpzb24="));
    EXPECT_FALSE(PlayerCloudSync::IsRefreshDataInThisSession());
}

TEST_F(CloudSyncTest, BurstOfChangesIsOnePushAndTheUidComesFromTheBackend) {
    BackendServer backend("cloud-push");
    // The real client, with a counter in front of it.
    auto counting = std::make_shared<CountingBackend>(WebApi::GetBackend());
    WebApi::SetBackend(counting);
    PlayerMe* me = Profile();
    EXPECT_EQ(Fetch(), "new_user");
    EXPECT_EQ(Fetch(), "do_nothing");

    me->CollectSong(5);  // pushes after 2 s
    engine::Engine::Get().StepFrames(8, 0.125f);
    me->CollectSong(6);  // 1 s later: the push moves to 3 s after the first change
    engine::Engine::Get().StepFrames(8, 0.125f);
    EXPECT_TRUE(me->IsPushPending());
    EXPECT_TRUE(PlayerCloudSync::LastSentData().empty());
    engine::Engine::Get().StepFrames(9, 0.125f);
    EXPECT_FALSE(PlayerCloudSync::LastSentData().empty());
    EXPECT_EQ(counting->sets, 1);
    ASSERT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
    const std::string uid = me->UID();
    EXPECT_TRUE(WebApi::IsWellFormedUid(uid));

    // The device's bundle is now on the backend, under the uid and the device prefix.
    std::string stored;
    WebApi::GetWeb2Player("u=" + uid, [&](const ApiGetStringResponse& r) { stored = r.data; }, {});
    ASSERT_TRUE(StepUntil([&] { return !stored.empty(); }, 30.0));
    EXPECT_NE(stored, "not_exist");
    // Nothing changed since: a push sends nothing.
    PlayerCloudSync::PushDataToServer();
    EXPECT_EQ(counting->sets, 2);  // the uid hand-out changed the records once
    PlayerCloudSync::PushDataToServer();
    EXPECT_EQ(counting->sets, 2);

    // Log-out: nothing of the old player is left or written back; a restart is a new player.
    me->CollectSong(7);  // a pending push and a pending commit
    RV_Logout::HandleLogout();
    engine::Engine::Get().StepFrames(40, 0.125f);
    EXPECT_TRUE(me->UID().empty());
    EXPECT_FALSE(me->IsMySong(5));
    for (const auto& key : engine::StoredSettings::Keys()) EXPECT_EQ(key.find(uid), std::string::npos) << key;
    engine::Engine::Get().Reset();
    PlayerMe* next = Profile();
    EXPECT_TRUE(next->UID().empty());
    EXPECT_FALSE(next->IsMySong(5));
}

TEST_F(CloudSyncTest, AfterALogOutTheNextPlayerGetsItsOwnCloudCopyAndUidWithoutARestart) {
    BackendServer backend("cloud-next-player");
    PlayerMe* me = Profile();
    ASSERT_EQ(Fetch(), "new_user");
    me->CollectSong(5);
    PlayerCloudSync::PushDataToServer();
    ASSERT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
    const std::string first = me->UID();

    // The next player's copy, pushed from another device under its games-service id: that
    // device signs up with it, and its game keeps the answer (uid and key) with the account.
    PlayerModel theirs;
    theirs.mySongs = {9};
    theirs.lastSaveTime = 5000;
    theirs.nonce = 333333;
    std::string stored;
    WebApi::SetPlayerKeySource(nullptr);
    WebApi::SetWeb2Player("p=local-player-0001", Bundle(theirs, PlayerLocalModel()),
                          [&](const ApiGetStringResponse& r) { stored = r.data; }, {});
    PlayerCloudSync::Install();
    ASSERT_TRUE(StepUntil([&] { return !stored.empty(); }, 30.0));
    auto accounts = std::make_shared<engine::LocalSignIn::Accounts>();
    (*accounts)["local-player-0001"][PlayerCloudSync::ACCOUNT_DATA_NAME] = stored;

    // A fetch of the first player still on its way when the player logs out: its answer is
    // that player's copy and must not land in the next player's records.
    std::string late;
    PlayerCloudSync::FetchCloudData(true, "", [&](const std::string& o) { late = o; });
    RV_Logout::HandleLogout();
    ASSERT_TRUE(StepUntil([&] { return !late.empty(); }, 30.0));
    EXPECT_EQ(late, "failed");
    EXPECT_TRUE(me->UID().empty());
    EXPECT_FALSE(me->IsMySong(5));
    // Nothing is pushed for the next player before its own copy is fetched.
    EXPECT_FALSE(PlayerCloudSync::IsRefreshDataInThisSession());

    // The next player signs in to the games service; its copy is fetched as at a start, and
    // the backend hands it the uid of its own account.
    auto signIn = std::make_shared<engine::LocalSignIn>();
    signIn->signedIn = false;
    signIn->manualAnswer = engine::SignInStatus::Success;
    signIn->accounts = accounts;
    engine::Services::SetSignIn(signIn);
    GGPlayLogin::Instance()->ManuallyAuthenticate();
    ASSERT_TRUE(StepUntil([] { return GGPlayLogin::Instance()->Logged(); }, 5.0));
    EXPECT_EQ(Fetch(), "merged");
    EXPECT_EQ(Fetch(), "do_nothing");
    EXPECT_TRUE(me->IsMySong(9));
    EXPECT_FALSE(me->IsMySong(5));
    PlayerCloudSync::PushDataToServer();
    ASSERT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
    EXPECT_TRUE(WebApi::IsWellFormedUid(me->UID()));
    EXPECT_NE(me->UID(), first);
}

// The key the backend hands out stays beside the record and with the games-service account:
// it is in no bundle and no log line, a log-out takes it off the device, the ids and the
// shipped sign-up key alone then reach nothing, and signing in to the account brings the
// copy back.
TEST_F(CloudSyncTest, ThePlayersKeyIsKeptOffTheBundleAndTheLogAndTheGamesServiceAccountBringsTheCopyBack) {
    BackendServer backend("cloud-key");
    ::testing::internal::CaptureStderr();
    auto signIn = std::make_shared<engine::LocalSignIn>();
    signIn->manualAnswer = engine::SignInStatus::Success;
    engine::Services::SetSignIn(signIn);
    PlayerMe* me = Profile();
    GGPlayLogin::Instance()->ManuallyAuthenticate();
    ASSERT_TRUE(StepUntil([] { return GGPlayLogin::Instance()->Logged(); }, 5.0));
    ASSERT_EQ(Fetch(), "new_user");
    me->CollectSong(5);
    PlayerCloudSync::PushDataToServer();
    ASSERT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
    const std::string uid = me->UID();
    const std::string key = engine::StoredSettings::GetString(PlayerCloudSync::PLAYER_KEY_PREFIX + uid);
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(PlayerCloudSync::PlayerKey(), key);
    EXPECT_EQ(signIn->AccountData(PlayerCloudSync::ACCOUNT_DATA_NAME), uid + ":" + key);
    PlayerCloudSync::PushDataToServer();  // the uid changed the records: pushed again, signed
    ASSERT_TRUE(StepUntil([&] { return !me->IsPushPending(); }, 30.0));
    const auto bundle = Encryption::Base64Decode(PlayerCloudSync::LastSentData());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(std::string(bundle->begin(), bundle->end()).find(key), std::string::npos);

    RV_Logout::HandleLogout();
    ASSERT_TRUE(StepUntil([&] { return me->UID().empty(); }, 30.0));
    EXPECT_FALSE(engine::StoredSettings::HasKey(PlayerCloudSync::PLAYER_KEY_PREFIX + uid));
    // Without the account's key, the device's and the account's ids reach nothing.
    WebApi::SetPlayerKeySource(nullptr);
    for (const std::string& prefix : {std::string("p=local-player-0001"), "u=" + uid}) {
        std::optional<ApiGetStringResponse> refused;
        WebApi::GetWeb2Player(prefix, {}, [&](const ApiGetStringResponse& r) { refused = r; });
        ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }, 30.0)) << prefix;
        EXPECT_EQ(refused->code, 2) << prefix;
    }
    // Signed in to the account, the player fetches its copy with the key the service kept.
    PlayerCloudSync::Install();
    me->LoadModels();
    EXPECT_FALSE(me->IsMySong(5));
    EXPECT_EQ(Fetch(), "merged");
    EXPECT_TRUE(me->IsMySong(5));
    EXPECT_EQ(me->UID(), uid);
    EXPECT_EQ(PlayerCloudSync::PlayerKey(), key);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find(key), std::string::npos);
}

TEST_F(CloudSyncTest, AccountDeletionReportsWhatTheBackendDidAndLogsOutEitherWay) {
    BackendServer backend("cloud-delete");
    PlayerMe* me = Profile();
    ASSERT_EQ(Fetch(), "new_user");
    PlayerCloudSync::PushDataToServer();
    ASSERT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
    const std::string uid = me->UID();

    std::optional<bool> deleted;
    AccountDeletion::DeleteAndLogOut([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(StepUntil([&] { return deleted.has_value(); }, 30.0));
    EXPECT_TRUE(*deleted);
    EXPECT_TRUE(me->UID().empty());
    std::string onServer;
    WebApi::GetWeb2Player("u=" + uid, [&](const ApiGetStringResponse& r) { onServer = r.data; }, {});
    ASSERT_TRUE(StepUntil([&] { return !onServer.empty(); }, 30.0));
    EXPECT_EQ(onServer, "not_exist");

    // A uid the backend does not know: the deletion failed, and the log-out still follows.
    me->SetUID("feedfeedfeedfeed");
    deleted.reset();
    AccountDeletion::DeleteAndLogOut([&](bool ok) { deleted = ok; });
    ASSERT_TRUE(StepUntil([&] { return deleted.has_value(); }, 30.0));
    EXPECT_FALSE(*deleted);
    EXPECT_TRUE(me->UID().empty());
}

}  // namespace

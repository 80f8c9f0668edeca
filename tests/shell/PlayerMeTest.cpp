/*
 * Drives the player service in fixed frames and checks what reaches the stored record, the run
 * flags and the cloud push. Loaded() fetches the singleton, loads its records and installs a push
 * callback that counts into pushes; Step() then moves time on, and StoredRecord() parses what was
 * written. Two delays run side by side: a commit tick of just over one second and a push timer of
 * two seconds by default. Loops that need a fresh player reset the engine first, then clear the
 * stored settings and load again.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <nlohmann/json.hpp>

#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/storage/StoredSettings.h"
#include "shell/PlayerMe.h"
#include "shell/PlayerMeProgress.h"
#include "shell/records/PlayerModelStore.h"
#include "tests/shell/ShellTestKit.h"

using Json = nlohmann::ordered_json;
using engine::StoredSettings;
using shelltest::NOW;

namespace {

constexpr float DT = 0.125f;  // exact in binary: frame counts below are exact

class PlayerMeTest : public shelltest::RecordsFixture {
protected:
    // Instance() hands out the singleton with nothing loaded, so the load is a step of its own.
    // The callback captures the fixture and only counts, which lets a test tell one gathered push
    // from several.
    PlayerMe* Loaded() {
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        me->SetCloudPush([this] { ++pushes; });
        return me;
    }
    // Eight frames are exactly one second, so a limit of "more than 1 s" is first passed by the
    // ninth frame, at 1.125 s.
    static void Step(int frames) { engine::Engine::Get().StepFrames(frames, DT); }
    static Json StoredRecord() { return Stored(PlayerModelStore::KEY); }

    int pushes = 0;
};

std::shared_ptr<CfgSong> Song(int id, int unlockType, bool embedded = false, bool tutorial = false) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->UnlockType = unlockType;
    song->IsEmbedSong = embedded;
    song->IsTutorial = tutorial;
    return song;
}

}  // namespace

// The hand-written record without a creation time: fixed at load, and the full record is
// written about one second later without any other change.
TEST_F(PlayerMeTest, LoadThenTheCorrectedRecordIsWrittenASecondLater) {
    StoredSettings::SetString(PlayerModelStore::KEY,
                              R"({"1":"u-1","3":[1,2],"9":[[1,6,98000,5,40,30,2,123456,3,1]],"12":6,"18":0})");
    PlayerMe* me = Loaded();
    EXPECT_TRUE(me->Loaded());
    EXPECT_EQ(me->UID(), "u-1");
    EXPECT_EQ(me->LocalModel()->uid, "u-1");
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step7_DONE);
    EXPECT_EQ(me->CountNumOfPlayedSong(), 1);
    Step(8);  // 1.0 s: not yet above a second
    EXPECT_EQ(StoredRecord()["18"], 0);
    Step(1);
    const Json stored = StoredRecord();
    // Only five members were stored, yet the record goes out whole, with defaults for the absent
    // ones.
    EXPECT_EQ(stored.size(), 36u);
    EXPECT_EQ(stored["18"], NOW);
    EXPECT_EQ(stored["25"], NOW);
    EXPECT_EQ(stored["9"][0], Json::parse("[1,6,98000,5,40,30,2,123456,3,1]"));
}

// A change after a quiet second is written at the next frame; a second change within the
// second after that write waits until the second is over.
TEST_F(PlayerMeTest, CommitTiming) {
    PlayerMe* me = Loaded();
    Step(16);
    EXPECT_FALSE(StoredSettings::HasKey(PlayerModelStore::KEY));  // nothing changed yet
    me->SetStartedCount(1);
    Step(1);
    EXPECT_EQ(StoredRecord()["15"], 1);
    Step(2);  // 0.25 s later
    me->SetStartedCount(2);
    Step(6);  // 1.0 s since the write
    EXPECT_EQ(StoredRecord()["15"], 1);
    Step(1);
    EXPECT_EQ(StoredRecord()["15"], 2);
    // Many changes within one window make one write.
    const int64_t nonce = StoredRecord()["26"];
    // Five frames take 0.625 s of the new window, so "26", which the test takes as the mark of a
    // write, must stand still. Four more make nine frames, 1.125 s, and the last value, 10 + 4 =
    // 14, is the one stored.
    for (int i = 0; i < 5; ++i) {
        me->SetStartedCount(10 + i);
        Step(1);
    }
    EXPECT_EQ(StoredRecord()["26"], nonce);
    Step(4);
    EXPECT_EQ(StoredRecord()["15"], 14);
}

TEST_F(PlayerMeTest, BestResultRule) {
    struct Case {
        const char* name;
        std::optional<int32_t> storedScore;
        int32_t newScore;
        bool increase;
        bool expectedReturn;
        int32_t expectedScore;
        int32_t expectedPlayed;
    };
    const Case cases[] = {
        {"first play", std::nullopt, 500, true, true, 500, 1},
        {"first play, no count", std::nullopt, 500, false, true, 500, 0},
        {"lower", 800, 500, true, false, 800, 4},
        {"tie keeps the stored", 800, 800, true, false, 800, 4},
        {"higher", 800, 900, true, true, 900, 4},
        {"higher, no count", 800, 900, false, true, 900, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Get().Reset();
        StoredSettings::DeleteAll();
        PlayerMe* me = Loaded();
        // The earlier result goes straight into the model, past the rule under test.
        // ClearPending() then drops any mark this leaves, so that NeedSave() below speaks for the
        // upsert alone.
        if (c.storedScore) {
            me->Model()->AddSongStat(SongStatModel{.songId = 7,
                                                   .prize = Prize::Star_2,
                                                   .score = *c.storedScore,
                                                   .stage = 3,
                                                   .lastPlayedAt = 11,
                                                   .playedCount = 3,
                                                   .streakPlayedCount = 2});
            me->Model()->ClearPending();
        }
        // The counters 50 and 60 must not replace those of an existing entry: the stored 3 becomes
        // 4 by counting and the streak stays 2. On a first play the result itself becomes the
        // entry, so 50 turns into 51 with the count on.
        const SongStatModel result{.songId = 7,
                                   .prize = Prize::Gold,
                                   .score = c.newScore,
                                   .stage = 5,
                                   .perfectPlus = 9,
                                   .perfect = 8,
                                   .great = 7,
                                   .lastPlayedAt = 99,
                                   .playedCount = 50,
                                   .streakPlayedCount = 60};
        EXPECT_EQ(me->UpsertSongStat(result, c.increase), c.expectedReturn);
        const SongStatModel* stat = me->FindSongStat(7);
        ASSERT_NE(stat, nullptr);
        EXPECT_EQ(stat->score, c.expectedScore);
        EXPECT_EQ(stat->playedCount, c.storedScore ? c.expectedPlayed : (c.increase ? 51 : 50));
        EXPECT_EQ(me->CountNumOfPlayedSong(), 1);
        // Counting a play is a change too: a lower or equal score returns false but still leaves
        // the record to be saved.
        EXPECT_EQ(me->Model()->NeedSave(), c.increase || c.expectedReturn);
        if (c.storedScore && c.expectedReturn) {
            EXPECT_EQ(stat->prize, Prize::Gold);
            EXPECT_EQ(stat->stage, 5);
            EXPECT_EQ(stat->great, 7);
            EXPECT_EQ(stat->lastPlayedAt, 99);
            EXPECT_EQ(stat->streakPlayedCount, 2);  // counters stay
            EXPECT_EQ(me->Model()->achievement.gold, 1);
        }
        if (c.storedScore && !c.expectedReturn) {
            EXPECT_EQ(stat->prize, Prize::Star_2);
        }
        EXPECT_EQ(pushes, 0);  // the service does not push by itself here
        Step(40);
        EXPECT_EQ(pushes, 0);
    }
    PlayerMe* me = PlayerMe::Instance();
    EXPECT_EQ(me->CountPlayedOfASong(12345), 0);
    EXPECT_EQ(me->CountStreakPlayedOfASong(12345), 0);
}

TEST_F(PlayerMeTest, StreakOfTheSameSongTwiceInARow) {
    PlayerMe* me = Loaded();
    me->UpsertSongStat(SongStatModel{.songId = 3, .score = 10}, true);
    me->SetLastPlayedSong(3);  // the stored last song was 0
    EXPECT_EQ(me->CountStreakPlayedOfASong(3), 0);
    me->SetLastPlayedSong(3);
    EXPECT_EQ(me->CountStreakPlayedOfASong(3), 1);
    // Another song in between ends the row but does not clear the count: the return to song 3
    // finds 4 as the last song, so the streak is left at 1.
    me->SetLastPlayedSong(4);
    me->SetLastPlayedSong(3);
    EXPECT_EQ(me->CountStreakPlayedOfASong(3), 1);
    EXPECT_EQ(me->Model()->lastPlayedSong, 3);
    EXPECT_TRUE(me->IsPushPending());
}

TEST_F(PlayerMeTest, FreeSongsAreCollectedOnceAndAnnounced) {
    PlayerMe* me = Loaded();
    int announced = 0;
    engine::Messenger::AddListener(InGameMessageType::GOT_NEW_SONG, [&](const std::any&) { ++announced; });
    me->CollectSong(2);
    me->Model()->ClearPending();
    Step(40);
    pushes = 0;
    // Song 1 free, 2 free but owned, 3 locked, 4 locked but embedded, 5 a free tutorial.
    const std::vector<std::shared_ptr<CfgSong>> songs = {
        Song(1, 0), Song(2, 0), Song(3, 2), Song(4, 1, true), Song(5, 0, false, true), nullptr};
    me->CheckFreeSongs(songs);
    // New songs are appended in list order behind the owned 2. Song 3 is locked, 5 is a tutorial
    // and the null entry is skipped, and the two additions share one message.
    EXPECT_EQ(me->Model()->mySongs, (std::vector<int32_t>{2, 1, 4}));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(me->Model()->NeedSave());
    // 15 frames are 1.875 s and 17 are 2.125 s, on either side of the 2 s push delay.
    Step(15);
    EXPECT_EQ(pushes, 0);
    Step(2);
    EXPECT_EQ(pushes, 1);
    // Nothing new: no message, no save, no push.
    me->CheckFreeSongs(songs);
    EXPECT_EQ(announced, 1);
    Step(40);
    EXPECT_EQ(pushes, 1);
}

TEST_F(PlayerMeTest, PushRequestsGatherIntoOne) {
    PlayerMe* me = Loaded();
    me->PushDataToServerAfterSeconds(2.0f);
    Step(8);
    // The second request starts the delay over: 15 frames later 2.875 s have gone since the first
    // but only 1.875 s since the second, so nothing has been pushed yet.
    me->PushDataToServerAfterSeconds(2.0f);
    Step(15);
    EXPECT_EQ(pushes, 0);
    Step(2);
    EXPECT_EQ(pushes, 1);
    me->PushDataToServerAfterSeconds(0.0f);  // 0 means the default 2 s
    Step(17);
    EXPECT_EQ(pushes, 2);
}

// The push timer and the commit tick belong to the service: once it is gone, a pending push
// never runs through a dangling pointer, and its pending changes were written on the way out.
TEST_F(PlayerMeTest, DestroyedServiceLeavesNothingDangling) {
    PlayerMe* me = Loaded();
    me->SetNickName("Ann");
    me->PushDataToServerAfterSeconds(2.0f);
    engine::Object::Destroy(me->gameObject());
    // A single frame is 0.125 s, too short for the commit tick, so the nickname found in the store
    // was written by the teardown.
    Step(1);
    EXPECT_FALSE(PlayerMe::IsInstanceValid());
    EXPECT_EQ(StoredRecord()["2"], "Ann");
    Step(40);
    EXPECT_EQ(pushes, 0);
}

TEST_F(PlayerMeTest, PendingChangesAreWrittenWhenTheAppPausesOrQuits) {
    PlayerMe* me = Loaded();
    me->SetVibrations(true);
    me->LocalModel()->SetIsAutoPlay(true);
    // No frame is stepped between a change and its pause or quit, so the writes below cannot come
    // from the commit tick. The local part lands under a key that starts with an empty uid, as
    // this player has none yet.
    engine::Engine::Get().SendPause(true);
    EXPECT_EQ(StoredRecord()["8"], true);
    EXPECT_EQ(StoredSettings::GetString("-local-model-3"), R"({"IsAutoPlay":true})");
    me->SetEndedCount(4);
    engine::Engine::Get().SendQuit();
    EXPECT_EQ(StoredRecord()["16"], 4);
}

// Without a nickname, or with an empty one, the name is the default followed by the last five
// characters of the uid. A shorter uid is used whole, and an absent or empty uid leaves the bare
// default.
TEST_F(PlayerMeTest, NickName) {
    struct Case {
        std::optional<std::string> nick;
        std::optional<std::string> uid;
        const char* expected;
    };
    // The last case has the characters x, y, z, an accented e, an emoji, a and b, so the last five
    // begin at z; five bytes would start inside the four-byte emoji. Its literal is split because
    // a and b are hex digits and would be read as part of the escape before them.
    const Case cases[] = {
        {"Kim", "u-123456789", "Kim"},
        {std::nullopt, "u-123456789", "Tolva#56789"},
        {"", "abc", "Tolva#abc"},
        {std::nullopt, std::nullopt, "Tolva"},
        {std::nullopt, "", "Tolva"},
        // Whole characters, never half of one.
        {std::nullopt,
         "xyz\xC3\xA9\xF0\x9F\x98\x80"
         "ab",
         "Tolva#z\xC3\xA9\xF0\x9F\x98\x80"
         "ab"},
    };
    PlayerMe* me = Loaded();
    for (const Case& c : cases) {
        me->Model()->nickName = c.nick;
        me->Model()->uid = c.uid;
        EXPECT_EQ(me->NickName(), c.expected);
    }
    EXPECT_EQ(PlayerMe::Instance() == me, true);
}

TEST_F(PlayerMeTest, OperationsBeforeTheLoadAreNeutral) {
    PlayerMe* me = PlayerMe::Instance();
    EXPECT_FALSE(me->Loaded());
    EXPECT_EQ(me->NickName(), "Tolva");
    EXPECT_EQ(me->FindSongStat(1), nullptr);
    EXPECT_FALSE(me->UpsertSongStat(SongStatModel{.songId = 1, .score = 5}, true));
    me->CollectSong(1);
    // With no record loaded the change is dropped: the count still reads 0, and 20 frames, 2.5 s,
    // bring no write.
    me->SetStartedCount(3);
    EXPECT_EQ(me->StartedCount(), 0);
    Step(20);
    EXPECT_FALSE(StoredSettings::HasKey(PlayerModelStore::KEY));
}

TEST_F(PlayerMeTest, RetentionCountsUtcCalendarDays) {
    PlayerMe* me = Loaded();
    EXPECT_EQ(me->Model()->createdAt, NOW);
    EXPECT_EQ(me->Retention(), 0);
    // Integer division drops the time of day, and one more day gives the next UTC midnight in
    // seconds; the override takes milliseconds. The two moments tried lie only 2 s apart, yet the
    // count goes from 0 to 1, as it follows the date and not 24 hours elapsed.
    const int64_t nextMidnight = (NOW / 86400 + 1) * 86400;
    UtcTime::SetNowOverride((nextMidnight - 1) * 1000);
    EXPECT_EQ(me->Retention(), 0);
    UtcTime::SetNowOverride((nextMidnight + 1) * 1000);
    EXPECT_EQ(me->Retention(), 1);
}

TEST_F(PlayerMeTest, RecordOperationsSaveAndPushAsTheTableSays) {
    struct Case {
        const char* name;
        std::function<void(PlayerMe&)> change;
        bool pushes;
    };
    const Case cases[] = {
        {"UID", [](PlayerMe& m) { m.SetUID("u2"); }, false},
        {"Vibrations", [](PlayerMe& m) { m.SetVibrations(true); }, false},
        {"NumOfWinGames", [](PlayerMe& m) { m.SetNumOfWinGames(2); }, false},
        {"IsRequestedNotify", [](PlayerMe& m) { m.SetIsRequestedNotify(true); }, false},
        {"SelectedTutorialSong", [](PlayerMe& m) { m.SetSelectedTutorialSong(4); }, false},
        {"IsShowedSwipeANoteTutorial", [](PlayerMe& m) { m.SetIsShowedSwipeANoteTutorial(true); }, true},
        {"LastSongIds",
         [](PlayerMe& m) {
             m.SetLastSongIds({1, 2});
         },
         true},
        {"NewSongNotifyType", [](PlayerMe& m) { m.SetNewSongNotifyType(NewSongNotifyType::All); }, true},
        {"FavoriteSong", [](PlayerMe& m) { m.FavoriteSong(5, true); }, true},
        {"SetLastReviewMp3Song", [](PlayerMe& m) { m.SetLastReviewMp3Song(5); }, true},
        {"SetSequenceTutorialStep",
         [](PlayerMe& m) { m.SetSequenceTutorialStep(SequenceTutorialStep::Step2_Selected1TutorialSong); }, true},
        {"Rate", [](PlayerMe& m) { m.Rate(-8); }, true},
        {"AddLinkedAccount", [](PlayerMe& m) { m.AddLinkedAccount(2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Get().Reset();
        StoredSettings::DeleteAll();
        pushes = 0;
        PlayerMe* me = Loaded();
        c.change(*me);
        EXPECT_TRUE(me->Model()->NeedSave());
        // No frame has run since the change, so a requested push is still waiting and shows as
        // pending.
        EXPECT_EQ(me->IsPushPending(), c.pushes);
    }
    PlayerMe* me = PlayerMe::Instance();
    // The service left from the last row never had a uid set, as each row got its own. SetUID()
    // must reach the local model too, whose storage keys are formed from it.
    EXPECT_EQ(me->LocalModel()->uid, "");
    me->SetUID("u3");
    EXPECT_EQ(me->LocalModel()->uid, "u3");
    me->Rate(-8);
    EXPECT_TRUE(me->IsRatedLater());
    EXPECT_FALSE(me->IsRatedOrUserDoNotWantToRate());
    me->Rate(0);
    EXPECT_TRUE(me->IsRatedOrUserDoNotWantToRate());
    me->AddLinkedAccount(2);
    EXPECT_TRUE(me->IsLinkedAccount(2));
    EXPECT_FALSE(me->IsLinkedAccount(1));
    me->FavoriteSong(5, true);
    me->FavoriteSong(5, true);
    EXPECT_EQ(me->Model()->favoriteSongs, (std::vector<int32_t>{5}));
    me->FavoriteSong(5, false);
    EXPECT_FALSE(me->IsMyFavoriteSong(5));
}

TEST_F(PlayerMeTest, CustomSettingsSetTheRunFlags) {
    // An empty optional leaves the toggle out of the store, which is not the same as storing
    // false: with the content tool on, absent chop notes give true and a stored false gives false.
    struct Case {
        std::optional<bool> contentTool, chopNotes, switchSwipe, disableCache;
        bool initialChop;
        bool expContentTool, expChop, expSwitchSwipe, expDisableCache;
    };
    const Case cases[] = {
        // A fresh device: chop notes and switch swipe read true when absent.
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false, false, true, false},
        {true, std::nullopt, std::nullopt, std::nullopt, false, true, true, true, false},
        {true, false, false, true, true, true, false, false, true},
        // Content tool off: chop notes keeps its value.
        {false, false, std::nullopt, std::nullopt, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        engine::Engine::Get().Reset();
        StoredSettings::DeleteAll();
        PlayerLocalModel local("");
        if (c.contentTool) local.SetIsContentTool(*c.contentTool);
        if (c.chopNotes) local.SetIsChopNotes(*c.chopNotes);
        if (c.switchSwipe) local.SetEnableSwitchSwipe(*c.switchSwipe);
        if (c.disableCache) local.SetDisableSongCache(*c.disableCache);
        // The service takes the toggles from the store during its load, so they must be committed
        // under the empty uid before Loaded() runs.
        local.CommitChanged();
        // This flag is static and follows the stored toggle only when the content tool is on. The
        // last row shows it: the stored value is false, the flag starts true and stays true.
        RunFlag::CHOP_NOTES = c.initialChop;
        Loaded();
        EXPECT_EQ(RunFlag::CONTENT_TOOL, c.expContentTool);
        EXPECT_EQ(RunFlag::CHOP_NOTES, c.expChop);
        EXPECT_EQ(RunFlag::ENABLE_SWITCH_SWIPE, c.expSwitchSwipe);
        EXPECT_EQ(RunFlag::DISABLE_SONG_CACHE, c.expDisableCache);
        EXPECT_FALSE(PlayerMe::DoNotShowAds());
    }
}

// The player-progress seam a run hands its plays reaches the live records.
TEST_F(PlayerMeTest, PlayerProgressSeamReachesTheLiveService) {
    PlayerMeProgress::LoadRecords();
    PlayerProgress& progress = PlayerMeProgress::Shared();
    PlayerMe* me = PlayerMe::Instance();
    EXPECT_TRUE(me->Loaded());
    progress.IncStartedCount();
    progress.IncEndedCount();
    progress.IncFinishedCount();
    EXPECT_EQ(me->StartedCount(), 1);
    EXPECT_EQ(me->EndedCount(), 1);
    EXPECT_EQ(me->FinishedCount(), 1);
    EXPECT_FALSE(progress.FindSongStat(4));
    progress.UpsertSongStat(SongStatModel{.songId = 4, .score = 70}, true);
    ASSERT_TRUE(progress.FindSongStat(4));
    EXPECT_EQ(progress.FindSongStat(4)->playedCount, 1);
    // Written at once with no frame stepped; index 2 of a stored entry is its score.
    progress.CommitNow();
    EXPECT_EQ(StoredRecord()["9"][0][2], 70);
    // With no stored latency the answer is 30 ms. The setting is read at the call, so 55 shows up
    // without a new load.
    EXPECT_EQ(progress.UserLatencyMs(), 30);
    StoredSettings::SetInt(PlayerMeProgress::USER_DEVICE_LATENCY, 55);
    EXPECT_EQ(progress.UserLatencyMs(), 55);
    EXPECT_FALSE(progress.IsAutoPlay());
    me->LocalModel()->SetIsAutoPlay(true);
    EXPECT_TRUE(progress.IsAutoPlay());
    progress.SetSequenceTutorialStep(SequenceTutorialStep::Step3_Played1stSong);
    EXPECT_EQ(progress.GetSequenceTutorialStep(), SequenceTutorialStep::Step3_Played1stSong);
}

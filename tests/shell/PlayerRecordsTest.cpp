/*
 * Stores raw text, loads it into a record and compares the members, then commits and reads the
 * stored text back. The main record is one JSON value with members numbered "1" to "36", while the
 * local record is split into four parts whose keys are built from the uid and the part's index. A
 * commit writes only what has been marked as changed and then clears the mark. In the main and
 * local records, what cannot be read falls back to defaults or is dropped, and a copy of the text
 * is kept in a file. The last test holds the one-pass reader and writer to the results of the JSON
 * tree form.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Device.h"
#include "engine/storage/StoredSettings.h"
#include "shell/records/PlayerLocalModel.h"
#include "shell/records/PlayerLocationData.h"
#include "shell/records/PlayerModelJson.h"
#include "shell/records/PlayerModelStore.h"
#include "shell/records/SongStatModelConverter.h"
#include "tests/shell/ShellTestKit.h"

using Json = nlohmann::ordered_json;
using engine::StoredSettings;
using shelltest::NOW;

namespace {

class PlayerRecords : public shelltest::RecordsFixture {};

// A record as a current build writes it, every member given.
const char* CURRENT_RECORD = R"({"1":"u-123456789","2":"Kim","3":[5,7,9],"4":3,"5":4,"6":true,"7":true,"8":false,
"9":[[12,6,98000,5,40,30,2,123456,3,1],null,[7,9,1000000,5,100,0,0,0,1,0]],"10":7,"11":9,"12":3,"13":true,"14":101,
"15":20,"16":18,"17":15,"18":1700000000,"19":{"star":1,"gold":1,"platinum":1,"diamond":1},
"20":{"iosAtt":3,"iosNoti":2,"and13Noti":1},"21":77,"22":true,"23":true,"24":0.1,"25":1700000500,"26":123456,"27":3,
"28":40,"29":[9,5],"30":-12,"31":6,"32":[1,2,3],"33":2,"34":17,"35":[4,5],"36":[9007199254740993,-1]})";

}  // namespace

TEST_F(PlayerRecords, CurrentRecordLoadsEveryMember) {
    StoredSettings::SetString(PlayerModelStore::KEY, CURRENT_RECORD);
    PlayerModel m = PlayerModelStore::Load();
    EXPECT_EQ(m.uid, "u-123456789");
    EXPECT_EQ(m.nickName, "Kim");
    EXPECT_EQ(m.mySongs, (std::vector<int32_t>{5, 7, 9}));
    EXPECT_EQ(m.musicVolume, 3);
    EXPECT_EQ(m.sfxVolume, 4);
    EXPECT_TRUE(m.playedTutorial);
    EXPECT_FALSE(m.isNewUser);  // a stored record is never a new user
    EXPECT_FALSE(m.vibration);
    // The null between the two stats is kept as an empty slot, so the list has three entries and a
    // slot must be tested before use.
    ASSERT_EQ(m.songStats.size(), 3u);
    ASSERT_TRUE(m.songStats[0]);
    const SongStatModel& s = *m.songStats[0];
    EXPECT_EQ(s.songId, 12);
    EXPECT_EQ(s.prize, Prize::Gold);
    EXPECT_EQ(s.score, 98000);
    EXPECT_EQ(s.stage, 5);
    EXPECT_EQ(s.perfectPlus, 40);
    EXPECT_EQ(s.perfect, 30);
    EXPECT_EQ(s.great, 2);
    EXPECT_EQ(s.lastPlayedAt, 123456);
    EXPECT_EQ(s.playedCount, 3);
    EXPECT_EQ(s.streakPlayedCount, 1);
    EXPECT_FALSE(m.songStats[1]);
    EXPECT_EQ(m.lastPlayedSong, 7);
    EXPECT_EQ(m.lastReviewMp3Song, 9);
    EXPECT_EQ(m.sequenceTutorialStep, static_cast<int32_t>(SequenceTutorialStep::Step4_Tooltip_Result_GoHome));
    EXPECT_TRUE(m.isShowedSwipeANoteTutorial);
    EXPECT_EQ(m.selectedTutorialSong, 101);
    EXPECT_EQ(m.startedCount, 20);
    EXPECT_EQ(m.endedCount, 18);
    EXPECT_EQ(m.finishedCount, 15);
    EXPECT_EQ(m.createdAt, 1700000000);
    // Recomputed from the stats at load: a Gold (5 stars) and a Diamond_Perfect (5 stars).
    EXPECT_EQ(m.achievement.star, 10);
    EXPECT_EQ(m.achievement.gold, 1);
    EXPECT_EQ(m.achievement.platinum, 0);
    EXPECT_EQ(m.achievement.diamond, 1);
    ASSERT_TRUE(m.pfPermissions);
    EXPECT_EQ(m.pfPermissions->iosAtt, MyPermissionStatus::Approved);
    EXPECT_EQ(m.pfPermissions->and13Noti, MyPermissionStatus::Requested);
    EXPECT_EQ(m.lastSaveTime, 1700000500);
    EXPECT_EQ(m.nonce, 123456);
    EXPECT_EQ(m.linkedAccounts, 3);
    EXPECT_EQ(m.syncAudioMs, 40);
    EXPECT_EQ(m.favoriteSongs, (std::vector<int32_t>{9, 5}));
    EXPECT_EQ(m.rated, -12);
    EXPECT_EQ(m.win, 6);
    EXPECT_EQ(m.lastSongIds, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(m.newSongNotifyType, 2);
    // Recomputing the totals and clearing the new-user flag at load do not mark the record, so a
    // load alone causes no write here.
    EXPECT_FALSE(m.NeedSave());
    EXPECT_TRUE(KeptCopies("TOLVA-QX-2025-unreadable").empty());

    // The opaque members go back out exactly as they came in, and the whole record in order.
    const Json written = Json::parse(PlayerModelJson::ToText(m));
    const Json original = Json::parse(CURRENT_RECORD);
    int expectedKey = 1;
    for (auto it = written.begin(); it != written.end(); ++it, ++expectedKey)
        EXPECT_EQ(it.key(), std::to_string(expectedKey));
    EXPECT_EQ(expectedKey, 37);
    // Members "7" and "19" cannot be compared like this: the load turned the first to false and
    // recomputed the second.
    for (const char* key : {"21", "22", "24", "34", "35", "36", "3", "9", "20", "28"})
        EXPECT_EQ(written[key], original[key]) << key;
    EXPECT_EQ(written["24"].dump(), "0.1");
}

TEST_F(PlayerRecords, AbsentMembersKeepTheConstructorDefaults) {
    StoredSettings::SetString(PlayerModelStore::KEY, R"({"1":"abc","18":1700000000})");
    const PlayerModel m = PlayerModelStore::Load();
    EXPECT_TRUE(m.vibration);  // "8"
    EXPECT_EQ(m.rated, -1);    // "30"
    EXPECT_EQ(m.opaque34, -1);
    EXPECT_TRUE(m.mySongs.empty());
    EXPECT_TRUE(m.songStats.empty());
    EXPECT_TRUE(m.opaque36.empty());
    EXPECT_FALSE(m.pfPermissions);  // "20" null
    EXPECT_FALSE(m.nickName);
    EXPECT_EQ(PlayerModelJson::ToJson(m)["2"], nullptr);
}

TEST_F(PlayerRecords, NewRecordDependsOnThePlatform) {
    EXPECT_TRUE(PlayerModelStore::IsNewUser());
    PlayerModel android = PlayerModelStore::Load();
    EXPECT_TRUE(android.isNewUser);
    EXPECT_FALSE(android.vibration);
    EXPECT_EQ(android.createdAt, NOW);
    EXPECT_FALSE(android.NeedSave());  // reaches the stored settings with its first change
    // A new record's vibration is off on the first platform and on for this one. Neither load has
    // stored anything, so the player still counts as new afterwards.
    engine::Device::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(PlayerModelStore::Load().vibration);
    EXPECT_TRUE(PlayerModelStore::IsNewUser());
}

TEST_F(PlayerRecords, SongStatArrayRoundTrip) {
    // The positions are song id, prize, score, stage, perfect plus, perfect, great, last played,
    // played count and streak. Nothing in the array names them, so a changed order would misread
    // records already stored.
    const Json a = Json::parse("[12, 6, 98000, 5, 40, 30, 2, 123456, 3, 1]");
    std::optional<SongStatModel> stat;
    std::string error;
    ASSERT_TRUE(SongStatModelConverter::ReadJson(a, stat, error)) << error;
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->prize, Prize::Gold);
    EXPECT_EQ(SongStatModelConverter::WriteJson(stat), a);
    EXPECT_EQ(SongStatModelConverter::WriteJson(std::nullopt), nullptr);
    // 64-bit time stamps survive.
    stat->lastPlayedAt = 5000000000LL;
    // 5000000000 does not fit in 32 bits, whose unsigned limit is 4294967295, so a narrower step
    // on the way out or in would change it.
    ASSERT_TRUE(SongStatModelConverter::ReadJson(SongStatModelConverter::WriteJson(stat), stat, error));
    EXPECT_EQ(stat->lastPlayedAt, 5000000000LL);
}

// A stat entry that cannot be read is skipped, the others are kept, and the stored text is
// kept under a backup key before the next commit overwrites it.
TEST_F(PlayerRecords, UnreadableSongStatsAreSkippedAndTheTextKept) {
    struct Case {
        const char* entry;
        const char* why;
    };
    const Case cases[] = {
        {"[12,6,98000,5,40,30,2,123456,3]", "nine values"},
        {"[]", "empty"},
        {"12", "not an array"},
        {"{\"songId\":12}", "an object"},
        {"[12,6,\"98000\",5,40,30,2,123456,3,1]", "a text value"},
        {"[12,10,98000,5,40,30,2,123456,3,1]", "an unknown prize"},
        {"[12,6,98000.5,5,40,30,2,123456,3,1]", "a fraction"},
        {"[12,6,4294967296,5,40,30,2,123456,3,1]", "a score past 32 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StoredSettings::DeleteAll();
        // Kept copies are files apart from the stored settings and are removed on their own;
        // leftovers would add to the count of one below.
        RemoveKeptCopies();
        // The bad entry stands between two good ones, so the list shows that it was dropped and
        // not turned into an empty slot: song 2 moves up to index 1.
        const std::string text = std::string(R"({"18":1700000000,"9":[[1,3,500,5,1,1,1,0,1,0],)") + c.entry +
                                 R"(,[2,4,700,5,1,1,1,0,1,0]]})";
        StoredSettings::SetString(PlayerModelStore::KEY, text);
        const PlayerModel m = PlayerModelStore::Load();
        ASSERT_EQ(m.songStats.size(), 2u);
        EXPECT_EQ(m.songStats[0]->songId, 1);
        EXPECT_EQ(m.songStats[1]->songId, 2);
        const auto backups = KeptCopies(std::string(PlayerModelStore::KEY) + "-unreadable-");
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(FileText(backups[0]), text);
    }
    // Values past the tenth are ignored, not refused.
    std::optional<SongStatModel> stat;
    std::string error;
    EXPECT_TRUE(SongStatModelConverter::ReadJson(Json::parse("[1,1,1,1,1,1,1,1,1,1,99]"), stat, error));
}

TEST_F(PlayerRecords, UnreadableRecordIsKeptAndAFreshOneStarts) {
    // The four texts are a cut-off object and three valid JSON values that are not objects; each
    // is refused as a whole record.
    const char* texts[] = {"{\"1\":\"abc\",\"3\":[1,2", "[1,2,3]", "\"TOLVA\"", "null"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        StoredSettings::DeleteAll();
        RemoveKeptCopies();
        StoredSettings::SetString(PlayerModelStore::KEY, text);
        PlayerModel m = PlayerModelStore::Load();
        // A returning player's fresh record: home, not the first-run tutorial.
        EXPECT_FALSE(m.isNewUser);
        EXPECT_EQ(m.sequenceTutorialStep, static_cast<int32_t>(SequenceTutorialStep::Step7_DONE));
        EXPECT_TRUE(m.mySongs.empty());
        EXPECT_EQ(m.createdAt, NOW);
        const auto backups = KeptCopies(std::string(PlayerModelStore::KEY) + "-unreadable-");
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(FileText(backups[0]), text);
        // The fresh record's first commit leaves the copy alone.
        m.SaveAfterAMoment();
        // The commit replaces the unreadable text in the settings with a JSON object, so from here
        // on the old text remains only in the copy.
        ASSERT_TRUE(PlayerModelStore::CommitChanged(m));
        EXPECT_EQ(FileText(backups[0]), text);
        EXPECT_TRUE(Stored(PlayerModelStore::KEY).is_object());
    }
    // A second unreadable text on the same second gets its own copy.
    StoredSettings::SetString(PlayerModelStore::KEY, "{");
    PlayerModelStore::Load();
    StoredSettings::SetString(PlayerModelStore::KEY, "}");
    PlayerModelStore::Load();
    // The loop's last round left one copy, for "null", and the two texts since then add one each:
    // 1 + 2 = 3.
    EXPECT_EQ(KeptCopies(std::string(PlayerModelStore::KEY) + "-unreadable-").size(), 3u);
}

TEST_F(PlayerRecords, MembersOfTheWrongTypeKeepTheirDefaultsAndTheRestLoads) {
    // A fault costs no more than its own member or entry: the number under "1" leaves no uid,
    // "yes" leaves vibration at its default, and 1e40 is past what an integer member can hold, so
    // the rating stays -1.
    StoredSettings::SetString(PlayerModelStore::KEY,
                              R"({"1":5,"3":[1,"x",2,1],"8":"yes","15":7,"18":1700000000,"30":1e40})");
    const PlayerModel m = PlayerModelStore::Load();
    EXPECT_FALSE(m.uid);
    EXPECT_EQ(m.mySongs, (std::vector<int32_t>{1, 2}));  // the text and the repeat are dropped
    EXPECT_TRUE(m.vibration);
    EXPECT_EQ(m.startedCount, 7);
    EXPECT_EQ(m.rated, -1);
    // Several problems in one load still make a single copy, as it holds the whole text.
    EXPECT_EQ(KeptCopies(std::string(PlayerModelStore::KEY) + "-unreadable-").size(), 1u);
}

TEST_F(PlayerRecords, CommitWritesTheWholeRecordInOneValue) {
    PlayerModel m = PlayerModelStore::NewRecord();
    // Without a mark the commit returns false and writes nothing. Assigning mySongs directly
    // leaves no mark either, so SaveAfterAMoment() has to follow such a change.
    EXPECT_FALSE(PlayerModelStore::CommitChanged(m));  // nothing marked
    EXPECT_FALSE(StoredSettings::HasKey(PlayerModelStore::KEY));
    m.mySongs = {3, 4};
    m.SaveAfterAMoment();
    ASSERT_TRUE(PlayerModelStore::CommitChanged(m));
    EXPECT_FALSE(m.IsChanged(0));
    const Json stored = Stored(PlayerModelStore::KEY);
    EXPECT_EQ(stored.size(), 36u);
    EXPECT_EQ(stored["25"], NOW);
    EXPECT_GE(stored["26"].get<int>(), 100000);
    EXPECT_LT(stored["26"].get<int>(), 999999);
    EXPECT_EQ(stored["3"], Json::parse("[3,4]"));
    EXPECT_FALSE(PlayerModelStore::IsNewUser());
    PlayerModelStore::DeleteAccount();
    EXPECT_TRUE(PlayerModelStore::IsNewUser());
}

TEST_F(PlayerRecords, LegacyRecordIsConvertedOnce) {
    // 1500000000 is 2017: before 2020, so it becomes 0; 1600000000 is 22163200 s after 2020.
    StoredSettings::SetString(PlayerModelStore::LEGACY_KEY, R"({"uid":"old-uid","nickName":"Lee","mySongs":[4,8],
        "isNewUser":false,"sequenceTutorialStep":6,"startedCount":9,"createdAt":1500000000,
        "achievement":{"star":3,"gold":0,"platinum":0,"diamond":0},
        "songStats":[{"songId":4,"prize":3,"score":800,"stage":5,"perfectPlus":1,"perfect":2,"great":3,
                      "lastPlayedAt":1500000000,"playedCount":2,"streakPlayedCount":1},
                     {"songId":8,"prize":7,"score":900,"stage":5,"lastPlayedAt":1600000000,"playedCount":1}]})");
    // The conversion writes the new record and removes the legacy key within this one call; no
    // separate commit is needed.
    PlayerModel m = PlayerModelStore::Load();
    EXPECT_EQ(m.uid, "old-uid");
    EXPECT_EQ(m.nickName, "Lee");
    EXPECT_EQ(m.mySongs, (std::vector<int32_t>{4, 8}));
    EXPECT_FALSE(m.isNewUser);  // the legacy value
    EXPECT_TRUE(m.vibration);   // absent in the legacy record: on
    EXPECT_EQ(m.sequenceTutorialStep, 6);
    EXPECT_EQ(m.startedCount, 9);
    // The creation time stays in seconds since 1970, while the last-played times of the stats are
    // moved to seconds since 2020.
    EXPECT_EQ(m.createdAt, 1500000000);
    EXPECT_EQ(m.achievement.star, 3);  // copied, not recomputed
    ASSERT_EQ(m.songStats.size(), 2u);
    EXPECT_EQ(m.songStats[0]->prize, Prize::Star_3);
    EXPECT_EQ(m.songStats[0]->great, 3);
    EXPECT_EQ(m.songStats[0]->lastPlayedAt, 0);
    EXPECT_EQ(m.songStats[0]->streakPlayedCount, 1);
    // 1577836800 is the start of 2020 in UTC, so the difference is 22163200, the value found again
    // in the stored entry below.
    EXPECT_EQ(m.songStats[1]->lastPlayedAt, 1600000000 - 1577836800);
    EXPECT_FALSE(StoredSettings::HasKey(PlayerModelStore::LEGACY_KEY));
    const Json stored = Stored(PlayerModelStore::KEY);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["25"], NOW);
    // The second legacy stat lacked four of its counters, and they are written as 0.
    EXPECT_EQ(stored["9"][1], Json::parse("[8,7,900,5,0,0,0,22163200,1,0]"));
    // The next load reads the new record.
    const PlayerModel again = PlayerModelStore::Load();
    EXPECT_EQ(again.mySongs, m.mySongs);
    // An equal nonce shows that the stored record was read as it is, not converted and saved a
    // second time.
    EXPECT_EQ(again.nonce, m.nonce);
}

TEST_F(PlayerRecords, LegacyRecordWithoutSongsOrUnreadableStays) {
    // The first two texts are readable but hold no songs, and the last two are not usable records.
    // In these cases the player starts fresh, and the legacy text stays where it was with nothing
    // written under the new key.
    for (const char* legacy : {R"({"uid":"x","mySongs":[]})", R"({"uid":"x"})", "{not json", "[1]"}) {
        SCOPED_TRACE(legacy);
        StoredSettings::DeleteAll();
        StoredSettings::SetString(PlayerModelStore::LEGACY_KEY, legacy);
        const PlayerModel m = PlayerModelStore::Load();
        EXPECT_TRUE(m.isNewUser);
        EXPECT_FALSE(m.uid);
        EXPECT_EQ(StoredSettings::GetString(PlayerModelStore::LEGACY_KEY), legacy);
        EXPECT_FALSE(StoredSettings::HasKey(PlayerModelStore::KEY));
    }
}

TEST_F(PlayerRecords, ValidationFillsAMissingCreationTime) {
    StoredSettings::SetString(PlayerModelStore::KEY, R"({"18":0,"9":[[1,6,10,5,0,0,0,0,1,0]]})");
    const PlayerModel m = PlayerModelStore::Load();
    EXPECT_EQ(m.createdAt, NOW);
    // Unlike a new record, a stored one with a creation time of 0 is marked as changed, so the
    // next commit writes the corrected time.
    EXPECT_TRUE(m.IsChanged(0));
    EXPECT_EQ(m.achievement.gold, 1);
}

TEST_F(PlayerRecords, LocalModelStoredValuesAndToggles) {
    PlayerLocalModel local("");
    local.Load();
    EXPECT_EQ(local.PlayedTutorialStage(), 1);
    EXPECT_TRUE(local.IsChopNotes());
    EXPECT_TRUE(local.EnableSwitchSwipe());
    EXPECT_FALSE(local.IsContentTool());
    EXPECT_FALSE(local.DisableSongCache());
    // The count is raised first and then returned, so a name not seen before gives 1.
    EXPECT_EQ(local.GetAndIncreaseAccumulatedCount("plays"), 1);
    EXPECT_EQ(local.GetAndIncreaseAccumulatedCount("plays"), 2);
    local.SetIsChopNotes(false);
    local.SetEnableSwitchSwipe(false);
    EXPECT_FALSE(local.IsChopNotes());
    EXPECT_FALSE(local.EnableSwitchSwipe());
    local.AddTrackedFunnelEvent("fn_app_start");
    EXPECT_TRUE(local.IsTrackedFunnelEvent("fn_app_start"));
    // The marks are kept by part: index 0 holds the tutorial stage, 1 the funnel events, 2 the
    // counts and 3 the toggles. The stage was only read, so its part is neither marked nor
    // written.
    EXPECT_FALSE(local.IsChanged(0));
    ASSERT_TRUE(local.CommitChanged());
    // An empty uid forms the keys with an empty {0}; index 0 was never marked.
    EXPECT_FALSE(StoredSettings::HasKey("-local-model-0"));
    EXPECT_EQ(StoredSettings::GetString("-local-model-2"), R"({"plays":2})");
    // The names come out sorted, not in the order they were set: IsChopNotes was set first but
    // stands second.
    EXPECT_EQ(StoredSettings::GetString("-local-model-3"), R"({"EnableSwitchSwipe":false,"IsChopNotes":false})");

    // A new uid with every part marked writes the four values under the new keys; the old
    // keys keep theirs.
    local.uid = "u9";
    // A new uid changes the keys but marks nothing, so without this call the next commit would
    // have nothing to write.
    local.ForceSaveAfterAMomentAllFields();
    ASSERT_TRUE(local.CommitChanged());
    EXPECT_EQ(StoredSettings::GetInt("u9-local-model-0", -1), 1);
    EXPECT_EQ(StoredSettings::GetString("u9-local-model-1"), R"({"fn_app_start":true})");
    EXPECT_EQ(StoredSettings::GetString("-local-model-2"), R"({"plays":2})");

    PlayerLocalModel reread("u9");
    reread.Load();
    EXPECT_FALSE(reread.IsChopNotes());
    EXPECT_EQ(reread.GetAndIncreaseAccumulatedCount("plays"), 3);

    // This setter also writes its value straight to a setting outside the parts, with no commit.
    local.SetIsShowDebugConsole(true);
    EXPECT_EQ(StoredSettings::GetInt("ActiveDebugMode"), 1);
}

TEST_F(PlayerRecords, LocalModelUnreadableValueIsKept) {
    // The first text is cut off and fails as a whole, so its toggles read their defaults. The
    // second is valid JSON with one wrong member: "a" is kept and "b" dropped, yet its text is
    // copied too.
    StoredSettings::SetString("u1-local-model-3", "{\"IsContentTool\":tru");
    StoredSettings::SetString("u1-local-model-2", R"({"a":1,"b":"two"})");
    PlayerLocalModel local("u1");
    local.Load();
    EXPECT_FALSE(local.IsContentTool());
    EXPECT_EQ(local.accumulatedTracking.size(), 1u);
    EXPECT_EQ(KeptCopies("u1-local-model-3-unreadable-").size(), 1u);
    EXPECT_EQ(KeptCopies("u1-local-model-2-unreadable-").size(), 1u);
}

TEST_F(PlayerRecords, LocalModelJsonFormOfTheCloudBundle) {
    PlayerLocalModel local("u7");
    local.SetPlayedTutorialStage(3);
    local.AddTrackedFunnelEvent("fn_a");
    local.SetIsNoAds(true);
    local.ClearPending();
    const Json j = local.ToJson();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3", "4", "5", "PlayedTutorialStage", "IsContentTool",
                                              "IsNoAds", "IsAutoPlay", "IsShowDebugConsole", "IsShowNoteId",
                                              "IsChopNotes", "EnableSwitchSwipe", "DisableSongCache"}));
    EXPECT_EQ(j["IsChopNotes"], true);
    PlayerLocalModel back;
    // The source set one toggle, but the JSON form names all eight, so reading it turns the
    // defaults into explicit values in devMode.
    ASSERT_TRUE(PlayerLocalModel::FromJson(j, back));
    EXPECT_EQ(back.uid, "u7");
    EXPECT_EQ(back.PlayedTutorialStage(), 3);
    EXPECT_TRUE(back.IsNoAds());
    EXPECT_TRUE(back.IsTrackedFunnelEvent("fn_a"));
    // Read through the setters: every toggle landed in devMode and the parts are marked.
    EXPECT_EQ(back.devMode.size(), 8u);
    EXPECT_TRUE(back.IsChanged(0));
    EXPECT_TRUE(back.IsChanged(3));
    // The debug console setter ran during the reading and wrote false as 0; the fallback of -1
    // tells that from a setting that is absent.
    EXPECT_EQ(StoredSettings::GetInt("ActiveDebugMode", -1), 0);
    EXPECT_FALSE(PlayerLocalModel::FromJson(Json::parse("[1]"), back));
}

TEST_F(PlayerRecords, LocationRecord) {
    PlayerLocationData empty = PlayerLocationData::Load();
    EXPECT_FALSE(empty.HasValidLanguage());
    EXPECT_FALSE(empty.NeedSave());
    PlayerLocationData data;
    data.SetLanguage("Japanese");
    data.SetCountryCode("JP");
    data.SetCountryName("Japan");
    EXPECT_TRUE(data.HasValidLanguage());
    EXPECT_EQ(data.ToString(), "language=Japanese, country=Japan, code=JP");
    ASSERT_TRUE(data.CommitChanged());
    // Each of the three values is written twice, under a lower-case and a capitalised name, and
    // the comparison fixes the order of the six members.
    EXPECT_EQ(StoredSettings::GetString("location-local-model-0"),
              R"({"language":"Japanese","countryCode":"JP","countryName":"Japan","Language":"Japanese",)"
              R"("CountryCode":"JP","CountryName":"Japan"})");
    PlayerLocationData loaded = PlayerLocationData::Load();
    EXPECT_EQ(loaded.CountryName(), "Japan");
    EXPECT_TRUE(loaded.NeedSave());  // read through the setters: written back once
}

// The commit writes and the load reads the record in one pass of their own; they must agree
// with the serialiser's tree form, entry by entry, for good and bad records alike.
TEST_F(PlayerRecords, OnePassTextFormsAgreeWithTheJsonTree) {
    PlayerModel m = PlayerModelStore::Load();
    // Quotes, a backslash, a tab and characters outside ASCII put the one-pass writer's escaping
    // to the test against the library's.
    m.uid = "quote\" backslash\\ tab\t é 😀";
    m.nickName.reset();
    m.mySongs = {-1, 0, 2147483647};
    m.songStats = {SongStatModel{.songId = -5, .prize = Prize::Diamond_Perfect, .lastPlayedAt = -9000000000LL},
                   std::nullopt, SongStatModel{.songId = 3}};
    m.pfPermissions = PlatformPermissions{MyPermissionStatus::Denied};
    m.opaque24 = -1.0e-7;
    // The extremes of a signed 64-bit integer would not survive a detour through double, which
    // holds every whole number exactly only up to 2^53.
    m.opaque36 = {INT64_MIN, INT64_MAX};
    EXPECT_EQ(PlayerModelJson::ToText(m), PlayerModelJson::ToJson(m).dump());
    EXPECT_EQ(PlayerModelJson::ToText(PlayerModel()), PlayerModelJson::ToJson(PlayerModel()).dump());

    // The one-pass reader also names a member given twice, which the tree form drops silently.
    struct Text {
        const char* text;
        size_t repeatedMembers = 0;
    };
    // In the row marked 2, the second "star" inside "19" and the second "3" count as one repeat
    // each. Another row has 18446744073709551615, which fits an unsigned 64-bit integer but not a
    // signed one.
    const Text texts[] = {
        {CURRENT_RECORD},
        {R"({"9":null,"1":"a"})"},
        {R"({"9":5})"},
        {R"({"9":{},"10":5})"},
        {R"({"9":{"a":[1]},"10":5})"},
        {R"({"9":[[1,2,3,4,5,6,7,8,9,10,[1]],[1,2,[3],4,5,6,7,8,9,10],{"a":[1]},"x",null,true,[1,2,3,4,5,6,7,8,9,1e3]]})"},
        {R"({"9":[[1,2,3,4,5,6,7,8,9,10]],"9":[[2,2,3,4,5,6,7,8,9,10]]})", 1},
        {R"({"3":[1],"19":{"star":1,"star":2},"3":[2]})", 2},
        {R"({"9":[[1,2,3,4,5,6,7,8.5,9,10],[1,2,3,4,5,6,7,18446744073709551615,9,10],[1,2,3,4,5,6,7,-9000000000,9,10]]})"},
        {R"({"19":{"star":[1]},"3":[1,[2],3],"20":{"iosAtt":1}})"},
        {R"([1,2])"},
        {R"("text")"},
        {R"({"1":"a",)"},
    };
    for (const auto& [text, repeatedMembers] : texts) {
        SCOPED_TRACE(text);
        PlayerModel fast, tree;
        std::vector<std::string> fastProblems, treeProblems;
        const auto result = PlayerModelJson::FromText(text, fast, fastProblems);
        // With exceptions turned off the parser returns a discarded value for broken text, so the
        // cut-off last row can be compared instead of ending the test.
        const Json j = Json::parse(text, nullptr, false);
        const bool treeRead = !j.is_discarded() && PlayerModelJson::FromJson(j, tree, treeProblems);
        EXPECT_EQ(result == PlayerModelJson::ReadResult::Read, treeRead);
        if (!treeRead) continue;
        EXPECT_EQ(PlayerModelJson::ToText(fast), PlayerModelJson::ToText(tree));
        // The tree holds one value per repeated name before FromJson() sees it and so cannot
        // report the repeats; they are added to its count.
        EXPECT_EQ(fastProblems.size(), treeProblems.size() + repeatedMembers);
    }
}

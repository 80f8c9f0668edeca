// Rules of the song-content services that need no server: addresses, remote values, the
// recommendation, the A/B groups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/time/UtcTime.h"
#include "content/ConfigSongList.h"
#include "content/CsvCfgSongListMapping.h"
#include "content/providers/ABTestingManager.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/RC_Balance.h"
#include "content/providers/RC_CrossPromo.h"
#include "content/providers/RC_SongList.h"
#include "content/providers/RecommendSongs.h"
#include "content/providers/SongLinks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

namespace {

// AddQuery joins the pair with "?" when the address has no query yet and with "&" when it has one,
// even when that query ends in an empty value. The value is percent-encoded, so "a b&c=d" becomes
// "a%20b%26c%3Dd" and cannot split into a second pair. An empty value still leaves "region=" in
// the address.
TEST(SongLinksTest, LiveListQueryFollowsTheAddress) {
    struct Case {
        std::string url, key, value, expected;
    } cases[] = {
        {"http://h/list.csv", "region", "VN", "http://h/list.csv?region=VN"},
        {"http://h/list.csv?x=1", "region", "VN", "http://h/list.csv?x=1&region=VN"},
        {"http://h/list.csv?region=", "version", "1.0.0", "http://h/list.csv?region=&version=1.0.0"},
        {"http://h/l", "region", "a b&c=d", "http://h/l?region=a%20b%26c%3Dd"},
        {"http://h/l", "region", "", "http://h/l?region="},
    };
    for (const auto& c : cases) EXPECT_EQ(SongLinks::AddQuery(c.url, c.key, c.value), c.expected) << c.url;
}

// Resolve drops the query and last segment of the list's address before it appends a relative
// link; a leading slash restarts at the host. A link with a scheme comes back unchanged, "file:"
// included, so Resolve alone filters nothing: the filter is in ResolveDownloadedList, which
// empties links that do not end up as http.
TEST(SongLinksTest, RelativeLinksResolveAgainstTheListAndOnlyHttpStays) {
    struct Case {
        std::string base, link, expected;
    } cases[] = {
        {"http://h:3000/content/songlist.csv?region=VN", "Songs/1.ogg", "http://h:3000/content/Songs/1.ogg"},
        {"http://h:3000/content/songlist.csv", "/Covers/1.png", "http://h:3000/Covers/1.png"},
        {"http://h:3000", "a.ogg", "http://h:3000/a.ogg"},
        {"http://h/x.csv", "https://cdn/y.ogg", "https://cdn/y.ogg"},
        {"http://h/x.csv", "file:///etc/passwd", "file:///etc/passwd"},
    };
    for (const auto& c : cases) EXPECT_EQ(SongLinks::Resolve(c.base, c.link), c.expected) << c.link;

    ConfigSongList list;
    auto song = std::make_shared<CfgSong>();
    song->ID = 7;
    song->linkMP3 = "Songs/7.ogg";
    song->linkCSV = "file:///etc/passwd";
    song->linkSongCover = "ftp://h/c.png";
    // The list shares the record instead of copying it, so the links rewritten through the list
    // can be read back from song below.
    list.SetRecords({song});
    SongLinks::ResolveDownloadedList(list, "http://h/content/list.csv");
    EXPECT_EQ(song->linkMP3, "http://h/content/Songs/7.ogg");
    EXPECT_EQ(song->linkCSV, "");
    EXPECT_EQ(song->linkSongCover, "");
}

// ReadVersion ignores underscores wherever they stand and needs digits for the rest:
// "1_000_007_01" reads as 100000701. Empty text, a dot, a letter or a number beyond int32_t
// (99999999999 against a maximum of 2147483647) gives no value rather than 0 or a cut-off number.
TEST(RemoteValuesTest, SongListVersionText) {
    struct Case {
        std::string text;
        std::optional<int32_t> version;
    } cases[] = {{"1_000_007_01", 100000701},  {"100000800", 100000800}, {"_1_", 1},
                 {"", std::nullopt},           {"1.0.7", std::nullopt},  {"12a", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(RC_SongList::ReadVersion(c.text), c.version) << c.text;
}

// The rating falls back to 2. A refused value also leaves IsRemoteData false: a rating of 1, a
// rating given as text, an array, or text that is not JSON. An empty object is still a valid
// remote answer, so it reports remote data while the rating stays at its default.
TEST(RemoteValuesTest, GameBalanceRating) {
    struct Case {
        std::string value;
        int32_t rating;
        bool remote;
    } cases[] = {{"{\"rating\": 5}", 5, true},
                 {"{\"rating\": 1}", 2, false},
                 {"{}", 2, true},
                 {"not json", 2, false},
                 {"[5]", 2, false},
                 {"{\"rating\": \"5\"}", 2, false}};
    for (const auto& c : cases) {
        RC_Balance balance;
        balance.Read(c.value);
        EXPECT_EQ(balance.RequiredWinGamesToShowRating(), c.rating) << c.value;
        EXPECT_EQ(balance.IsRemoteData(), c.remote) << c.value;
    }
    RC_Balance empty;
    empty.Read("");
    EXPECT_EQ(empty.RequiredWinGamesToShowRating(), 2);
}

// Runs each test under the time zone named by its parameter. TZ belongs to the whole process, so
// the earlier setting is put back afterwards; otherwise later tests would run in the last zone
// used here.
class TimeZoneTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied into a string at once, because the setenv call below may invalidate the pointer
        // that getenv returned.
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", GetParam(), 1);
        // The C library takes up a changed TZ for local time only when it reads the variable
        // again, which tzset forces.
        tzset();
    }
    void TearDown() override {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Holds no value when TZ was not set, which differs from a TZ set to empty text: the first is
    // restored with unsetenv, the second with setenv.
    std::optional<std::string> saved;
};

// The built-in season runs from 2026-03-30 00:00:00 to 2026-05-31 23:59:59 UTC with both ends
// included, so one second to either side finds nothing. Bounds read as local time would shift by
// the zone's offset and fail here.
TEST_P(TimeZoneTest, DefaultSeasonHoldsItsFirstAndLastSecondInAnyZone) {
    RC_CrossPromo promo;
    // Builds the instant as UTC, so the moments asked about stay the same whatever TZ says.
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return DateTime::FromCivil(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).ToUnixMillis();
    };
    EXPECT_TRUE(promo.FindCurrentTourPassInfo(at(2026, 3, 30, 0, 0, 0)));
    EXPECT_TRUE(promo.FindCurrentTourPassInfo(at(2026, 5, 31, 23, 59, 59)));
    EXPECT_FALSE(promo.FindCurrentTourPassInfo(at(2026, 3, 29, 23, 59, 59)));
    EXPECT_FALSE(promo.FindCurrentTourPassInfo(at(2026, 6, 1, 0, 0, 0)));
    EXPECT_EQ(promo.FindCurrentTourPassInfo(at(2026, 4, 1, 0, 0, 0))->Name, "FIRST");
}

// The zones lie on both sides of UTC: New York behind it and with summer time, Ho Chi Minh seven
// hours ahead, Kiritimati fourteen hours ahead.
INSTANTIATE_TEST_SUITE_P(Zones, TimeZoneTest,
                         ::testing::Values("UTC0", "Asia/Ho_Chi_Minh", "America/New_York", "Pacific/Kiritimati"));

// A tour pass without covers makes Read give up the whole payload, not just that pass: IsEnable is
// true although the text says false, and the pass is the default "FIRST". The second Read on the
// same object differs in having a cover, and its "S2" replaces the default.
TEST(RemoteValuesTest, CrossPromoWithoutCoversGivesTheDefault) {
    RC_CrossPromo promo;
    promo.Read(
        R"({"enable": false, "tourPass": [{"name": "S2", "startAt": "Monday, March 30, 2026 7:00:00 AM GMT+07:00",
                  "endAt": "Monday, June 1, 2026 6:59:59 AM GMT+07:00", "coverUrls": []}]})");
    EXPECT_TRUE(promo.IsEnable());
    ASSERT_TRUE(promo.Data().TourPass);
    EXPECT_EQ(promo.Data().TourPass->at(0).Name, "FIRST");
    promo.Read(R"({"enable": true, "tourPass": [{"name": "S2", "startAt": "Monday, March 30, 2026 7:00:00 AM GMT+07:00",
                  "endAt": "Monday, June 1, 2026 6:59:59 AM GMT+07:00", "coverUrls": ["http://c/1.png"]}]})");
    EXPECT_EQ(promo.Data().TourPass->at(0).Name, "S2");
}

// A catalogue of songs built in code, installed as the live list of a fresh song-list service.
class CatalogueFixture : public ::testing::Test {
protected:
    // The engine is reset before the manager is created, so no object of an earlier test is left
    // beside it. TearDown resets it again while the scratch folder still exists, the reverse of
    // the order here.
    void SetUp() override {
        engine::Engine::Get().Reset();
        folder = std::make_unique<engine::ScopedWritableFolder>();
        manager = engine::GameObject::Create("config")->AddComponent<MyConfigManager>();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        folder.reset();
    }
    // LastPlayedAt keeps its default unless a test sets it; the recommendation tests rely on such
    // a song counting as rested.
    std::shared_ptr<CfgSong> Song(int32_t id, Difficulty difficulty, bool tutorial = false, bool deluxe = false) {
        auto s = std::make_shared<CfgSong>();
        s->ID = id;
        s->Difficulty = difficulty;
        s->IsTutorial = tutorial;
        s->IsDeluxe = deluxe;
        s->SongName = "Song " + std::to_string(id);
        return s;
    }
    // Replaces the live list as a whole, so a test can call it again to go on with another
    // catalogue. The records are shared with the caller.
    void Install(std::vector<std::shared_ptr<CfgSong>> songs) {
        auto list = std::make_shared<ConfigSongList>();
        list->SetRecords(std::move(songs));
        manager->SetConfigLiveSongs(list);
    }
    // Keeps the order of the songs, so comparing the result checks order and duplicates as well as
    // membership.
    static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<CfgSong>>& songs) {
        std::vector<int32_t> ids;
        for (const auto& s : songs) ids.push_back(s->ID);
        return ids;
    }
    std::unique_ptr<engine::ScopedWritableFolder> folder;
    MyConfigManager* manager = nullptr;
};

// Song 1 is the current one, 13 a tutorial and 50 is deluxe, so none of them is offered; 2 and 4
// were played within three days. That leaves nine songs in list order, and nine are enough for the
// recently played ones to stay out.
TEST_F(CatalogueFixture, RecommendationTakesTenRestedSongsOfTheSameList) {
    std::vector<std::shared_ptr<CfgSong>> songs;
    for (int i = 1; i <= 13; ++i) songs.push_back(Song(i, Difficulty::Normal, i == 13));
    songs.push_back(Song(50, Difficulty::Normal, false, true));
    const int64_t now = UtcTime::CurrentShiftSeconds();
    songs[1]->LastPlayedAt = now - 2 * 86400;   // two days ago: rested too little
    songs[2]->LastPlayedAt = now - 4 * 86400;   // four days ago: offered
    // Three days are 259200 seconds. The five seconds of slack keep the song inside the limit even
    // if the clock moves on before the pick.
    songs[3]->LastPlayedAt = now - 259200 + 5;  // just inside three days
    Install(songs);
    const auto picked = RecommendSongs::Find10RecommendSong(*manager, songs[0], false);
    EXPECT_EQ(Ids(picked), (std::vector<int32_t>{3, 5, 6, 7, 8, 9, 10, 11, 12}));

    // The current song is deluxe here. An empty result passes too; otherwise the check covers the
    // first pick.
    const auto deluxe = RecommendSongs::Find10RecommendSong(*manager, songs[13], false);
    EXPECT_TRUE(deluxe.empty() || deluxe.front()->IsDeluxe);
}

// Just one song is rested, so it comes first and the rest is filled from the start of the list.
// The fill skips the current song 1 and song 5, which is already taken: 5, then 2, 3, 4, 6.
TEST_F(CatalogueFixture, TooFewRestedSongsFillFromTheStartOnceEachAndKeepTheDaysRule) {
    const int64_t now = UtcTime::CurrentShiftSeconds();
    std::vector<std::shared_ptr<CfgSong>> songs;
    for (int i = 1; i <= 6; ++i) {
        songs.push_back(Song(i, Difficulty::Normal));
        songs.back()->LastPlayedAt = now - 3600;
    }
    // A played time of 0 counts as rested.
    songs[4]->LastPlayedAt = 0;
    Install(songs);
    const auto picked = RecommendSongs::Find10RecommendSong(*manager, songs[0], false);
    EXPECT_EQ(Ids(picked), (std::vector<int32_t>{5, 2, 3, 4, 6}));
    // The played times are still there for the next pick of the run.
    EXPECT_EQ(songs[1]->LastPlayedAt, now - 3600);
}

// The search looks for a later song of the same difficulty, then moves from Hard to Extreme: 2
// leads to 4, and 4 to 3, although 3 stands earlier in the list. The last Extreme wraps round to
// the first one.
TEST_F(CatalogueFixture, NextSongFollowsTheDifficulty) {
    auto n1 = Song(1, Difficulty::Normal), h1 = Song(2, Difficulty::Hard), x1 = Song(3, Difficulty::Extreme),
         h2 = Song(4, Difficulty::Hard), t = Song(5, Difficulty::Extreme, true), x2 = Song(6, Difficulty::Extreme),
         last = Song(7, Difficulty::Normal);
    Install({n1, h1, x1, h2, t, x2, last});
    EXPECT_EQ(RecommendSongs::FindNextSong(*manager, h1)->ID, 4);
    EXPECT_EQ(RecommendSongs::FindNextSong(*manager, h2)->ID, 3);  // the last Hard: the first Extreme
    EXPECT_EQ(RecommendSongs::FindNextSong(*manager, x2)->ID, 3);  // the last Extreme: the first other Extreme
    Install({n1, h1, last});
    EXPECT_EQ(RecommendSongs::FindNextSong(*manager, h1)->ID, 7);  // nothing fits: the last record
}

TEST_F(CatalogueFixture, PickersSkipTutorialsAndKeepListOrder) {
    std::vector<std::shared_ptr<CfgSong>> songs;
    for (int i = 1; i <= 6; ++i) songs.push_back(Song(i, Difficulty::Tutorial, true));
    songs.push_back(Song(7, Difficulty::Normal));
    Install(songs);
    EXPECT_EQ(Ids(manager->Get4TutorialSongs()), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(manager->GetFirstSongOnList()->ID, 7);
    EXPECT_EQ(Ids(manager->AvailableSongListWithoutTutorial()), (std::vector<int32_t>{7}));
    // Without any tutorial in the list the tutorial picker falls back to ordinary songs, and it
    // returns fewer than four when the list is shorter.
    Install({Song(9, Difficulty::Normal)});
    EXPECT_EQ(Ids(manager->Get4TutorialSongs()), (std::vector<int32_t>{9}));
    EXPECT_EQ(Ids(manager->AvailableSongListWithoutTutorial()), (std::vector<int32_t>{9}));
}

// With no test registered, the getters answer with their defaults.
TEST_F(CatalogueFixture, AbGroupsGiveDefaultsAndIgnoreAStoredIndexOutsideTheTable) {
    EXPECT_EQ(ABTestingManager::GetABSongListVersion(), "1.0.0");
    EXPECT_TRUE(ABTestingManager::IsShowAdsAfterTutorial());
    RCABTestData ads;
    ads.abName = ABTestingManager::AB_ADS_AFTER_TUTORIAL;
    ads.dataAsString = {"with_ads", "no_ads_after_tutorial"};
    ads.randomPercent = {50, 50};
    ABTestingManager::TestMap()[ads.abName] = ads;
    ABTestingManager::SetRCABTestingID(ads.abName, 1);
    EXPECT_FALSE(ABTestingManager::IsShowAdsAfterTutorial());
    // The table has two groups, so index 7 names none of them and the getter returns to its
    // default instead of reading past the end.
    ABTestingManager::SetRCABTestingID(ads.abName, 7);
    EXPECT_TRUE(ABTestingManager::IsShowAdsAfterTutorial());
    // The draw is compared with the running sum of the percentages, upper bound included: 50 still
    // falls in the first group and 51 in the second. When the percentages add up to 0 no group can
    // match, which gives -1.
    EXPECT_EQ(ABTestingManager::RC_GetRandomABTestingID(ads, 50), 0);
    EXPECT_EQ(ABTestingManager::RC_GetRandomABTestingID(ads, 51), 1);
    ads.randomPercent = {0, 0};
    EXPECT_EQ(ABTestingManager::RC_GetRandomABTestingID(ads, 1), -1);
}

}  // namespace

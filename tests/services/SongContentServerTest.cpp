// The song-content services against a real tolva-server on loopback: the live song list, song
// media downloaded and cached, a damaged cache repaired, covers, overlapping fetches and the
// server clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/core/TaskManager.h"
#include "base/time/UtcTime.h"
#include "common/InGameMessageType.h"
#include "content/ContentSettings.h"
#include "content/providers/ContentServices.h"
#include "content/providers/LocalFileSongAvatarHelper.h"
#include "content/providers/LocalFileSongMp3Helper.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/QX_RC_Controller.h"
#include "content/providers/RC_SongList.h"
#include "content/providers/RemoteConfigManager.h"
#include "content/providers/SongCoverManager2.h"
#include "content/providers/SongMp3Manager.h"
#include "content/providers/UtcServerTime.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Routine.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/SongItemView.h"
#include "screens/widgets/SongWidgets.h"
#include "tests/services/BackendTestKit.h"

namespace fs = std::filesystem;
using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

// Runs the song list, song media, cover and clock code against a server on loopback, with sample
// files taken from this resource folder. MakeContent lays out what the server offers, the fixture
// serves it with a clock 90 seconds ahead, and the tests step the engine until a callback answers.
// The server's count of content requests is the main evidence: unchanged means the data came from
// a cache or the app's resources, higher means it was asked for. The engine, the server and both
// folders depend on one another, so set-up and tear-down keep a fixed order.
const fs::path kGenerated = TOLVA_GENERATED_RESOURCES;

// A live song list of four songs the app does not embed (ids 201 to 204, made of the sample
// songs 105 to 108); song 204's cover is missing on the server.
fs::path MakeContent(const fs::path& dir) {
    // Clears leftovers of an earlier run at the same path; copy_file fails when its target already
    // exists.
    fs::remove_all(dir);
    for (const char* sub : {"Songs", "Charts", "Covers"}) fs::create_directories(dir / sub);
    // The first line names the 30 columns and the second gives their types. The rows appended
    // below must supply 30 values in the same order, with an empty one for fullCover.
    std::string csv =
        "ID,DeluxeVersionID,SongName,Singer,Version,linkMP3,linkCSV,Genres,Difficulty,UnlockType,AmountToUnlock,"
        "Theme,Speed,Level,BaseScore,linkSongCover,linkShortMP3,Speed1,Speed2,Speed3,Speed4,Speed5,Label,BgTheme,"
        "fullCover,IsExtra,ColorSchema,Bpm,BalanceValue,ABalanceValue\n"
        "int,int,string,string,int,string,string,Genre[],Difficulty,int,int,int,int,int,float,string,string,int,int,"
        "int,int,int,Promotion,int,string,int,int[],int,float,float\n";
    for (int i = 0; i < 4; ++i) {
        // Song 105 becomes 201, and so on up to 108, which becomes 204.
        const std::string from = std::to_string(105 + i), id = std::to_string(201 + i);
        fs::copy_file(kGenerated / "Songs" / (from + ".ogg"), dir / "Songs" / (id + ".ogg"));
        fs::copy_file(kGenerated / "Songs" / (from + "-preview.ogg"), dir / "Songs" / (id + "-preview.ogg"));
        fs::copy_file(kGenerated / "Charts" / (from + ".bin"), dir / "Charts" / (id + ".bin"));
        // Leaves out the last cover only. The row for 204 still links to it, which gives the cover
        // test a link the server cannot answer.
        if (i < 3) fs::copy_file(kGenerated / "Covers" / (from + ".bmp"), dir / "Covers" / (id + ".bmp"));
        // The links are written relative to the content folder; the loaded list carries them as
        // full addresses under content/.
        csv += id + ",0,Server Song " + id + ",Tolva Band,1,Songs/" + id + ".ogg,Charts/" + id +
               ".bin,Pop,Normal,0,0,0,0,1,0,Covers/" + id + ".bmp,Songs/" + id +
               "-preview.ogg,100,100,100,100,100,None,0,,0,0,120,0,0\n";
    }
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // server reads it.
    std::ofstream(dir / "SongList.csv", std::ios::binary) << csv;
    return dir;
}

class SongContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        folder = std::make_unique<engine::ScopedWritableFolder>();
        // The process id keeps test processes running at the same time out of each other's folder.
        content = MakeContent(fs::temp_directory_path() / ("tolva-content-" + std::to_string(::getpid())));
        // Needs content to be set already, because the options callback hands that path to the
        // server.
        backend = std::make_unique<BackendServer>("content", [this](tolva::server::TolvaServer::Options& o) {
            o.contentDir = content;
            o.clockOffsetSeconds = 90;
        });
        songs = engine::GameObject::Create("songs")->AddComponent<SongMp3Manager>();
    }
    void TearDown() override {
        // The engine goes first, so nothing in it still uses the server or the files. The server
        // then ends before its content is deleted, and the writable folder goes last.
        engine::Engine::Get().Reset();
        backend.reset();
        fs::remove_all(content);
        folder.reset();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(backend->port()) + "/" + path;
    }
    // The server's live list, as the game reads it.
    std::shared_ptr<ConfigSongList> LiveList() {
        auto list = std::make_shared<ConfigSongList>();
        bool done = false;
        // The success flag is dropped; callers notice a failed list when FindByID returns nothing.
        list->DownloadFromInternet(Url("songlist"), [&](bool) { done = true; });
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
        // return the list.
        EXPECT_TRUE(StepUntil([&] { return done; }, 30.0));
        return list;
    }
    struct Fetch {
        std::shared_ptr<CfgSong> song;
        SongMp3Manager::Clip clip;
        ChartBytes chart;
        int errors = 0;
        // True after a failure too, so a waiting test does not run into its time limit. Check clip
        // afterwards to tell success from an error.
        bool done() const { return clip || errors > 0; }
    };
    // The callbacks keep a reference to fetch, which must therefore outlive the download.
    void Long(const std::shared_ptr<CfgSong>& song, Fetch& fetch) {
        songs->DownloadLongMp3(
            song,
            [&fetch](std::shared_ptr<CfgSong> s, SongMp3Manager::Clip c, ChartBytes chart) {
                fetch.song = s;
                fetch.clip = c;
                fetch.chart = std::move(chart);
            },
            nullptr, [&fetch](std::shared_ptr<CfgSong>, bool) { ++fetch.errors; });
    }

    std::unique_ptr<engine::ScopedWritableFolder> folder;
    fs::path content;
    std::unique_ptr<BackendServer> backend;
    SongMp3Manager* songs = nullptr;
};

TEST_F(SongContentServerTest, ARemoteListReplacesTheEmbeddedOneAndTellsTheHomeList) {
    // A minimal player who counts as loaded and not new, with no song statistics. It notes how
    // many songs the last free-song check was given.
    struct LoadedProfile : ContentPlayerProfile {
        bool Loaded() const override { return true; }
        std::string CountryCode() const override { return "VN"; }
        std::optional<SongStatModel> FindSongStat(int32_t) const override { return std::nullopt; }
        void CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& s) override { checked = s.size(); }
        bool IsNewUser() const override { return false; }
        size_t checked = 0;
    } profile;
    ContentServices::SetProfile(&profile);
    auto* object = engine::GameObject::Create("remote");
    object->AddComponent<TaskManager>();
    auto* config = object->AddComponent<MyConfigManager>();
    bool embedded = false;
    engine::StartRoutine(config, config->C_LoadEmbedConfigs([&] { embedded = true; }));
    ASSERT_TRUE(StepUntil([&] { return embedded; }, 5.0));
    // Shows that 201 is not in the embedded list, so finding it later proves the remote list took
    // over.
    ASSERT_FALSE(config->AvailableSongList().FindByID(201));

    const fs::path values = engine::Storage::WritableFolder() / "remote-values.json";
    // The underscores in the version are dropped when it is read: 2_000_000_00 becomes 200000000.
    // GAME_BALANCE is JSON inside a JSON string, hence the escaped quotes.
    std::ofstream(values) << R"({"SONG_LIST_VERSION_139": "2_000_000_00", "SONG_LIST_URL_139": ")" << Url("songlist")
                          << R"(", "GAME_BALANCE": "{\"rating\": 4}"})";
    auto remote = std::make_shared<engine::LocalRemoteConfig>();
    remote->SetSourceFile(values);
    engine::Services::SetRemoteConfig(remote);
    auto* rc = object->AddComponent<RemoteConfigManager>();
    rc->_rcController = object->AddComponent<QX_RC_Controller>();
    rc->_rcController->songList = object->AddComponent<RC_SongList>();
    int viewMessages = 0;
    engine::Messenger::AddListener(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW,
                                   [&](const std::any&) { ++viewMessages; });
    engine::Engine::Get().StepFrame(1.0f / 60.0f);  // the listeners start
    // Comes after the frame above because the fetched values travel through listeners that start
    // in it.
    rc->FetchDataAsync();
    // Waits for the message to the view rather than for the fetch itself, since the list is still
    // downloaded after the values arrive.
    ASSERT_TRUE(StepUntil([&] { return viewMessages > 0; }, 30.0));
    EXPECT_TRUE(rc->Fetched());
    EXPECT_EQ(RC_Balance::GetRequiredWinGamesToShowRating(), 4);
    auto live = config->AvailableSongList().FindByID(201);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->linkMP3, Url("content/Songs/201.ogg"));
    // All four server songs went through the free-song check.
    EXPECT_EQ(profile.checked, 4u);
    EXPECT_EQ(RC_SongList::GetCurrentCachedVersion(), 200000000);
    // The live download after it reports at once, without asking the server.
    const int64_t before = backend->server()->ContentRequestCount();
    bool reported = false;
    config->DownloadSongList([&](bool ok) { reported = ok; });
    // No frame is stepped after the call, so the callback must have run inside DownloadSongList.
    EXPECT_TRUE(reported);
    EXPECT_EQ(backend->server()->ContentRequestCount(), before);
}

TEST_F(SongContentServerTest, ASongOnlyOnTheServerIsDownloadedCachedAndThenReadFromTheCache) {
    auto song = LiveList()->FindByID(201);
    ASSERT_TRUE(song);
    Fetch first;
    Long(song, first);
    ASSERT_TRUE(StepUntil([&] { return first.done(); }, 30.0));
    ASSERT_TRUE(first.clip);
    EXPECT_EQ(first.errors, 0);
    // Cloud here and CachedFile on the second fetch tell the two paths apart.
    EXPECT_EQ(songs->LastSource(), AssetSource::Cloud);
    // A downloaded chart is handed out in the encrypted form its cache keeps.
    EXPECT_EQ(first.chart.form, ChartBytes::Form::Encrypted);
    EXPECT_TRUE(SongMp3Manager::IsUsableChart(first.chart.bytes));
    // The clip is named after the song title with a suffix: False for the full song, True for the
    // preview in the overlap test.
    EXPECT_EQ(first.clip->name(), "Server Song 201-False");
    EXPECT_TRUE(fs::exists(LocalFileSongMp3Helper::CachePath(*song, SongMediaKind::Song)));

    // Taken after the first download, so any request of the second one would show as a difference.
    const int64_t requests = backend->server()->ContentRequestCount();
    Fetch second;
    Long(song, second);
    ASSERT_TRUE(StepUntil([&] { return second.done(); }, 30.0));
    ASSERT_TRUE(second.clip);
    EXPECT_EQ(songs->LastSource(), AssetSource::CachedFile);
    EXPECT_EQ(second.chart, first.chart);
    // Neither the audio nor the chart was asked for again.
    EXPECT_EQ(backend->server()->ContentRequestCount(), requests);
}

TEST_F(SongContentServerTest, DamagedCacheFilesAreFetchedAgain) {
    auto song = LiveList()->FindByID(202);
    ASSERT_TRUE(song);
    // The manager's own cache helper, so the damaged files land exactly where the manager will
    // look.
    LocalFileSongMp3Helper* cache = songs->_localDriver.get();
    // The files exist and are not empty, so a check for presence or size alone would accept them.
    const std::vector<uint8_t> junk(4096, 0x5a);
    ASSERT_TRUE(cache->SaveMp3(*song, SongMediaKind::Song, junk));
    ASSERT_TRUE(cache->SaveCSV(*song, junk));
    const int64_t requests = backend->server()->ContentRequestCount();
    Fetch fetch;
    Long(song, fetch);
    ASSERT_TRUE(StepUntil([&] { return fetch.done(); }, 30.0));
    ASSERT_TRUE(fetch.clip);
    EXPECT_EQ(fetch.errors, 0);
    EXPECT_TRUE(SongMp3Manager::IsUsableChart(fetch.chart.bytes));
    // Exactly two more requests: one for the song and one for the chart.
    EXPECT_EQ(backend->server()->ContentRequestCount(), requests + 2);
    // The repaired files serve the next fetch.
    EXPECT_TRUE(SongMp3Manager::IsUsableChart(*cache->LoadCSV(*song)));
    // Loads the file instead of just finding it, as the junk would also have existed at this path.
    EXPECT_TRUE(engine::AudioClip::Load(LocalFileSongMp3Helper::CachePath(*song, SongMediaKind::Song)));
}

TEST_F(SongContentServerTest, OverlappingFetchesEachGetTheirOwnSong) {
    auto list = LiveList();
    auto a = list->FindByID(201), b = list->FindByID(203);
    std::vector<int32_t> deliveredToA, deliveredToB;
    songs->DownloadShortMp3(
        a, [&](std::shared_ptr<CfgSong> s, SongMp3Manager::Clip, ChartBytes) { deliveredToA.push_back(s->ID); },
        nullptr, nullptr);
    // One frame between the two calls gets the first fetch under way before the second arrives.
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    songs->DownloadShortMp3(
        b,
        [&](std::shared_ptr<CfgSong> s, SongMp3Manager::Clip c, ChartBytes) {
            deliveredToB.push_back(s->ID);
            EXPECT_EQ(c->name(), "Server Song 203-True");
        },
        nullptr, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !deliveredToB.empty(); }, 30.0));
    // One more virtual second, giving a late answer to the first fetch the chance to show up
    // wrongly.
    for (int i = 0; i < 60; ++i) engine::Engine::Get().StepFrame(1.0f / 60.0f);
    // The newer fetch replaces the older one: the first callback is not run at all, not even with
    // the other song.
    EXPECT_TRUE(deliveredToA.empty());
    EXPECT_EQ(deliveredToB, std::vector<int32_t>{203});
}

TEST_F(SongContentServerTest, CoversAreCachedOnlyWhenTheServerHasThem) {
    auto list = LiveList();
    auto* owner = engine::GameObject::Create("row");
    auto* covers = engine::GameObject::Create("covers")->AddComponent<SongCoverManager2>();
    int shown = 0;
    covers->Download(
        list->FindByID(201), false, owner,
        [&](std::shared_ptr<CfgSong>, SongCoverManager2::TexturePtr t, SongCoverManager2::SpritePtr) {
            // Counts only calls that bring a texture, so an empty answer cannot end the wait
            // below.
            shown += t ? 1 : 0;
        },
        true);
    ASSERT_TRUE(StepUntil([&] { return shown == 1; }, 30.0));
    EXPECT_TRUE(fs::exists(LocalFileSongAvatarHelper::GetPath(*list->FindByID(201), false)));

    const auto missing = list->FindByID(204);
    const int64_t before = backend->server()->ContentRequestCount();
    covers->Download(
        missing, false, owner, [&](auto, auto, auto) { ++shown; }, true);
    // Waits until the server has seen the request, then the frames below give its answer time to
    // be handled. Without this wait the check could pass before anything was asked.
    ASSERT_TRUE(StepUntil([&] { return backend->server()->ContentRequestCount() > before; }, 30.0));
    for (int i = 0; i < 30; ++i) engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(fs::exists(LocalFileSongAvatarHelper::GetPath(*missing, false)));
}

TEST_F(SongContentServerTest, AnEmbeddedSongsCoverIsReadFromTheResourcesWithoutARequest) {
    auto song = std::make_shared<CfgSong>();
    song->ID = 101;
    // A relative link into the app's resources, unlike the full addresses in the live list.
    song->linkSongCover = "Covers/101.bmp";
    auto* owner = engine::GameObject::Create("row");
    auto* covers = engine::GameObject::Create("covers")->AddComponent<SongCoverManager2>();
    const int64_t before = backend->server()->ContentRequestCount();
    SongCoverManager2::TexturePtr shown;
    covers->Download(
        song, false, owner, [&](auto, SongCoverManager2::TexturePtr t, auto) { shown = t; }, true);
    ASSERT_TRUE(StepUntil([&] { return shown != nullptr; }, 10.0));
    EXPECT_GT(shown->width(), 0);
    EXPECT_EQ(backend->server()->ContentRequestCount(), before);
    // Nothing of the game's own resources goes into the download cache.
    EXPECT_FALSE(fs::exists(LocalFileSongAvatarHelper::GetPath(*song, false)));
}

TEST_F(SongContentServerTest, ADownloadedCoverShowsInASongRow) {
    auto list = LiveList();
    SongCoverManager2::Instance();
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("canvas");
    auto* row = SongItemView::BuildRow(canvas->transform(), 720)->GetComponent<SongItemView>();
    // Handed to the row by pointer, so it stays in scope while the row loads its cover.
    SongItemView::Data model;
    model.songCfg = list->FindByID(202);
    row->Setup(&model);
    SongItemAvatar* avatar = row->_imgAvatar.get();
    // A downloaded cover comes as a texture alone, with no sprite: the raw image shows it.
    ASSERT_TRUE(StepUntil([&] { return avatar->_rawImage->enabled(); }, 30.0));
    ASSERT_NE(avatar->_rawImage->texture, nullptr);
    EXPECT_GT(avatar->_rawImage->texture->width(), 0);
    // The sprite image and the default picture must both be off, leaving the raw image as the one
    // shown.
    EXPECT_FALSE(avatar->_image->enabled());
    EXPECT_FALSE(avatar->_imgDefaultAvatar->enabled());
}

TEST_F(SongContentServerTest, TheServerClockAheadByNinetySecondsGivesThatOffset) {
    // Before the first answer the offset is zero, so both clocks agree.
    EXPECT_EQ(UtcServerTime::CurrentSeconds(), UtcTime::CurrentSeconds());
    bool answered = false, ok = false;
    UtcServerTime::Init([&](bool result) {
        answered = true;
        ok = result;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }, 30.0));
    ASSERT_TRUE(ok);
    // Both clocks count whole seconds, so the difference may come out one off.
    EXPECT_NEAR(UtcServerTime::DELTA_TIME, 90, 1);
    EXPECT_TRUE(UtcServerTime::Fetched);
    // A failed refresh keeps what the server said last.
    backend->Stop();
    // Without this the wait below would end at once on the first answer.
    answered = false;
    UtcServerTime::Init([&](bool result) {
        answered = true;
        ok = result;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }, 60.0));
    // The failure is reported through the callback, while the offset of about 90 stays in place.
    EXPECT_FALSE(ok);
    EXPECT_NEAR(UtcServerTime::DELTA_TIME, 90, 1);
}

}  // namespace

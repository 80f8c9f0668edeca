// The whole app started headless at the splash, as the executable starts it: against a real
// tolva-server on loopback and with the server stopped, for a returning and a new player, and
// a play from home, back home and a retry.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/providers/MyConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "services/tour/AppTour.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/AppTestKit.h"
#include "tests/services/BackendTestKit.h"
#include "tests/shell/ShellSeamsKit.h"

using tolva::testing::BackendServer;

namespace {

// Splash (1 s), overlay and loading (about 3 s of fills and waits) at 60 frames a second,
// with room to spare.
constexpr int START_FRAMES = 60 * 12;

class AppStartTest : public tolva::testing::AppFixture {
protected:
    // Steps frames until `done`, at most `frames`; loopback answers take wall time, so a frame
    // with a request in flight gives the network a moment.
    int StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            engine::Engine::Get().StepFrame(DT);
            if (engine::HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done() ? frames : -1;
    }
    static bool In(const char* scene) {
        return engine::SceneManager::ActiveSceneName() == scene && !MySceneManager::OpenOverlay();
    }
    int StartToHome() {
        shelltest::InstallShellSeams();
        ShellApp::StartAtSplash();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), MySceneManager::SCENE_SPLASH);
        return StepUntil([] { return In(MySceneManager::SCENE_HOME); }, START_FRAMES);
    }
    // A stored player at the tutorial step, before the app starts.
    static void StorePlayer(SequenceTutorialStep step, int32_t tutorialSong) {
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        me->SetSequenceTutorialStep(step);
        if (tutorialSong) me->SetSelectedTutorialSong(tutorialSong);
        me->CommitNow();
        engine::Object::Destroy(me->gameObject());
        engine::Engine::Get().StepFrame(DT);
    }
    static std::shared_ptr<CfgSong> FirstSong(bool tutorial) {
        for (const auto& song : MyConfigManager::Instance()->AvailableSongList().Records())
            if (song && song->IsTutorial == tutorial) return song;
        return nullptr;
    }
};

TEST_F(AppStartTest, ReachesHomeWithTheServerUpAndOfflineWithItStopped) {
    {
        BackendServer server("app-start");
        StorePlayer(SequenceTutorialStep::Step7_DONE, 0);
        const int frames = StartToHome();
        EXPECT_GE(frames, 60) << "the splash stays at least 1 s";
        EXPECT_GT(frames, 0) << "home within " << START_FRAMES << " frames";
        EXPECT_EQ(MySceneManager::LastScene, MySceneManager::SCENE_LOADING);
    }
    engine::Engine::Get().Reset();
    // The old folder goes first: its end clears the folder override, the new one's included.
    folder.reset();
    folder = std::make_unique<engine::ScopedWritableFolder>();
    // The server stopped: nothing listens on its port. A new player goes on offline.
    BackendServer::PointGameAt(1);
    const int frames = StartToHome();
    EXPECT_GT(frames, 0) << "home within " << START_FRAMES << " frames, offline";
    EXPECT_TRUE(GameStaticFlag::IsOfflineMode);
    EXPECT_FALSE(MyConfigManager::Instance()->AvailableSongList().Records().empty()) << "the embedded songs";
}

TEST_F(AppStartTest, ANewPlayerWithTheFirstTutorialSongChosenGoesStraightToPlay) {
    BackendServer::PointGameAt(1);
    // The embedded catalogue's first tutorial song.
    MyConfigManager* config = MyConfigManager::Instance();
    bool loaded = false;
    engine::StartRoutine(config, config->C_LoadEmbedConfigs([&] { loaded = true; }));
    ASSERT_GE(StepUntil([&] { return loaded; }, 600), 0);
    auto tutorial = FirstSong(true);
    ASSERT_TRUE(tutorial);
    StorePlayer(SequenceTutorialStep::Step2_Selected1TutorialSong, tutorial->ID);
    shelltest::InstallShellSeams();
    ShellApp::StartAtSplash();
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_GAMEPLAY); }, START_FRAMES), 0);
    ASSERT_TRUE(GlobalSharedData::PlayingSong);
    EXPECT_EQ(GlobalSharedData::PlayingSong->CfgSong->ID, tutorial->ID);
    EXPECT_EQ(GlobalSharedData::PlayingSong->StartSongLocation, "retry_tutorial");
    EXPECT_TRUE(GlobalSharedData::Option_IsActiveTapANoteTutorial);
    EXPECT_TRUE(GlobalSharedData::PlayingSong->Clip);
    EXPECT_TRUE(GlobalSharedData::PlayingSong->CsvNotes);
}

TEST_F(AppStartTest, APlayFromHomeThenHomeAndARetryReleaseThePreviousSong) {
    BackendServer::PointGameAt(1);
    StorePlayer(SequenceTutorialStep::Step7_DONE, 0);
    ASSERT_GT(StartToHome(), 0);
    auto song = FirstSong(false);
    ASSERT_TRUE(song);

    GameManager::HomeGoToActionPhase(song, "play_button", Genre::None, Difficulty::None, 0.2f);
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_GAMEPLAY); }, START_FRAMES), 0);
    ASSERT_TRUE(GlobalSharedData::PlayingSong && GlobalSharedData::PlayingSong->Clip);
    std::weak_ptr<engine::AudioClip> clip = GlobalSharedData::PlayingSong->Clip;
    std::weak_ptr<ConfigNotes> chart = GlobalSharedData::PlayingSong->CsvNotes;

    // The same song again: a fresh chart model from the kept bytes, the same clip.
    GameManager::ActionReloadPhasePhase(0.2f);
    ASSERT_GE(StepUntil(
                  [] {
                      return In(MySceneManager::SCENE_GAMEPLAY) &&
                             SceneLoading::LoadingType == LoadingType::Reload_ActionPhase;
                  },
                  START_FRAMES),
              0);
    EXPECT_EQ(GlobalSharedData::PlayingSong->StartSongLocation, "retry_button");
    EXPECT_EQ(GlobalSharedData::PlayingSong->Clip, clip.lock());
    EXPECT_TRUE(chart.expired()) << "the retry's chart model is a new one";
    std::weak_ptr<ConfigNotes> retryChart = GlobalSharedData::PlayingSong->CsvNotes;
    const long holdersInPlay = clip.use_count();

    GameManager::ActionPhaseToHome(0.02f);
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_HOME); }, START_FRAMES), 0);
    for (int i = 0; i < 10; ++i) engine::Engine::Get().StepFrame(DT);
    // The playing song and the song fetch let go of the clip back home (the embedded media
    // loaders keep their last asset until the next song replaces it).
    EXPECT_FALSE(GlobalSharedData::PlayingSong->Clip);
    EXPECT_LT(clip.use_count(), holdersInPlay) << "the song's clip is released back home";
    EXPECT_TRUE(retryChart.expired()) << "and its chart model";
}

TEST_F(AppStartTest, AnEmbeddedSongChosenFromTheLiveListPlaysWithItsBundledChart) {
    // The live list links the song's encrypted chart on the server; the song is embedded, so
    // its chart comes from its bundle, which holds CSV text.
    BackendServer server("embedded-online",
                         [](tolva::server::TolvaServer::Options& o) { o.contentDir = TOLVA_GENERATED_RESOURCES; });
    AppTour::PointGameAt(TOLVA_TEST_RESOURCES, "127.0.0.1", server.port(), tolva::testing::kBackendSecret);
    StorePlayer(SequenceTutorialStep::Step7_DONE, 0);
    ASSERT_GT(StartToHome(), 0);
    ASSERT_FALSE(GameStaticFlag::IsOfflineMode) << "the live song list came from the server";
    std::shared_ptr<CfgSong> song;
    for (const auto& s : MyConfigManager::Instance()->AvailableSongList().Records())
        if (s && s->IsEmbedSong && !s->IsTutorial) song = s;
    ASSERT_TRUE(song) << "an embedded song on the live list";
    EXPECT_EQ(song->linkCSV.rfind("http://", 0), 0u) << song->linkCSV;
    GameManager::HomeGoToActionPhase(song, "play_button", Genre::None, Difficulty::None, 0.2f);
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_GAMEPLAY); }, START_FRAMES), 0);
    ASSERT_TRUE(GlobalSharedData::PlayingSong && GlobalSharedData::PlayingSong->CsvNotes);
    EXPECT_TRUE(GlobalSharedData::PlayingSong->CsvNotes->IsValid());
    EXPECT_FALSE(GlobalSharedData::PlayingSong->CsvNotes->Records.empty());
}

}  // namespace

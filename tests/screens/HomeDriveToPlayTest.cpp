// The whole app headless from the splash to home, then a player's touch on a row's play button
// through the interface's event path: the song starts in the play scene through the loading
// scene. The backend is unreachable (nothing listens on its port), so the app runs offline on
// its embedded songs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/settings/BuildSettingsAsset.h"
#include "base/ui/FXController.h"
#include "common/GameStaticFlag.h"
#include "content/ContentSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/core/World.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/effects/HideAfterFrame.h"
#include "screens/home/HomeScreens.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"
#include "shell/scenes/ShellApp.h"
#include "tests/shell/ShellSeamsKit.h"

namespace {

// Both tests boot the shell on a virtual clock and wait on conditions: StepUntil advances frames
// until a predicate holds or its frame budget is spent. SetUp gives the boot an empty engine, a
// scoped storage folder, resources and a backend address. Each test then commits a finished
// tutorial, destroys that PlayerMe, and registers screens, dialogs and seams before StartAtSplash.
// One test follows a click through the scenes and reads the outcome from GlobalSharedData and the
// player's model; the other watches the active flags of the header's lights.
constexpr float DT = 1.0f / 60.0f;
// 720 frames of DT are twelve simulated seconds. It is an upper limit, since StepUntil returns as
// soon as its condition holds.
constexpr int START_FRAMES = 60 * 12;

class HomeDriveToPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        engine::Screen::SetSize(720, 1280);
        // Kept in a member so that it outlives SetUp and is still in place while the engine is
        // reset in TearDown.
        folder = std::make_unique<engine::ScopedWritableFolder>();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
        ContentSettings::Load(std::string(TOLVA_TEST_RESOURCES) + "/" + ContentSettings::RESOURCE_PATH);
        // The backend's address: a loopback port nothing listens on.
        BuildSettingsAsset asset;
        asset.environment = Environment::Local;
        asset.apiSettings[0].serverAddress = "127.0.0.1";
        asset.apiSettings[0].serverPort = "1";
        BuildSettingsAsset::Set(asset);
    }
    void TearDown() override {
        // The reset comes before the folder is released, so whatever the engine tears down still
        // runs with the test's folder.
        engine::Engine::Get().Reset();
        folder.reset();
    }
    // Returns how many frames were stepped before the condition held, or -1 if it never did. A
    // condition already true gives 0 and one met after three steps gives 3, which is why callers
    // compare with >= 0.
    int StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            // Frames run on virtual time while workers run on real time. Waiting for them before
            // each step keeps a slow job from using up the frame budget.
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrame(DT);
        }
        // The loop tests before it steps, so the outcome of the last step is tested here.
        return done() ? frames : -1;
    }
    // The name alone is not enough: a scene that is active beneath an open overlay does not count
    // as reached.
    static bool In(const char* scene) {
        return engine::SceneManager::ActiveSceneName() == scene && !MySceneManager::OpenOverlay();
    }

    std::unique_ptr<engine::ScopedWritableFolder> folder;
};

TEST_F(HomeDriveToPlayTest, APlayButtonTouchedAtHomeStartsTheSongInThePlaySceneThroughTheLoadingScene) {
    // A returning player, past the first-run tutorial.
    PlayerMe* me = PlayerMe::Instance();
    me->LoadModels();
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
    me->CommitNow();
    // With this object gone after the commit, the boot has to get the finished tutorial from what
    // was stored. The pointer must not be used again.
    engine::Object::Destroy(me->gameObject());
    engine::Engine::Get().StepFrame(DT);

    HomeScreens::Register();
    GameDialogs::Ensure();
    shelltest::InstallShellSeams();
    ShellApp::StartAtSplash();
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_HOME); }, START_FRAMES), 0);
    ScreenSongList* screen = engine::World::Get().FindObjectOfType<ScreenSongList>();
    ASSERT_NE(screen, nullptr);
    SongListView* standard = screen->_standardSongListView.get();
    // Home being active does not mean that its rows are built, so the list gets up to 120 frames,
    // two seconds, to finish showing.
    ASSERT_GE(StepUntil([&] { return standard->IsCompletedShow(); }, 120), 0);
    ASSERT_FALSE(standard->CurrentSongs().empty()) << "the embedded songs are listed";
    SongItemView* row = standard->FindCurrentRenderSong(0);
    ASSERT_NE(row, nullptr);
    // Read before the click, while home and its row still exist; the row is not touched
    // afterwards.
    const int32_t chosen = row->data()->SongId();

    engine::PointerInput::Click(engine::AsRectTransform(row->_btnPlay->transform())->WorldRect().center());
    // Compares the name without In, so an overlay above the loading scene cannot hide this passing
    // stage.
    ASSERT_GE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_LOADING; },
                        START_FRAMES),
              0);
    EXPECT_EQ(SceneLoading::LoadingType, LoadingType::Home_To_ActionPhase);
    ASSERT_GE(StepUntil([] { return In(MySceneManager::SCENE_GAMEPLAY); }, START_FRAMES), 0);
    EXPECT_EQ(MySceneManager::LastScene, MySceneManager::SCENE_LOADING);
    // An assertion that stops the test, because the next lines dereference the song.
    ASSERT_TRUE(GlobalSharedData::PlayingSong);
    EXPECT_EQ(GlobalSharedData::PlayingSong->CfgSong->ID, chosen);
    EXPECT_EQ(GlobalSharedData::PlayingSong->StartSongLocation, "play_button");
    EXPECT_TRUE(GlobalSharedData::PlayingSong->Clip);
    EXPECT_EQ(PlayerMe::Instance()->Model()->lastPlayedSong, chosen);
}

// Home's header sparkles: hidden when home opens, shown within its first frames, their star
// lights twinkling, and hidden for good a few seconds later.
TEST_F(HomeDriveToPlayTest, TheHeaderSparklesShowAndHideByTheirFrames) {
    PlayerMe* me = PlayerMe::Instance();
    me->LoadModels();
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
    me->CommitNow();
    engine::Object::Destroy(me->gameObject());
    engine::Engine::Get().StepFrame(DT);

    HomeScreens::Register();
    GameDialogs::Ensure();
    shelltest::InstallShellSeams();
    ShellApp::StartAtSplash();
    engine::GameObject* holder = nullptr;
    // The lookup is repeated each frame and tolerates a missing screen or header. It ends on the
    // first frame the holder is found, early enough to see the lights still hidden.
    ASSERT_GE(StepUntil(
                  [&] {
                      ScreenSongList* screen = engine::World::Get().FindObjectOfType<ScreenSongList>();
                      engine::Transform* header = screen ? screen->transform()->Find("Header") : nullptr;
                      engine::Transform* sparkles = header ? header->Find("HeaderSparkles") : nullptr;
                      holder = sparkles ? sparkles->gameObject() : nullptr;
                      return holder != nullptr;
                  },
                  START_FRAMES),
              0);
    auto* timing = holder->GetComponent<HideAllChildAfterFrame>();
    ASSERT_NE(timing, nullptr);
    std::vector<FXController*> lights;
    // The true argument takes in inactive children; the lights are still hidden at this point.
    holder->GetComponentsInChildren(lights, true);
    ASSERT_EQ(lights.size(), 3u);
    // Not the opposite of noneShown: with one light of three active both return false, so each
    // wait needs all three to change.
    auto allShown = [&] {
        for (FXController* fx : lights)
            if (!fx->gameObject()->activeSelf()) return false;
        return true;
    };
    auto noneShown = [&] {
        for (FXController* fx : lights)
            if (fx->gameObject()->activeSelf()) return false;
        return true;
    };
    EXPECT_TRUE(noneShown()) << "hidden until their show frame";
    ASSERT_GE(StepUntil(allShown, 60), 0);
    EXPECT_EQ(timing->Step(), FrameShowHide::STEP_HIDE);
    // An active light can still have its image switched off, so the twinkle is read from the
    // image's enabled flag.
    EXPECT_GE(StepUntil(
                  [&] {
                      for (FXController* fx : lights)
                          if (fx->_image->enabled()) return true;
                      return false;
                  },
                  120),
              0)
        << "a star light twinkles";
    ASSERT_GE(StepUntil(noneShown, 420), 0);
    EXPECT_EQ(timing->Step(), FrameShowHide::STEP_DONE);
    // Half a second more, to catch a show that starts over after the done step.
    engine::Engine::Get().StepFrames(30, DT);
    EXPECT_TRUE(noneShown()) << "hidden for good";
}

}  // namespace

// The in-game tutorials run once per player record, as the game decides them for plays chosen
// at home: the tap tutorial with the first-run song, the swipe tutorial with the first song
// that has swipe notes after it, and never again once done (also when the song after a done
// tutorial was quit). Each play goes through the game manager, the loading scene and the real
// play scene, and the stored player record is read back after each.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/PlayerModel.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/tutorial/TapToStart.h"
#include "shell/PlayerMe.h"
#include "shell/records/PlayerModelStore.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/AppTestKit.h"
#include "tests/services/BackendTestKit.h"
#include "tests/shell/ShellSeamsKit.h"

using tolva::testing::BackendServer;

namespace {

constexpr int FRAMES = 60 * 240;

// How a play ends.
enum class End {
    Finish,              // the tutorial (if any) to its end, then the song to its end
    QuitAfterTutorial,   // the tutorial to its end, then QUIT in the real song
    QuitDuringTutorial,  // QUIT while the tutorial still runs
};

class FirstRunTutorialsTest : public tolva::testing::AppFixture {
protected:
    int StepUntil(const std::function<bool()>& done, int frames = FRAMES) {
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
    static NBLiteManager* Controller() { return engine::World::Get().FindObjectOfType<NBLiteManager>(); }

    struct Played {
        bool tap = false, swipe = false;
    };
    // One play of `songId` chosen at home, ended as `end`, then back home.
    Played Play(int32_t songId, End end) {
        Played played;
        std::shared_ptr<CfgSong> song = MyConfigManager::Instance()->AvailableSongList().FindByID(songId);
        EXPECT_TRUE(song) << songId;
        if (!song) return played;
        GameManager::HomeGoToActionPhase(song, "play_button", Genre::None, Difficulty::None, 0.0f);
        EXPECT_GE(StepUntil([] { return In(MySceneManager::SCENE_GAMEPLAY) && Controller(); }), 0);
        TapToStart* prompt = nullptr;
        EXPECT_GE(StepUntil([&] {
                      prompt = engine::World::Get().FindObjectOfType<TapToStart>();
                      return prompt && prompt->Interactable();
                  }),
                  0);
        NBLiteManager* controller = Controller();
        if (!controller || !prompt) return played;
        const std::shared_ptr<PlaySession> session = controller->Session();
        played.tap = session->IsRunning_TapTutorial();
        played.swipe = session->IsRunning_SwipeTutorial();
        prompt->OnSelectMe();
        EXPECT_GE(StepUntil([&] { return controller->Phase() == PlayPhase::Running; }, 120), 0);
        // The notes spawned from here on play themselves.
        controller->_settings->autoPlay = true;
        if (session->IsRunningTutorial()) {
            engine::Engine::Get().StepSeconds(1.0f, DT);
            if (end == End::QuitDuringTutorial) {
                controller->OnTapQuitOnDialogPause();
            } else {
                // Its end, as its last step decides it.
                controller->HideTutorial();
                EXPECT_GE(StepUntil([&] { return !session->IsRunningTutorial(); }, 120), 0);
            }
        }
        if (end == End::QuitAfterTutorial) {
            engine::Engine::Get().StepSeconds(1.0f, DT);
            controller->OnTapQuitOnDialogPause();
        } else if (end == End::Finish) {
            EXPECT_GE(StepUntil([&] { return controller->IsGameEnded(); }), 0);
            EXPECT_EQ(controller->Phase(), PlayPhase::Won);
            GameManager::ActionPhaseToHome(0.0f);
        }
        EXPECT_GE(StepUntil([] { return In(MySceneManager::SCENE_HOME); }), 0);
        return played;
    }
};

TEST_F(FirstRunTutorialsTest, EachTutorialRunsOncePerPlayerRecord) {
    BackendServer::PointGameAt(1);  // offline
    shelltest::InstallShellSeams();
    ShellApp::StartBesideSong();
    ASSERT_GE(StepUntil([] { return !MyConfigManager::Instance()->AvailableSongList().Records().empty(); }), 0);
    // Songs 1 and 3 have taps only; 102 has swipe notes.
    struct Row {
        const char* name;
        int32_t song;
        End end;
        bool tap, swipe;  // the tutorials that run in the play
        SequenceTutorialStep stepAfter;
        bool swipeShownAfter;
    };
    using S = SequenceTutorialStep;
    struct Story {
        const char* name;
        std::vector<Row> rows;
    };
    const Story stories[] = {
        {"a new player plays on",
         {{"new player, the chosen first song", 1, End::Finish, true, false, S::Step4_Tooltip_Result_GoHome, false},
          {"tutorial done, a song with swipe notes", 102, End::Finish, false, true, S::Step4_Tooltip_Result_GoHome,
           true},
          {"swipe tutorial done, a song with swipe notes", 102, End::Finish, false, false,
           S::Step4_Tooltip_Result_GoHome, true},
          {"tutorial done, a song without swipe notes", 3, End::Finish, false, false, S::Step4_Tooltip_Result_GoHome,
           true}}},
        {"a new player quits",
         {{"new player quits the tap tutorial", 1, End::QuitDuringTutorial, true, false, S::Step2_Selected1TutorialSong,
           false},
          {"not done: it runs again; done, then the song quit", 1, End::QuitAfterTutorial, true, false,
           S::Step4_Tooltip_Result_GoHome, false},
          {"tutorial done, a song without swipe notes", 3, End::Finish, false, false, S::Step4_Tooltip_Result_GoHome,
           false},
          {"the swipe tutorial quit before its end", 102, End::QuitDuringTutorial, false, true,
           S::Step4_Tooltip_Result_GoHome, false},
          {"not done: it runs again; done, then the song quit", 102, End::QuitAfterTutorial, false, true,
           S::Step4_Tooltip_Result_GoHome, true},
          {"swipe tutorial done", 102, End::QuitAfterTutorial, false, false, S::Step4_Tooltip_Result_GoHome, true}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        // A new player who chose the first tutorial song at home.
        PlayerMe* me = PlayerMe::Instance();
        me->SetSequenceTutorialStep(S::Step2_Selected1TutorialSong);
        me->SetSelectedTutorialSong(1);
        me->SetIsShowedSwipeANoteTutorial(false);
        me->CommitNow();
        for (const Row& row : story.rows) {
            SCOPED_TRACE(row.name);
            const Played played = Play(row.song, row.end);
            EXPECT_EQ(played.tap, row.tap);
            EXPECT_EQ(played.swipe, row.swipe);
            PlayerMe::Instance()->CommitNow();
            const PlayerModel stored = PlayerModelStore::Load();
            EXPECT_EQ(engine::EnumName(static_cast<S>(stored.sequenceTutorialStep)), engine::EnumName(row.stepAfter));
            EXPECT_EQ(stored.isShowedSwipeANoteTutorial, row.swipeShownAfter);
        }
    }
}

}  // namespace

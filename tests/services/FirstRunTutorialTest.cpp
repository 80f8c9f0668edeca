// A new player's first run, the whole app started headless at the splash: straight into the
// first tutorial song with the tap tutorial, played through by scripted touches, then the
// real song in the same scene to its end; the first-run step is then stored in the player
// record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/providers/MyConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/ui/PointerInput.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/tutorial/TapToStart.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/AppTestKit.h"
#include "tests/services/BackendTestKit.h"
#include "tests/shell/ShellSeamsKit.h"

using tolva::testing::BackendServer;

namespace {

using S = ActionPhaseTutorialStep;

class FirstRunTutorialTest : public tolva::testing::AppFixture {
protected:
    void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    engine::Vector2 LaneAtLine(int lane) const {
        const engine::Vector3 s =
            scene.camera->WorldToScreenPoint({NoteViewsManager::LaneX[static_cast<size_t>(lane)], 0.0f, 0.0f});
        return {s.x, s.y};
    }
    void Tap(engine::Vector2 at) {
        engine::ScriptedInput::Tap(engine::Time::realtimeSinceStartupAsDouble() + 0.001, at, 0.02);
    }
    // A finger on each note that has come within 0.1 of the line, once per note.
    void TapNotesReachingTheLine(std::set<const ConfigNote*>& tapped) {
        for (const auto& weak : scene.noteViews->ActiveNotes()) {
            NoteViewBase* v = weak.get();
            if (!v || !v->Data() || tapped.count(v->Data())) continue;
            if (v->DepthZ() > 0.1f || v->DepthZ() < -0.3f) continue;
            tapped.insert(v->Data());
            Tap(LaneAtLine(v->Data()->Lane));
        }
    }

    GameplayScene scene;
};

TEST_F(FirstRunTutorialTest, TapTutorialThenTheRealSongStoresTheFirstRunStep) {
    BackendServer::PointGameAt(1);
    MyConfigManager* config = MyConfigManager::Instance();
    bool loaded = false;
    engine::StartRoutine(config, config->C_LoadEmbedConfigs([&] { loaded = true; }));
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 10.0f));
    std::shared_ptr<CfgSong> tutorialSong;
    for (const auto& song : config->AvailableSongList().Records())
        if (song && song->IsTutorial && !tutorialSong) tutorialSong = song;
    ASSERT_TRUE(tutorialSong);
    {
        // A new player who has chosen the first tutorial song.
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        me->SetSequenceTutorialStep(SequenceTutorialStep::Step2_Selected1TutorialSong);
        me->SetSelectedTutorialSong(tutorialSong->ID);
        me->CommitNow();
        engine::Object::Destroy(me->gameObject());
        Step();
    }

    shelltest::InstallShellSeams();
    ShellApp::StartAtSplash();
    ASSERT_TRUE(StepUntil(
        [] {
            return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_GAMEPLAY &&
                   !MySceneManager::OpenOverlay();
        },
        15.0f));
    auto* controller = engine::World::Get().FindObjectOfType<NBLiteManager>();
    ASSERT_NE(controller, nullptr);
    scene = GameplaySceneBuilder::Find();
    const std::shared_ptr<PlaySession> session = controller->Session();
    ASSERT_TRUE(StepUntil([&] { return session->actionPhaseTutorialStep == S::Step1_Tap_FocusAtNote0; }, 2.0f))
        << "the tap tutorial's song is set up";

    // The start prompt's tap.
    ASSERT_TRUE(StepUntil([] { return engine::World::Get().FindObjectOfType<TapToStart>() != nullptr; }, 1.0f));
    Step(static_cast<int>(TapToStart::INTERACTABLE_DELAY / DT) + 2);
    const engine::Vector3 centre = scene.camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f});
    engine::PointerInput::Down({centre.x, centre.y});
    engine::PointerInput::Up({centre.x, centre.y});
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Running; }, 1.0f));

    // The first note waits on the line; the player taps it, then the next two as they come.
    ASSERT_TRUE(StepUntil([&] { return session->actionPhaseTutorialStep == S::Step2_Tap_TapInPerfect; }, 8.0f));
    Tap(LaneAtLine(1));
    Step(2);
    EXPECT_EQ(session->actionPhaseTutorialStep, S::Step3_Tap_TapInSeconds_1);
    std::set<const ConfigNote*> tapped;
    ASSERT_TRUE(StepUntil(
        [&] {
            TapNotesReachingTheLine(tapped);
            return !session->IsRunningTutorial();
        },
        15.0f))
        << "the tutorial ends at step " << engine::EnumName(session->actionPhaseTutorialStep);

    // The real song, in the same scene, to its end.
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), MySceneManager::SCENE_GAMEPLAY);
    ASSERT_TRUE(StepUntil(
        [&] {
            TapNotesReachingTheLine(tapped);
            return controller->IsGameEnded();
        },
        90.0f));
    ASSERT_TRUE(controller->LastResult());
    EXPECT_EQ(controller->LastResult()->song->ID, tutorialSong->ID);
    // Every note of the real song (and of the tutorial) was judged good.
    size_t realNotes = 0;
    for (const ConfigNote& n : GlobalSharedData::PlayingSong->CsvNotes->Records) realNotes += n.Skipped ? 0 : 1;
    EXPECT_GT(realNotes, 10u);
    EXPECT_GE(static_cast<size_t>(session->perfect + session->perfectPlus), realNotes + 2);
    EXPECT_EQ(PlayerMe::Instance()->GetSequenceTutorialStep(), SequenceTutorialStep::Step4_Tooltip_Result_GoHome);

    // And it is in the stored record.
    PlayerMe::Instance()->CommitNow();
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
    PlayerMe* me = PlayerMe::Instance();
    me->LoadModels();
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
}

}  // namespace

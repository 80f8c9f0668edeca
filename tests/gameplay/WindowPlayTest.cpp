// A song played by hand in the window without the game's dialogs: every moment has a way
// forward. The back key pauses, the next tap (or a second back key) resumes, a back key at the
// start prompt leaves; the end of a game prints the result line and brings the start prompt
// back for another go.
#include <gtest/gtest.h>

#include <string>

#include "base/devtools/DevToolDialogTemplates.h"
#include "base/dialogs/DialogFrontEnd.h"
#include "base/dialogs/UIManager.h"
#include "content/ContentSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardTouches.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/WindowPlay.h"
#include "gameplay/tutorial/TapOnFocus.h"
#include "gameplay/tutorial/TapToStart.h"
#include "tests/gameplay/AutoplayTestKit.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct AutoPlayProgress : PlayerProgressStandIn {
    bool IsAutoPlay() override { return true; }
};

class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }

    static NBLiteManager* Controller() { return engine::World::Get().FindObjectOfType<NBLiteManager>(); }
    static void Step(float seconds) { engine::Engine::Get().StepSeconds(seconds, FRAME); }
    static void Back() {
        engine::KeyboardTouches::KeyDown(engine::KeyAction::Back, false, engine::Time::realtimeSinceStartupAsDouble());
        engine::Engine::Get().StepFrame(FRAME);
    }

    // Loads the song in `window` and starts it at its start prompt.
    void LoadAndStart(WindowPlay& window) {
        std::string error;
        ASSERT_TRUE(window.LoadSong(error)) << error;
        engine::Engine::Get().StepFrame(FRAME);
        TapToStart* prompt = engine::World::Get().FindObjectOfType<TapToStart>();
        ASSERT_NE(prompt, nullptr);
        Step(TapToStart::INTERACTABLE_DELAY + 0.05f);
        prompt->OnSelectMe();
        Step(0.5f);
        ASSERT_NE(Controller(), nullptr);
        ASSERT_EQ(Controller()->Phase(), PlayPhase::Running);
    }
};

TEST_F(WindowPlayTest, BackKeyPausesTheNextTapOrBackResumesAndBackAtTheStartLeaves) {
    WindowPlay window(playtest::TestSongOptions(102, FRAME));
    AutoPlayProgress progress;
    PlaySeamsScope seams(window.Seams());
    PlaySeamsScope autoPlay({.progress = &progress});
    LoadAndStart(window);
    NBLiteManager* controller = Controller();
    Step(5.0f);  // notes on screen

    Back();
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
    TapOnFocus* resume = engine::World::Get().FindObjectOfType<TapOnFocus>(true);
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->IsShown());
    Step(1.0f);
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);

    // Any tap resumes: the notes move back, then play runs again.
    engine::ScriptedInput::Tap(engine::Time::realtimeSinceStartupAsDouble() + 0.001, {40.0f, 40.0f}, 0.01);
    Step(3.0f * FRAME);
    EXPECT_EQ(controller->Phase(), PlayPhase::ReturningNotes);
    EXPECT_FALSE(resume->IsShown());
    for (int i = 0; i < 600 && controller->Phase() != PlayPhase::Running; ++i) engine::Engine::Get().StepFrame(FRAME);
    EXPECT_EQ(controller->Phase(), PlayPhase::Running);

    // Back pauses again; a second back goes one step back again: play resumes.
    Back();
    EXPECT_EQ(controller->Phase(), PlayPhase::Paused);
    Back();
    EXPECT_EQ(controller->Phase(), PlayPhase::ReturningNotes);
    for (int i = 0; i < 600 && controller->Phase() != PlayPhase::Running; ++i) engine::Engine::Get().StepFrame(FRAME);
    EXPECT_EQ(controller->Phase(), PlayPhase::Running);
    EXPECT_FALSE(engine::Engine::Get().QuitRequested());
}

// At the start prompt the back key leaves the play; with the window as the way home, the
// app ends.
TEST_F(WindowPlayTest, BackKeyAtTheStartPromptLeaves) {
    WindowPlay window(playtest::TestSongOptions(102, FRAME));
    PlaySeamsScope seams(window.Seams());
    std::string error;
    ASSERT_TRUE(window.LoadSong(error)) << error;
    Step(TapToStart::INTERACTABLE_DELAY + 0.1f);
    ASSERT_NE(Controller(), nullptr);
    ASSERT_EQ(Controller()->Phase(), PlayPhase::Ready);
    Back();
    EXPECT_EQ(Controller()->Phase(), PlayPhase::Left);
    Step(0.1f);
    EXPECT_TRUE(engine::Engine::Get().QuitRequested());
}

// A lane key, Space or Enter at the start prompt starts the game as the tap on it does.
TEST_F(WindowPlayTest, LaneKeySpaceOrEnterAtTheStartPromptStartsTheGame) {
    for (const engine::KeyAction key : {engine::KeyAction::Lane1, engine::KeyAction::Confirm}) {
        SCOPED_TRACE(static_cast<int>(key));
        engine::Engine::Get().Reset();
        WindowPlay window(playtest::TestSongOptions(102, FRAME));
        PlaySeamsScope seams(window.Seams());
        std::string error;
        ASSERT_TRUE(window.LoadSong(error)) << error;
        Step(TapToStart::INTERACTABLE_DELAY + 0.1f);
        ASSERT_NE(Controller(), nullptr);
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        engine::KeyboardTouches::KeyDown(key, false, now);
        engine::KeyboardTouches::KeyUp(key, now);
        Step(0.5f);
        EXPECT_EQ(Controller()->Phase(), PlayPhase::Running);
    }
}

TEST_F(WindowPlayTest, EndOfAGamePrintsTheResultLineAndBringsBackTheStartPrompt) {
    WindowPlay window(playtest::TestSongOptions(102, FRAME));
    PlaySeamsScope seams(window.Seams());
    LoadAndStart(window);
    engine::WeakRef<NBLiteManager> first = Controller();
    // No shield, past the first stage: the first missed note ends the game.
    first->Session()->numOfRemainShield = 0;
    first->Session()->stage = 1;

    testing::internal::CaptureStdout();
    for (int i = 0; i < 20 * 60 && first && !first->IsGameEnded(); ++i) engine::Engine::Get().StepFrame(FRAME);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(first && first->IsGameEnded());
    EXPECT_EQ(first->Phase(), PlayPhase::Lost);
    EXPECT_NE(printed.find("{\"songId\":102,"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\"stage\":1"), std::string::npos) << printed;
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;

    // Another go: the song again at its start prompt, from the beginning.
    Step(WindowPlay::NEXT_GO_DELAY + 0.1f);
    EXPECT_FALSE(first);
    NBLiteManager* second = Controller();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Phase(), PlayPhase::Ready);
    EXPECT_NE(engine::World::Get().FindObjectOfType<TapToStart>(), nullptr);
}

TEST_F(WindowPlayTest, TheContentToolOpensTheGamesContentToolDialogOverThePlay) {
    struct ContentToolProgress : AutoPlayProgress {
        bool IsContentTool() override { return true; }
    };
    DevToolDialogTemplates::Register();
    // The dialogs stay across the load of the play scene, as the game's do.
    UIManager* dialogs = DialogFrontEnd::Build();
    ASSERT_NE(dialogs, nullptr);
    engine::SceneManager::DontDestroyOnLoad(dialogs->transform()->root()->gameObject());
    WindowPlay window(playtest::TestSongOptions(102, FRAME));
    ContentToolProgress progress;
    PlaySeamsScope seams(window.Seams());
    PlaySeamsScope contentTool({.progress = &progress});
    std::string error;
    ASSERT_TRUE(window.LoadSong(error)) << error;
    Step(0.5f);
    EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogContentTool));
    window.HideContentToolDialog();
    Step(1.0f);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogContentTool));
    DevToolDialogTemplates::Unregister();
}

}  // namespace

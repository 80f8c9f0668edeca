// The end of a play opens the result through the play's dialog seam as the game installs it,
// on the game's own dialog front end; its buttons answer touches through the interface's
// event path.
#include <gtest/gtest.h>

#include <vector>

#include "base/dialogs/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenPlayDialogs.h"
#include "screens/kit/DialogSounds.h"
#include "screens/result/DialogResult.h"
#include "screens/result/ResultDialogs.h"
#include "shell/scenes/SceneLoading.h"
#include "tests/screens/ResultTestKit.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class ResultSeamTest : public ::testing::Test {
protected:
    // The reset comes first so that each test starts from a fresh engine, and the virtual clock
    // makes time pass only as the test steps frames. The sound observer goes in before the dialogs
    // are registered, so the list holds what the dialogs play from the start.
    void SetUp() override {
        Engine::Get().Reset();
        Engine::Get().SetClockMode(ClockMode::Virtual);
        Screen::SetSize(720, 1280);
        DialogSounds::Observe([this](DialogSounds::Sound s) { sounds.push_back(s); });
        GameDialogs::Register();
        // ShowResultDialog is called through this pointer, so the test opens the real dialogs only
        // because they are put in the seam here.
        PlaySeams::Installed().dialogs = &ScreenPlayDialogs::Shared();
    }
    void TearDown() override { Engine::Get().Reset(); }
    // The touch goes to the middle of the button's rectangle on screen, not to the button object,
    // and two frames follow so that its effects are in place when the caller checks. A failed
    // ASSERT leaves only this helper; the test itself goes on.
    static void Click(const char* name) {
        GameObject* go = GameDialogs::FindInDialog(UIDialogName::DialogResult, name);
        ASSERT_NE(go, nullptr) << name;
        PointerInput::Click(AsRectTransform(go->transform())->WorldRect().center());
        Engine::Get().StepFrame(FRAME);
        Engine::Get().StepFrame(FRAME);
    }

    std::vector<DialogSounds::Sound> sounds;
};

TEST_F(ResultSeamTest, ThePlaysEndOpensTheResultAndHomeLeavesIt) {
    PlayResultData data;
    data.song = resulttest::Song(5);
    data.result.songId = 5;
    data.result.score = 36000;
    data.result.stage = 5;
    data.result.prize = Prize::Star_4;
    data.isNewBest = true;
    data.nextSong = resulttest::Song(6);
    PlaySeams::Installed().dialogs->ShowResultDialog(data);
    ASSERT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogResult));
    ASSERT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogResult1));
    EXPECT_FALSE(ResultDialogs::IsRevealDone());

    // A touch on home during the reveal does nothing.
    SceneLoading::LoadingType = LoadingType::Splash_To_Home;
    Click("ButtonHome");
    // Splash_To_Home was planted just before the touch, so finding it unchanged shows that home
    // started no scene change.
    EXPECT_EQ(SceneLoading::LoadingType, LoadingType::Splash_To_Home);
    EXPECT_TRUE(sounds.empty());

    Engine::Get().StepSeconds(6.0f, FRAME);
    ASSERT_TRUE(ResultDialogs::IsRevealDone());
    ASSERT_TRUE(ResultDialogs::IsFlowDone());
    Click("ButtonHome");
    EXPECT_EQ(SceneLoading::LoadingType, LoadingType::ActionPhase_To_Home);
    // The list was never cleared, so this covers the whole test: one sound, from the second touch.
    EXPECT_EQ(sounds, (std::vector<DialogSounds::Sound>{DialogSounds::Sound::Close}));
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogResult));
}

}  // namespace

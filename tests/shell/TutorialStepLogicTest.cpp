// The first-run sequence through the profile service: the selected tutorial song with its
// fallback, and the steps the choice and the first song's end move on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/GameObject.h"
#include "shell/PlayerMe.h"
#include "shell/TutorialStepLogic.h"
#include "tests/shell/ShellTestKit.h"

namespace {

std::shared_ptr<CfgSong> Song(int32_t id, bool tutorial) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->IsTutorial = tutorial;
    return song;
}

class TutorialStepLogicTest : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        auto* config = engine::GameObject::Create("config")->AddComponent<MyConfigManager>();
        auto list = std::make_shared<ConfigSongList>();
        list->SetRecords({Song(101, false), Song(3, true), Song(4, true), Song(102, false)});
        config->SetConfigLiveSongs(list);
        me = PlayerMe::Instance();
        me->LoadModels();
    }
    PlayerMe* me = nullptr;
};

TEST_F(TutorialStepLogicTest, SelectedSongFallsBackToTheFirstTutorialSong) {
    struct Case {
        int32_t stored;
        int32_t expected;
    };
    const Case cases[] = {
        {4, 4},      // the chosen song
        {0, 3},      // nothing chosen yet
        {77, 3},     // a song no longer in the list
        {102, 102},  // whatever the record holds, when the list has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        me->SetSelectedTutorialSong(c.stored);
        ASSERT_TRUE(TutorialStepLogic::GetSelectedSong());
        EXPECT_EQ(TutorialStepLogic::GetSelectedSong()->ID, c.expected);
    }
}

TEST_F(TutorialStepLogicTest, ChoosingAndPlayingMoveTheStepOn) {
    using Step = SequenceTutorialStep;
    me->SetSequenceTutorialStep(Step::Step1_Show4TutorialSongs);
    EXPECT_TRUE(TutorialStepLogic::CheckingStep1_Show4TutorialSongs());
    EXPECT_TRUE(TutorialStepLogic::IsStep1_Or_Step2(me));

    TutorialStepLogic::FinishedStep1_Show4TutorialSongs(Song(4, true));
    EXPECT_EQ(me->SelectedTutorialSong(), 4);
    EXPECT_TRUE(TutorialStepLogic::IsStep2_Selected1TutorialSong(me));
    EXPECT_TRUE(TutorialStepLogic::CheckingActionPhaseStep2_Selected1TutorialSong());
    EXPECT_TRUE(TutorialStepLogic::IsStep1_Or_Step2(me));

    TutorialStepLogic::FinishedStep2_Selected1TutorialSong();
    EXPECT_EQ(me->GetSequenceTutorialStep(), Step::Step3_Played1stSong);
    EXPECT_FALSE(TutorialStepLogic::IsStep1_Or_Step2(me));
    TutorialStepLogic::FinishedStep3_Played1stSong();
    EXPECT_EQ(me->GetSequenceTutorialStep(), Step::Step4_Tooltip_Result_GoHome);

    // No chosen song: the first step stays as it was.
    me->SetSequenceTutorialStep(Step::Step1_Show4TutorialSongs);
    TutorialStepLogic::FinishedStep1_Show4TutorialSongs(nullptr);
    EXPECT_TRUE(TutorialStepLogic::CheckingStep1_Show4TutorialSongs());
    EXPECT_FALSE(TutorialStepLogic::IsStep1_Or_Step2(nullptr));
}

}  // namespace

// The content tool's scrub bar over a headless auto play in the real play scene: the bar
// follows the song, a press pauses the game, a release moves the notes to the bar's place
// and the song plays to its end from there.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/devtools/DevToolDialogTemplates.h"
#include "base/devtools/DialogContentTool.h"
#include "base/dialogs/UIManager.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/ActionPhaseOption.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/scene/ContentToolGame.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"
#include "tests/base/DialogTestScene.h"
#include "tests/gameplay/PlaySceneTestKit.h"

namespace {

// Taps every quarter second from 3 s to 17.75 s over the three lanes.
const std::string CHART_ROWS = [] {
    std::string rows;
    const char* lanes[3] = {"O,,", ",O,", ",,O"};
    for (int id = 1; id <= 60; ++id)
        rows += std::to_string(id) + ",," + std::to_string(3.0f + (id - 1) * 0.25f) + ",0,0,0," + lanes[id % 3] + ",\n";
    return rows;
}();

// A developer's play: auto play with the content tool on, the dialog opened through the play.
class ContentToolServices : public PlayerProgressStandIn, public PlayDialogsStandIn {
public:
    bool contentTool = true;
    bool IsAutoPlay() override { return true; }
    bool Vibrations() override { return false; }
    bool IsContentTool() override { return contentTool; }
    bool IsShowNoteId() override { return false; }
    int32_t UserLatencyMs() override { return 0; }
    void ShowResultDialog(const PlayResultData&) override {}
    void ShowContentToolDialog(NBLiteManager* game) override { ContentToolGame::ShowDialog(game); }
    void HideContentToolDialog() override { ContentToolGame::HideDialog(); }
};

class ContentToolDialogTest : public playscene::PlaySceneFixture {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES});
        ContentSettings::SetChartCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210");
        seams.emplace(PlaySeams{&services, nullptr, &services, nullptr, nullptr});
        DevToolDialogTemplates::Register();
    }
    void TearDown() override {
        seams.reset();
        DevToolDialogTemplates::Unregister();
        engine::Engine::Get().Reset();
    }

    void LoadPlay() {
        // The dialog front end stays across the load of the play scene, as the app's does.
        dialogs = std::make_unique<DialogTestScene>(std::vector<ControllerSetup>{
            {UIDialogName::DialogContentTool, false, UIDialogController::HideAction::Disable, false, false}});
        engine::SceneManager::DontDestroyOnLoad(dialogs->canvas);
        // Dialogs draw over the play, and take the touches there first.
        dialogs->canvas->GetComponent<engine::Canvas>()->sortingOrder = 100;
        chart = Chart(CHART_ROWS);
        ASSERT_TRUE(chart->IsValid());
        ASSERT_NO_FATAL_FAILURE(LoadPlayScene(Song(5, 120, Difficulty::Normal),
                                              engine::AudioClip::Create("song", 20 * 8000, 1, 8000), chart));
        engine::EventSystem::EnsureExists();
        Step();
    }
    DialogContentTool* Dialog() const {
        return dynamic_cast<DialogContentTool*>(UIManager::GetOpenDialog(UIDialogName::DialogContentTool));
    }
    // The screen point at `ratio` along the scrub bar.
    engine::Vector2 BarPoint(float ratio) const {
        const engine::Rect r = engine::AsRectTransform(Dialog()->slider->transform())->WorldRect();
        return {r.x + ratio * r.width, r.y + r.height / 2};
    }

    ContentToolServices services;
    std::optional<PlaySeamsScope> seams;
    std::unique_ptr<DialogTestScene> dialogs;
    std::shared_ptr<ConfigNotes> chart;
};

TEST_F(ContentToolDialogTest, ScrubbingAnAutoPlayPausesSeeksAndPlaysEveryLaterNote) {
    LoadPlay();
    ASSERT_NE(Dialog(), nullptr);
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return controller->GetCurrentAudioTime() > 4.0f; }, 10.0f));
    const float length = controller->GetSongLength();
    ASSERT_GT(length, 0.0f);
    EXPECT_NEAR(Dialog()->slider->value(), controller->GetCurrentAudioTime() / length, 0.01f);

    // Press on the bar at 60 %: the game pauses; release there: play resumes from 60 %.
    engine::PointerInput::Down(BarPoint(0.6f));
    Step();
    EXPECT_EQ(controller->Status(), NBLiteStatus::Pause);
    const float pausedAt = controller->GetCurrentAudioTime();
    Step(10);
    EXPECT_NEAR(controller->GetCurrentAudioTime(), pausedAt, 1e-4f);
    engine::PointerInput::Up(BarPoint(0.6f));
    Step();
    const float seek = Dialog()->slider->value() * length;
    EXPECT_NEAR(Dialog()->slider->value(), 0.6f, 0.01f);
    EXPECT_NEAR(controller->GetCurrentAudioTime(), seek, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return controller->Status() == NBLiteStatus::Running; }, 1.0f));

    ASSERT_TRUE(StepUntil([&] { return controller->IsGameEnded(); }, 30.0f));
    int later = 0;
    for (const ConfigNote& note : chart->Records) {
        if (note.AppearTime < seek) continue;
        ++later;
        EXPECT_NE(note.TappedResult, TapResult::None) << "note " << note.ID;
    }
    EXPECT_GT(later, 10);
    // Once the game is done the bar resumes nothing.
    const float endTime = controller->GetCurrentAudioTime();
    Dialog()->OnPointerUp();
    Step(5);
    EXPECT_EQ(controller->Status(), NBLiteStatus::Done);
    EXPECT_NEAR(controller->GetCurrentAudioTime(), endTime, 1e-3f);
}

TEST_F(ContentToolDialogTest, ClosesWithoutAGameAndIgnoresASongWithoutLength) {
    services.contentTool = false;
    LoadPlay();
    EXPECT_EQ(Dialog(), nullptr);
    UIManager::ShowDialog(UIDialogName::DialogContentTool);
    Step();
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogContentTool));

    // A controller whose song has no length leaves the bar where it is.
    struct NoLength : IContentToolGame {
        bool IsGameAlive() const override { return true; }
        NBLiteStatus Status() const override { return NBLiteStatus::Running; }
        void PauseGame_ContentTool() override {}
        void ResumeGame_ContentTool(float) override {}
        float GetCurrentAudioTime() const override { return 3.0f; }
        float GetSongLength() const override { return 0.0f; }
    };
    UIManager::ShowDialog(UIDialogName::DialogContentTool, DialogContentTool::Data(std::make_shared<NoLength>()));
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->slider->SetValueWithoutNotify(0.25f);
    Step(3);
    EXPECT_FLOAT_EQ(Dialog()->slider->value(), 0.25f);
}

}  // namespace

// The play HUD as the controller drives it: texts after judged taps, badges and banners, the
// rating animations, the dial, the pause button and the shield counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/hud/HudTemplates.h"
#include "gameplay/hud/HudViews.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/NBLiteSceneParts.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/tutorial/TapToStart.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class PlayHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        ui = HudTemplates::Build(nullptr);
        Step();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
    static void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }

    std::string Text(const engine::WeakRef<engine::Label>& label) const { return label.get()->text(); }
    ScoreView& Score() const { return *ui->_scoreView.get(); }
    StreakView& Streak() const { return *ui->_streakView.get(); }
    engine::Animator* Rating(TapResult r) const {
        return ui->_tapResultView.get()->animRatingHitList[static_cast<size_t>(r)].get();
    }
    static std::string State(engine::Animator* a) { return a->GetCurrentAnimatorStateInfo().name; }

    ActionPhaseUI* ui = nullptr;
};

TEST(PlayHudLabels, StageNamesAndScores) {
    struct Case {
        int stage;
        const char* name;
    };
    for (const Case& c : {Case{0, "INTRO"}, Case{1, "STAGE 2"}, Case{3, "STAGE 4"}, Case{4, "FINAL STAGE"},
                          Case{5, "SONG COMPLETE"}, Case{9, "STAGE 9"}})
        EXPECT_EQ(hud::StageLabel(c.stage), c.name) << c.stage;
    // Rounded up to a whole number, written as printf's "%.0f" writes it.
    struct Score {
        float score;
        const char* label;
    };
    for (const Score& c :
         {Score{0, "0"}, Score{1249.2f, "1250"}, Score{1250.0f, "1250"}, Score{0.001f, "1"}, Score{-0.4f, "-0"},
          Score{-2.5f, "-2"}, Score{16777216.0f, "16777216"}, Score{123456789012.0f, "123456790528"},
          Score{1e20f, "100000002004087734272"}, Score{std::numeric_limits<float>::infinity(), "inf"}})
        EXPECT_EQ(hud::ScoreLabel(c.score), c.label) << c.score;
}

// A sequence of judged taps as the controller reports them, and what the HUD then reads.
TEST_F(PlayHudTest, TextsAfterASequenceOfJudgedTaps) {
    EXPECT_EQ(Text(Score()._txtScore), "0");
    EXPECT_EQ(Text(Score()._txtStreakBonus), "x1");
    struct Event {
        float score;
        TapResult result;
        int streak;  // Perfect and PerfectPlus report the streak
        int bonus;   // 0: no multiplier update
        bool lost;   // the streak level went down
        int stage;   // -1: no stage change
        const char* scoreText;
        const char* bonusText;
        int badge;  // the badge shown so far (-1 none)
    };
    const std::vector<Event> events{
        {100.4f, TapResult::Perfect, 9, 0, false, -1, "101", "x1", -1},
        {220.0f, TapResult::PerfectPlus, 10, 2, false, -1, "220", "x2", 0},
        {260.0f, TapResult::Great, 0, 0, false, -1, "260", "x2", 0},
        {300.0f, TapResult::Perfect, 12, 0, false, 1, "300", "x2", 0},
        {300.0f, TapResult::Early, 0, 1, true, -1, "300", "x1", 0},
        {900.0f, TapResult::PerfectPlus, 400, 3, false, 4, "900", "x3", 6},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        ui->UpdateScoreView(e.score);
        ui->ShowTapResult(e.result);
        if (e.result == TapResult::Perfect || e.result == TapResult::PerfectPlus) ui->ShowStreak(e.streak);
        if (e.lost) ui->ShowLoseStreak();
        if (e.bonus) ui->UpdateStreakBonusView(e.bonus);
        if (e.stage >= 0) ui->ShowStage(e.stage);
        Step(5);
        EXPECT_EQ(Text(Score()._txtScore), e.scoreText) << i;
        EXPECT_EQ(Text(Score()._txtStreakBonus), e.bonusText) << i;
        EXPECT_EQ(Streak().LastBadge(), e.badge) << i;
    }
    EXPECT_EQ(Text(Score()._txtStage), "FINAL STAGE");
    EXPECT_EQ(Text(Streak()._txtStage), "FINAL STAGE");
    // The lost banner was parked again by the last badge; the badge shows at its resting height.
    EXPECT_TRUE(Streak()._animStreak.get()->enabled());
    EXPECT_FALSE(Streak()._animStreakLost.get()->enabled());
    auto anchoredY = [](engine::Transform* t) { return engine::AsRectTransform(t)->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(anchoredY(Streak()._animStreakLost.get()->transform()->parent()), StreakView::STREAK_LOST_PARK_Y);
    EXPECT_FLOAT_EQ(anchoredY(Streak()._animStreak.get()->transform()->parent()), 420.0f);
}

TEST_F(PlayHudTest, StageBannerStaysTwoAndAHalfSecondsAfterTheLatestCall) {
    engine::RectTransform* banner = engine::AsRectTransform(Streak()._animStage.get()->transform());
    // The resting height was read in the space it is applied in.
    EXPECT_FLOAT_EQ(Streak().Height(2), 620.0f);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, StreakView::STAGE_PARK_Y);
    ui->ShowStage(1);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, 620.0f);
    engine::Engine::Get().StepSeconds(2.0f, DT);
    ui->ShowStage(2);
    engine::Engine::Get().StepSeconds(2.0f, DT);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, 620.0f);
    EXPECT_EQ(Text(Streak()._txtStage), "STAGE 3");
    engine::Engine::Get().StepSeconds(0.6f, DT);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, StreakView::STAGE_PARK_Y);
    EXPECT_FALSE(Streak()._animStage.get()->enabled());
}

TEST_F(PlayHudTest, RatingsRepeatOnlyAfterThreeFramesAndMissOrNoneShowNothing) {
    ui->ShowTapResult(TapResult::Perfect);
    EXPECT_EQ(State(Rating(TapResult::Perfect)), "Show-Result");
    Rating(TapResult::Perfect)->Play("Hide-Result", -1, 0.0f);
    Step(2);
    ui->ShowTapResult(TapResult::Perfect);  // within 3 frames: ignored
    EXPECT_EQ(State(Rating(TapResult::Perfect)), "Hide-Result");
    // A different rating in the same frame hides the previous one at once.
    ui->ShowTapResult(TapResult::Great);
    EXPECT_EQ(State(Rating(TapResult::Great)), "great-show");
    ui->ShowTapResult(TapResult::Late);
    EXPECT_EQ(State(Rating(TapResult::Late)), "not-perfect-show");
    EXPECT_EQ(State(Rating(TapResult::Great)), "Hide-Result");
    // Miss and None have no animation: nothing is read, and the next rating still hides Late.
    ui->ShowTapResult(TapResult::Miss);
    ui->ShowTapResult(TapResult::None);
    ui->ShowTapResult(static_cast<TapResult>(42));
    ui->ShowTapResult(TapResult::Early);
    EXPECT_EQ(State(Rating(TapResult::Early)), "not-perfect-show");
    Step(4);
    ui->ShowTapResult(TapResult::Perfect);
    EXPECT_EQ(State(Rating(TapResult::Perfect)), "Show-Result");
}

TEST_F(PlayHudTest, ColourChangesPulseTheDotOnlyWhenTheColourDiffers) {
    const engine::Color red(1, 0, 0, 1);
    ui->ChangeColor(red);
    ProgressBarView* dial = ui->_progressBarView.get();
    EXPECT_EQ(dial->_progressBarFiller.get()->color.r, 1.0f);
    EXPECT_EQ(Score()._txtStreakBonus.get()->color.g, 0.0f);
    engine::Engine::Get().StepSeconds(0.6f, DT);
    EXPECT_EQ(dial->_glow1.get()->color.g, 0.0f);
    // The same colour again: no pulse, no change to the labels.
    Score()._txtStage.get()->color = engine::Color(0, 0, 1, 1);
    ui->ChangeColor(red);
    EXPECT_EQ(Score()._txtStage.get()->color.b, 1.0f);
    EXPECT_FLOAT_EQ(dial->_dotWhite->localScale().x, dial->_dotSizeMin);
}

TEST_F(PlayHudTest, ShieldBannerCountsDownAndLeavesTheCornerHiddenWithNoneLeft) {
    LeftShieldView* corner = ui->_leftShieldView.get();
    CenterShieldView* center = ui->_centerShieldView.get();
    ui->SetRemainShield(1, false, 5);
    EXPECT_EQ(Text(corner->_textNumOfShields), "1");
    EXPECT_FALSE(center->_banner->activeSelf());
    ui->SetRemainShield(0, true, 2);
    EXPECT_TRUE(center->_banner->activeSelf());
    EXPECT_FALSE(corner->gameObject()->activeSelf());
    EXPECT_EQ(corner->_renderer.get()->sprite, corner->_spriteFocus);
    engine::Engine::Get().StepSeconds(2.1f, DT);
    EXPECT_FALSE(center->_banner->activeSelf());
    EXPECT_FALSE(corner->gameObject()->activeSelf());
    EXPECT_EQ(corner->_renderer.get()->sprite, corner->_spriteNormal);
    // With shields left the counter comes back.
    ui->SetRemainShield(2, true, 1);
    engine::Engine::Get().StepSeconds(1.1f, DT);
    EXPECT_TRUE(corner->gameObject()->activeSelf());
}

TEST_F(PlayHudTest, PauseButtonTakesTapsAfterHalfASecondAndOnlyOnThePauseSprite) {
    int pauses = 0, resumes = 0, quits = 0, clicks = 0;
    ui->Listen([&] { ++pauses; }, [&] { ++resumes; }, [&] { ++quits; });
    ButtonPause* button = ui->_buttonPause.get();
    button->_playClick = [&] { ++clicks; };
    ui->SetPauseButtonVisible(true);
    Step();
    button->OnTap();
    EXPECT_EQ(pauses, 0);
    engine::Engine::Get().StepSeconds(0.55f, DT);
    button->OnTap();
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(button->IsPauseSprite());
    // The resume sprite: a tap clicks and does nothing else.
    button->OnTap();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(clicks, 2);
    button->ResponseResume();
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(button->IsPauseSprite());
    button->ResponseQuit();
    EXPECT_EQ(quits, 1);
    // Play going on again after a resume through the controller shows the pause sprite.
    ui->ForcePause();
    EXPECT_EQ(pauses, 2);
    ui->SetPauseInteractable(true);
    EXPECT_TRUE(button->IsPauseSprite());
}

TEST(PlayHudScene, ThePlaySceneControllerTalksToTheHud) {
    engine::Engine::Get().Reset();
    const GameplayScene scene = GameplaySceneBuilder::Build();
    NBLiteManager* controller = NBLiteSceneParts::EnsureController();
    ASSERT_NE(controller, nullptr);
    auto* hudObject = engine::World::Get().FindObjectOfType<ActionPhaseUI>(true);
    ASSERT_NE(hudObject, nullptr);
    ProgressBarView* dial = hudObject->_progressBarView.get();
    EXPECT_EQ(dial->_playClock.get(), scene.runTime);
    engine::Engine::Get().Reset();
}

// Frames of the HUD for docs/ (when TOLVA_DOCS_DIR is set): the same play in two stages,
// themed differently.
TEST(PlayHudScene, HudFramesInTwoStagesAreThemedApart) {
    engine::Engine::Get().Reset();
    // The generated background themes too, with a schema whose stages 2 and 4 lie far apart
    // on the colour wheel.
    engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
    GameStaticFlag::IsShowActionPhaseBackgroundPattern = true;
    GameStaticFlag::DevColorSchema = std::vector<int32_t>{2, 1, 7, 5, 13};
    RegisterGameplayScene();
    ASSERT_TRUE(engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME));
    engine::Engine::Get().StepFrames(2, DT);
    // The five stages' themes load one after another.
    engine::Engine::Get().StepFrames(30, DT);
    auto* ui = engine::World::Get().FindObjectOfType<ActionPhaseUI>(true);
    ASSERT_NE(ui, nullptr);
    // Mid-song: the start prompt has gone.
    if (auto* prompt = engine::World::Get().FindObjectOfType<TapToStart>(true)) prompt->gameObject()->SetActive(false);
    ui->SetPauseButtonVisible(true);
    ui->SetRemainShield(2, false, 5);
    const char* docs = std::getenv("TOLVA_DOCS_DIR");
    engine::Color colours[2];
    const int stages[2] = {1, 3};
    for (int i = 0; i < 2; ++i) {
        engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, static_cast<int32_t>(stages[i]));
        ui->ShowStage(stages[i]);
        ui->UpdateScoreView(12840.0f + 9000.0f * static_cast<float>(i));
        ui->UpdateStreakBonusView(2 + i);
        ui->ShowTapResult(TapResult::Perfect);
        ui->ShowStreak(i == 0 ? 25 : 100);
        // Past the stage sets' one-second fade.
        engine::Engine::Get().StepSeconds(1.2f, DT);
        colours[i] = ui->CurPhaseColor();
        if (docs && *docs) {
            const std::string path =
                std::string(docs) + "/gameplay-hud-stage-" + std::to_string(stages[i] + 1) + ".png";
            EXPECT_TRUE(engine::Screenshot::SaveFrame(path));
        }
    }
    EXPECT_FALSE(colours[0].r == colours[1].r && colours[0].g == colours[1].g && colours[0].b == colours[1].b);
    engine::Engine::Get().Reset();
    engine::Resources::SetFolders({});
}

}  // namespace

// Where the result ring stops and how the reveal runs: the stop point and the stars for
// scores of each difficulty, and the reveal on the virtual clock with short and long frames
// (it goes by time, so the ring, the stars and the score always end where the result says).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ui/FXController.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/effects/FillCircleRoundHead.h"
#include "screens/effects/TextCountDown.h"
#include "screens/result/DialogResult1.h"
#include "screens/result/FXResult1.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PrizeViewResult.h"
#include "tests/screens/ResultTestKit.h"

using resulttest::ResultOf;
using resulttest::Song;

namespace {

struct RingCase {
    Difficulty difficulty;
    int32_t score;
    Prize prize;
    bool master;
    float target;
    int stars;  // checkpoints lit at the end
    float duration;
};

TEST(ResultRingTest, StopPointAndStarsForScoresOfEachDifficulty) {
    const RingCase cases[] = {
        // Normal: 0, 10000, 17500, 35000, 47500, 48500, 49000, 49500, 50000.
        {Difficulty::Normal, 0, Prize::Star_1, false, 0.0f, 1, 0.4f},
        {Difficulty::Normal, 5000, Prize::Star_1, false, 0.09f, 1, 0.4f},
        {Difficulty::Normal, 10000, Prize::Star_2, false, 0.18f, 2, 0.8f},
        {Difficulty::Normal, 12000, Prize::Star_2, false, 0.236f, 2, 0.8f},
        {Difficulty::Normal, 35000, Prize::Star_4, false, 0.605f, 4, 1.6f},
        {Difficulty::Normal, 47499, Prize::Star_4, false, 0.78499f, 4, 1.6f},
        {Difficulty::Normal, 47500, Prize::Star_5, true, 0.58f, 5, 2.0f},
        {Difficulty::Normal, 48500, Prize::Gold, true, 0.66f, 6, 2.0f},
        {Difficulty::Normal, 49000, Prize::Platinum, true, 0.725f, 7, 2.0f},
        {Difficulty::Normal, 49500, Prize::Diamond, true, 0.785f, 8, 2.0f},
        {Difficulty::Normal, 49900, Prize::Diamond, true, 0.785f, 8, 2.0f},
        {Difficulty::Normal, 50000, Prize::Diamond_Perfect, true, 0.785f, 8, 2.0f},
        // Hard: 0, 15000, 37500, 60000, 71250, 72750, 73500, 74250, 75000.
        {Difficulty::Hard, 12000, Prize::Star_1, false, 0.144f, 1, 0.4f},
        {Difficulty::Hard, 37500, Prize::Star_3, false, 0.39f, 3, 1.2f},
        {Difficulty::Hard, 48750, Prize::Star_3, false, 0.4975f, 3, 1.2f},
        {Difficulty::Hard, 71250, Prize::Star_5, true, 0.58f, 5, 2.0f},
        {Difficulty::Hard, 72000, Prize::Star_5, true, 0.62f, 5, 2.0f},
        {Difficulty::Hard, 75000, Prize::Diamond_Perfect, true, 0.785f, 8, 2.0f},
        // Extreme: 0, 20000, 50000, 80000, 95000, 97000, 98000, 99000, 100000.
        {Difficulty::Extreme, 20000, Prize::Star_2, false, 0.18f, 2, 0.8f},
        {Difficulty::Extreme, 65000, Prize::Star_3, false, 0.4975f, 3, 1.2f},
        {Difficulty::Extreme, 97000, Prize::Gold, true, 0.66f, 6, 2.0f},
        {Difficulty::Extreme, 100000, Prize::Diamond_Perfect, true, 0.785f, 8, 2.0f},
        // Tutorial and unset difficulties use the Normal thresholds.
        {Difficulty::Tutorial, 12000, Prize::Star_2, false, 0.236f, 2, 0.8f},
        {Difficulty::None, 47500, Prize::Star_5, true, 0.58f, 5, 2.0f},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.difficulty) + " " + std::to_string(c.score));
        EXPECT_EQ(EndGameFormula::CalculatePrize(c.difficulty == Difficulty::None ? Difficulty::Normal : c.difficulty,
                                                 c.score),
                  c.prize);
        const DialogResult1::RingStop stop = DialogResult1::RingStopFor(c.difficulty, c.score);
        EXPECT_EQ(stop.master, c.master);
        EXPECT_EQ(stop.count, c.master ? 9 : 5);
        EXPECT_NEAR(stop.target, c.target, 1e-5);
        EXPECT_EQ(DialogResult1::CheckpointsPassed(stop.target, DialogResult1::RingTable(stop.master)), c.stars);
        EXPECT_FLOAT_EQ(DialogResult1::RevealDuration(c.prize), c.duration);
    }
    EXPECT_FLOAT_EQ(DialogResult1::RevealDuration(Prize::Star_0), 0.0f);
}

class ResultRevealTest : public resulttest::ResultFixture {};

struct RevealCase {
    const char* name;
    Difficulty difficulty;
    int32_t score;
    bool isBest;
    float dt;
    // Virtual seconds from the show to the page's close; < 0: not checked (long frames).
    float closesAfter;
};

TEST_F(ResultRevealTest, EndsAtTheStopWhateverTheFrameLength) {
    const RevealCase cases[] = {
        // 0.5 wait + d 0.8 + t 0.16 + 0.2 + (1 for a new best) + 1 + move 1 + fade 0.3.
        {"two stars, new best", Difficulty::Normal, 12000, true, 1.0f / 60.0f, 4.96f},
        {"two stars", Difficulty::Normal, 12000, false, 1.0f / 60.0f, 3.96f},
        // Medal look: the new-best step waits t + 1 = 1.4 s after the 2 s count.
        {"gold, new best", Difficulty::Normal, 48500, true, 1.0f / 60.0f, 7.4f},
        {"diamond perfect", Difficulty::Extreme, 100000, false, 1.0f / 60.0f, 6.4f},
        {"two stars, quarter-second frames", Difficulty::Normal, 12000, true, 0.25f, -1},
        // Longer frames are cut to the engine's longest step (a third of a second).
        {"hard three stars, one-second frames", Difficulty::Hard, 65000, false, 1.0f, -1},
        {"gold, three-second frames", Difficulty::Normal, 48500, true, 3.0f, -1},
        {"diamond perfect, five-second frames", Difficulty::Extreme, 100000, true, 5.0f, -1},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto song = Song(7, c.difficulty);
        const DialogResult::Data data = ResultOf(song, c.score, 5, c.isBest);
        const DialogResult1::RingStop stop = DialogResult1::RingStopFor(c.difficulty, c.score);
        const int stars = DialogResult1::CheckpointsPassed(stop.target, DialogResult1::RingTable(stop.master));

        // What the page shows at the moment it says it has closed.
        float fillAtClose = -1;
        int starsAtClose = -1;
        int32_t scoreAtClose = -1;
        bool medalAtClose = false;
        double closedAt = -1;
        const double shownAt = engine::Time::timeAsDouble();
        const auto token =
            engine::Messenger::AddListener(InGameMessageType::HIDED_DIALOG_RESULT_1, [&](const std::any&) {
                DialogResult1* page = dynamic_cast<DialogResult1*>(
                    scene->dialogManager->CacheDialogPrefabs()[UIDialogName::DialogResult1].get());
                ASSERT_NE(page, nullptr);
                FXResult1* fx = page->_fXResult1.get();
                fillAtClose = fx->img_starfill->fillAmount;
                starsAtClose = page->_starView->LastStar();
                scoreAtClose = fx->ScoreShown();
                medalAtClose =
                    page->_prizeView->ShownPrize() == data.stat.prize && page->_prizeView->gameObject()->activeSelf();
                closedAt = engine::Time::timeAsDouble();
            });
        UIManager::ShowDialog(UIDialogName::DialogResult, data);
        ASSERT_TRUE(StepUntil([&] { return closedAt >= 0; }, 60.0f, c.dt));

        EXPECT_NEAR(fillAtClose, stop.target, 1e-6);
        EXPECT_EQ(starsAtClose, stars);
        EXPECT_EQ(scoreAtClose, c.score);
        EXPECT_EQ(medalAtClose, data.stat.prize > Prize::Star_5);
        if (c.closesAfter >= 0) {
            // Each chained wait may end up to a frame late.
            EXPECT_NEAR(closedAt - shownAt, c.closesAfter, 8 * c.dt);
        }
        Step(2, c.dt);
        EXPECT_TRUE(ResultDialogs::IsRevealDone());
        EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogResult1));
        engine::Messenger::RemoveListener(InGameMessageType::HIDED_DIALOG_RESULT_1, token);
        UIManager::HideAllDialog();
        Step(2);
    }
}

// A frame of the reveal with the ring half-way and one of the second page, for the docs.
TEST_F(ResultRevealTest, FramesOfTheRevealAndTheResultPage) {
    const auto song = Song(9, Difficulty::Hard);
    UIManager::ShowDialog(UIDialogName::DialogResult, ResultOf(song, 72000, 5, true));
    DialogResult1* page = ResultDialogs::Reveal();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(StepUntil([&] { return page->_fXResult1->RingFill() >= 0.45f; }, 10.0f));
    EXPECT_TRUE(page->_starsCircleMaster->activeSelf());
    EXPECT_FALSE(page->_starsCircleStudent->activeSelf());
    EXPECT_EQ(page->_txtDifficult->text(), "Hard");
    Frame("result-reveal.png");
    ASSERT_TRUE(StepUntil([] { return ResultDialogs::IsFlowDone(); }));
    Step(10);
    EXPECT_EQ(ResultDialogs::Result()->_txtPerfectPlusCount->text(), "1,234");
    Frame("result-page.png");
}

// The interface effects placed on the two result pages run there: the ring's head rides the
// fill's edge, the lights over the stars, the score plate and the new-best badge show, and the
// new best rolls in to the score.
TEST_F(ResultRevealTest, TheResultPagesRunTheirLightsRingHeadAndNumberRoll) {
    const auto song = Song(9, Difficulty::Hard);
    UIManager::ShowDialog(UIDialogName::DialogResult, ResultOf(song, 72000, 5, true));
    DialogResult1* page = ResultDialogs::Reveal();
    ASSERT_NE(page, nullptr);
    engine::Transform* fill = page->transform()->Find("RingFill");
    ASSERT_NE(fill, nullptr);
    auto* head = fill->gameObject()->GetComponent<FillCircleRoundHead>();
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(StepUntil([&] { return page->_fXResult1->RingFill() >= 0.3f; }, 10.0f));
    Step();
    const float angle = head->img_fill->fillAmount * 6.2831853f;
    const engine::Vector2 at = head->img_head->anchoredPosition();
    // On the ring, at the fill's edge (the fill may have grown by a frame's step since).
    EXPECT_NEAR(std::hypot(at.x, at.y), head->radius, 0.5f);
    EXPECT_NEAR(std::atan2(at.x, at.y), std::atan2(std::sin(angle), std::cos(angle)), 0.1f);
    EXPECT_GT(at.x, 1.0f) << "the head has left the top of the ring";

    ASSERT_TRUE(StepUntil([] { return ResultDialogs::IsFlowDone(); }));
    DialogResult* result = ResultDialogs::Result();
    engine::GameObject* badge = result->_bestScore.get();
    ASSERT_TRUE(badge && badge->activeInHierarchy());
    auto* roll = badge->GetComponent<TextCountDown>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->_text->text(), "72000");
    EXPECT_EQ(roll->_textUp->text(), "71999");
    ASSERT_TRUE(StepUntil([&] { return roll->_text->color.a >= 0.999f && roll->_textUp->color.a <= 0.001f; }, 3.0f))
        << "the score fades in while the number before it fades out";

    struct Case {
        const char* where;
        const char* light;
    };
    const Case cases[] = {{"Stars", "StarLightLeft"}, {"Stars", "StarLightRight"}, {"GroupScore", "ScoreFlash"}};
    for (const Case& c : cases) {
        engine::Transform* holder = result->transform()->Find(c.where);
        ASSERT_NE(holder, nullptr) << c.where;
        engine::Transform* light = holder->Find(c.light);
        ASSERT_NE(light, nullptr) << c.light;
        auto* fx = light->gameObject()->GetComponent<FXController>();
        ASSERT_NE(fx, nullptr) << c.light;
        EXPECT_TRUE(fx->IsRunning()) << c.light;
        EXPECT_TRUE(StepUntil([&] { return fx->_image->enabled(); }, 5.0f)) << c.light << " shows";
    }
    engine::Transform* flash = result->transform()->Find("GroupScore")->Find("ScoreFlash");
    EXPECT_TRUE(StepUntil([&] { return flash->localPosition().x < -200.0f; }, 5.0f))
        << "the flash sweeps across the plate";
    auto* badgeLight = badge->transform()->Find("BestLight")->gameObject()->GetComponent<FXController>();
    EXPECT_TRUE(StepUntil([&] { return badgeLight->_image->enabled(); }, 5.0f));
}

}  // namespace

// The result's rating flow and buttons: the rule that asks for a rating over several wins and
// answers (ask, later, never), the stored rating and the store review, the feedback rules
// (length in characters, the 500-character cut, the e-mail), and what each button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "screens/result/DialogFeedback.h"
#include "screens/result/DialogRating.h"
#include "screens/result/DialogResult.h"
#include "shell/scenes/LoadingType.h"
#include "shell/scenes/SceneLoading.h"
#include "tests/screens/ResultTestKit.h"

using resulttest::ResultOf;
using resulttest::Song;

namespace {

TEST(RatingRuleTest, AsksOnlyUnderTheRule) {
    struct Case {
        const char* name;
        DialogResult::RatingAsk ask;
        bool asks;
    };
    // rated, stage, win, required wins, songs played, tutorial song
    const Case cases[] = {
        {"second win, two songs, never asked", {-1, 5, 2, 2, 2, false}, true},
        {"first win", {-1, 5, 1, 2, 2, false}, false},
        {"one song played", {-1, 5, 2, 2, 1, false}, false},
        {"ended at stage 4", {-1, 4, 2, 2, 2, false}, false},
        {"tutorial song", {-1, 5, 2, 2, 2, true}, false},
        {"remote value of 4 wins, at 3", {-1, 5, 3, 4, 3, false}, false},
        {"remote value of 4 wins, at 4", {-1, 5, 4, 4, 3, false}, true},
        {"later at 3 wins, now 7", {-8, 5, 7, 2, 3, false}, false},
        {"later at 3 wins, now 8", {-8, 5, 8, 2, 3, false}, true},
        {"later at 3 wins, now 9", {-8, 5, 9, 2, 3, false}, false},
        {"never again", {0, 5, 8, 2, 3, false}, false},
        {"rated four", {4, 5, 8, 2, 3, false}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogResult::ShouldAskForRating(c.ask), c.asks) << c.name;

    // stars, rated, win -> stored
    EXPECT_EQ(DialogResult::RatedValueAfter(0, -1, 3), -8);
    EXPECT_EQ(DialogResult::RatedValueAfter(0, -8, 8), 0);
    EXPECT_EQ(DialogResult::RatedValueAfter(4, -1, 2), 4);
    EXPECT_EQ(DialogResult::RatedValueAfter(5, -7, 7), 5);
}

TEST(FeedbackRulesTest, LengthCutAndEmail) {
    const std::string e = "\xC3\xA9";             // é, two bytes
    const std::string note = "\xF0\x9F\x8E\xB5";  // a musical note, four bytes
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* name;
        std::string content;
        std::string email;
        bool sent;
        std::string sentContent;
        std::optional<std::string> sentEmail;
    };
    const Case cases[] = {
        {"empty", "", "a@b.co", false, "", std::nullopt},
        {"seven characters", "1234567", "", false, "", std::nullopt},
        {"eight characters", "12345678", "", true, "12345678", std::nullopt},
        {"seven two-byte characters", repeat(e, 7), "", false, "", std::nullopt},
        {"eight two-byte characters", repeat(e, 8), "", true, repeat(e, 8), std::nullopt},
        {"600 characters, cut to 500", repeat("a", 600), "", true, repeat("a", 500), std::nullopt},
        {"600 two-byte characters", repeat(e, 600), "", true, repeat(e, 500), std::nullopt},
        {"510 four-byte characters", repeat(note, 510), "", true, repeat(note, 500), std::nullopt},
        {"valid e-mail", "lovely lanes", "zoe@example.org", true, "lovely lanes", "zoe@example.org"},
        {"no dot after the at sign", "lovely lanes", "zoe@example", true, "lovely lanes", std::nullopt},
        {"no at sign", "lovely lanes", "zoe.example.org", true, "lovely lanes", std::nullopt},
        {"blank inside", "lovely lanes", "zoe @example.org", true, "lovely lanes", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto feedback = DialogFeedback::Prepare(c.content, c.email, 8);
        ASSERT_EQ(feedback.has_value(), c.sent);
        if (!feedback) continue;
        EXPECT_EQ(feedback->content, c.sentContent);
        EXPECT_EQ(feedback->email, c.sentEmail);
    }
    // A cut never splits a character, and a stray byte counts as one.
    EXPECT_EQ(DialogFeedback::CutToCharacters("ab" + e + "cd", 3), "ab" + e);
    EXPECT_EQ(DialogFeedback::CharacterCount("a\xC3"), 2);
    EXPECT_EQ(DialogFeedback::Trim("  \t lanes \n"), "lanes");
}

class ResultFlowTest : public resulttest::ResultFixture {
protected:
    // Two different songs played, so that the rating can be asked.
    void TwoSongsPlayed() {
        for (int id : {1, 2}) {
            SongStatModel stat;
            stat.songId = id;
            stat.score = 20000;
            stat.prize = Prize::Star_2;
            me->UpsertSongStat(stat, true);
        }
    }
    // One play to the end of its reveal; true when the rating dialog opened.
    bool Play(int32_t stage = 5) {
        me->SetEndedCount(me->EndedCount() + 1);
        ShowAndReveal(ResultOf(Song(1), 20000, stage));
        return ResultDialogs::Rating() != nullptr;
    }
    void Leave() {
        UIManager::HideAllDialog();
        Step(3);
    }
    int32_t Rated() const { return me->Model()->rated; }
};

// Wins and answers in order: a later, the question back five wins on, a second later, never
// again.
TEST_F(ResultFlowTest, LaterTwiceStopsTheQuestion) {
    TwoSongsPlayed();
    struct Turn {
        int32_t stage;
        bool asks;
        int32_t answer;  // stars, 0 for later; unused when not asked
        int32_t rated;   // stored afterwards
        int32_t wins;
    };
    const Turn turns[] = {
        {5, false, 0, -1, 1},  // the first win
        {4, false, 0, -1, 1},  // stage 4: no win, no question
        {5, true, 0, -7, 2},   // second win: asked, later
        {5, false, 0, -7, 3}, {5, false, 0, -7, 4}, {5, false, 0, -7, 5},
        {5, false, 0, -7, 6}, {5, true, 0, 0, 7},  // the seventh win asks again: later a second time stops it
        {5, false, 0, 0, 8},  {5, false, 0, 0, 9},
    };
    for (size_t i = 0; i < std::size(turns); ++i) {
        SCOPED_TRACE("play " + std::to_string(i + 1));
        const Turn& t = turns[i];
        ASSERT_EQ(Play(t.stage), t.asks);
        EXPECT_FALSE(ResultDialogs::IsFlowDone() && t.asks);
        if (t.asks) {
            ASSERT_TRUE(ResultDialogs::PressRate(t.answer));
        }
        Step(12);
        EXPECT_TRUE(ResultDialogs::IsFlowDone());
        EXPECT_EQ(Rated(), t.rated);
        EXPECT_EQ(me->NumOfWinGames(), t.wins);
        Leave();
    }
    EXPECT_EQ(reviews, 0);
}

TEST_F(ResultFlowTest, StarsFeedbackAndStoreReview) {
    struct Case {
        const char* name;
        int32_t stars;
        bool feedbackOpens;
        int32_t rated;
        int reviews;
    };
    const Case cases[] = {
        {"five stars: the store review 0.15 s after the flow ends", 5, false, 5, 1},
        {"four stars: feedback, skipped", 4, true, 4, 0},
        {"one star: feedback, skipped", 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->Rate(-1);
        me->SetNumOfWinGames(1);
        TwoSongsPlayed();
        reviews = 0;
        ASSERT_TRUE(Play());
        DialogRating* rating = ResultDialogs::Rating();
        EXPECT_TRUE(rating->SubmitBlocked());
        // Submit does nothing while no star is chosen.
        rating->OnTouchSubmit();
        EXPECT_NE(ResultDialogs::Rating(), nullptr);
        ASSERT_TRUE(ResultDialogs::PressRate(c.stars));
        EXPECT_EQ(rating->RatingStars(), c.stars);
        Step();
        EXPECT_EQ(ResultDialogs::Feedback() != nullptr, c.feedbackOpens);
        if (c.feedbackOpens) {
            EXPECT_FALSE(ResultDialogs::IsFlowDone());
            ASSERT_TRUE(ResultDialogs::PressFeedbackSkip());
        }
        EXPECT_TRUE(ResultDialogs::IsFlowDone());
        EXPECT_EQ(Rated(), c.rated);
        Step(6);  // 0.1 s: not yet
        EXPECT_EQ(reviews, 0);
        Step(4);
        EXPECT_EQ(reviews, c.reviews);
        EXPECT_FALSE(ResultDialogs::Result()->PendingReview());
        Leave();
    }
}

TEST_F(ResultFlowTest, FeedbackSendStaysBlockedUntilEightCharacters) {
    me->SetNumOfWinGames(1);
    TwoSongsPlayed();
    ASSERT_TRUE(Play());
    ASSERT_TRUE(ResultDialogs::PressRate(3));
    Step(20);
    DialogFeedback* feedback = ResultDialogs::Feedback();
    ASSERT_NE(feedback, nullptr);
    EXPECT_TRUE(feedback->SendBlocked());
    EXPECT_EQ(feedback->_txtAtLeast->text(), "Please enter at least 8 characters.");
    engine::InputField* text = feedback->_inputFieldFeedback.get();
    struct Case {
        std::string typed;
        bool blocked;
    };
    const Case cases[] = {
        {"   1234567   ", true}, {"12345678", false}, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}, {"", true}};
    for (const Case& c : cases) {
        text->SetText(c.typed);
        EXPECT_EQ(feedback->SendBlocked(), c.blocked) << c.typed;
        EXPECT_EQ(feedback->_txtAtLeast->gameObject()->activeSelf(), c.blocked) << c.typed;
    }
    // A blocked send does nothing: the dialog stays and the rating is not answered yet.
    feedback->OnTouchSend();
    EXPECT_NE(ResultDialogs::Feedback(), nullptr);
    EXPECT_EQ(Rated(), -1);
}

// Every button is ignored until the flow ends; then each goes its way through the game
// manager.
TEST_F(ResultFlowTest, EachButtonAfterTheFlowEnds) {
    struct Case {
        const char* name;
        bool (*press)();
        LoadingType loading;
        const char* startLocation;  // the playing song's, for the moves to play
    };
    const Case cases[] = {
        {"home", &ResultDialogs::PressHome, LoadingType::ActionPhase_To_Home, nullptr},
        {"retry", &ResultDialogs::PressRetry, LoadingType::Reload_ActionPhase, "retry_button"},
        {"next song", &ResultDialogs::PressNext, LoadingType::Home_To_ActionPhase, "next_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto song = Song(11);
        GlobalSharedData::SetPlayingSong(song, "play_button", Genre::None, Difficulty::None);
        SceneLoading::LoadingType = LoadingType::Splash_To_Home;
        UIManager::ShowDialog(UIDialogName::DialogResult, ResultOf(song, 30000));
        Step();
        EXPECT_FALSE(c.press());
        EXPECT_EQ(SceneLoading::LoadingType, LoadingType::Splash_To_Home);
        ASSERT_TRUE(StepUntil([] { return ResultDialogs::IsFlowDone(); }));
        ASSERT_TRUE(c.press());
        EXPECT_EQ(SceneLoading::LoadingType, c.loading);
        EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogResult));
        if (c.startLocation) {
            ASSERT_NE(GlobalSharedData::PlayingSong, nullptr);
            EXPECT_EQ(GlobalSharedData::PlayingSong->StartSongLocation, c.startLocation);
            if (std::string(c.name) == "next song") {
                EXPECT_EQ(GlobalSharedData::PlayingSong->CfgSong->ID, 12);
            }
        }
        Leave();
    }
}

// A tutorial-song result never asks for a rating, keeps retry and next locked until the first
// touch, and moves the first-run tooltips on.
TEST_F(ResultFlowTest, TutorialSongLocksButtonsUntilTheFirstTouch) {
    me->SetNumOfWinGames(5);
    TwoSongsPlayed();
    me->SetEndedCount(1);
    me->SetSequenceTutorialStep(SequenceTutorialStep::Step4_Tooltip_Result_GoHome);
    ShowAndReveal(ResultOf(Song(3, Difficulty::Tutorial, true), 20000));
    EXPECT_EQ(ResultDialogs::Rating(), nullptr);
    ASSERT_TRUE(ResultDialogs::IsFlowDone());
    // The result screen's first-run tooltip 0.15 s after the flow's end moves the step on.
    Step(12);
    EXPECT_EQ(me->GetSequenceTutorialStep(), SequenceTutorialStep::Step6_Tooltip_Home_PlayNextSong);
    DialogResult* result = ResultDialogs::Result();
    EXPECT_FALSE(result->_btnRetry->interactable());
    EXPECT_FALSE(result->_btnNext->interactable());
    EXPECT_TRUE(result->_btnHome->interactable());
    EXPECT_FALSE(ResultDialogs::PressRetry());
    // The first finger's touch anywhere opens them.
    engine::Input::FeedDown(engine::PointerSource::Touch, 1, {10, 480}, engine::Time::realtimeSinceStartupAsDouble());
    Step();
    engine::Input::FeedUp(engine::PointerSource::Touch, 1, {10, 480}, engine::Time::realtimeSinceStartupAsDouble());
    Step();
    EXPECT_TRUE(result->_btnRetry->interactable());
    EXPECT_TRUE(result->_btnNext->interactable());
}

}  // namespace

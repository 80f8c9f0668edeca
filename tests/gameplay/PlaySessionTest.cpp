/*
 * Checks the rules a play session keeps by itself, without loading a scene: its starting values
 * per difficulty, score limits, tutorial flags, shields and the immortal window after a continue.
 * Two smaller groups cover the step filter of a tutorial message and the shared record of the
 * playing song. Shield and immortal windows run on engine time, so the tests step the engine to
 * open and close them, and the fixture resets it around each test. The current phase and the
 * playing song are static state that outlives a session, so tests set them up or clear them
 * explicitly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/GameStaticObj.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "gameplay/play/AP_TutorialMsgData.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/PhaseTrigger.h"

namespace {

// The session tests are content with the default id; the shared-data test passes its own to tell
// two songs apart.
std::shared_ptr<CfgSong> Song(Difficulty difficulty, int id = 7) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->Difficulty = difficulty;
    return song;
}

class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // Shield windows are measured from engine time; start well past the first window.
        engine::Engine::Get().StepSeconds(10.0f, 0.25f);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(PlaySessionTest, CreationSetsTableValuesAndResetsThePhase) {
    struct Case {
        Difficulty difficulty;
        int maxScore;
        int maxLevel;
    };
    // The last row casts a number outside the table, which must give the same zeros as None.
    const Case cases[] = {{Difficulty::None, 0, 0},         {Difficulty::Normal, 50000, 3},
                          {Difficulty::Hard, 75000, 4},     {Difficulty::Extreme, 100000, 5},
                          {Difficulty::Tutorial, 50000, 3}, {static_cast<Difficulty>(12), 0, 0}};
    for (const auto& c : cases) {
        // Both static phases are dirtied before each session, so the Begin and 0 expected below
        // can only come from its constructor.
        PhaseTrigger::CurrentPhase = Phase::Phase_3;
        GameStaticObj::_CurrentPhase = 3;
        PlaySession session(Song(c.difficulty), false, false, false, false);
        EXPECT_EQ(session.maxScore, c.maxScore);
        EXPECT_EQ(session.streakFormula.maxLevel, c.maxLevel);
        EXPECT_EQ(session.numOfRemainShield, 6);
        EXPECT_FLOAT_EQ(session.immortalDuration, 5.0f);
        EXPECT_EQ(session.actionPhaseTutorialStep, ActionPhaseTutorialStep::Not_Tutorial);
        EXPECT_EQ(PhaseTrigger::CurrentPhase, Phase::Begin);
        EXPECT_EQ(GameStaticObj::_CurrentPhase, 0);
    }
    // A null song is accepted and counts as difficulty None, with a maximum score of 0.
    PlaySession songless(nullptr, false, false, false, false);
    EXPECT_EQ(songless.maxScore, 0);
    EXPECT_EQ(songless.difficulty(), Difficulty::None);
}

TEST_F(PlaySessionTest, IncScoreIgnoresNonPositiveAndClampsAtTheMaximum) {
    PlaySession session(Song(Difficulty::Normal), false, false, false, false);
    session.IncScore(0.0f, true, false, false, false);
    session.IncScore(-50.0f, true, false, false, false);
    EXPECT_EQ(session.score, 0.0f);
    // This stops half a point below Normal's maximum of 50000. The next 2000 would make 51999.5,
    // so the score must be held at 50000 rather than the whole gain being refused.
    session.IncScore(49999.5f, true, false, false, false);
    EXPECT_EQ(session.score, 49999.5f);
    session.IncScore(2000.0f, false, false, true, false);
    EXPECT_EQ(session.score, 50000.0f);
}

TEST_F(PlaySessionTest, MoveToPerfectWhenFailUntilTheFirstStageNote) {
    PlaySession plain(Song(Difficulty::Hard), false, false, false, false);
    EXPECT_TRUE(plain.IsMoveToPerfectWhenFail());
    plain.IncStage();
    EXPECT_FALSE(plain.IsMoveToPerfectWhenFail());
    // With the second argument true the answer stays true after IncStage, where the plain session
    // above turned false.
    PlaySession failToLine(Song(Difficulty::Hard), true, false, false, false);
    failToLine.IncStage();
    EXPECT_TRUE(failToLine.IsMoveToPerfectWhenFail());
}

TEST_F(PlaySessionTest, TutorialFlagsAndTheirRemoval) {
    // Only the swipe tutorial is on here, which is enough for IsActiveTapOrSwipeTutorial.
    PlaySession session(Song(Difficulty::Tutorial), false, true, false, true);
    EXPECT_TRUE(session.IsRunningTutorial());
    EXPECT_TRUE(session.IsActiveTapOrSwipeTutorial());
    EXPECT_FALSE(session.IsRunning_TapTutorial());
    EXPECT_TRUE(session.IsRunning_SwipeTutorial());
    // Moved off Not_Tutorial by hand, so that the reset by RemoveTutorialInfo can be seen.
    session.actionPhaseTutorialStep = ActionPhaseTutorialStep::Step2_Tap_TapInPerfect;
    session.RemoveTutorialInfo();
    EXPECT_FALSE(session.IsRunningTutorial());
    EXPECT_EQ(session.actionPhaseTutorialStep, ActionPhaseTutorialStep::Not_Tutorial);
    EXPECT_TRUE(session.isSwipeFailToPerfectLine);
}

// Applies the shield rule to one absorbable miss: true when it was absorbed.
bool AbsorbMiss(PlaySession& session) {
    // The order matters: while a window runs, the short circuit skips DecreaseShield, so the miss
    // costs nothing. Asked the other way round, every miss would spend a shield.
    return session.IsShielding() || session.DecreaseShield();
}

TEST_F(PlaySessionTest, SixShieldsThenARealMissAndWindowsAbsorbForFree) {
    auto& engine = engine::Engine::Get();
    PlaySession session(Song(Difficulty::Extreme), false, false, false, false);
    ASSERT_FALSE(session.IsShielding());
    // Each round spends one shield and then outlives its window. In the first, the count drops
    // from 6 to 5, a miss at 4.9 s is free, and at 5.1 s the 5 s window is over, so the next round
    // has to spend again.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(AbsorbMiss(session)) << "miss " << i;
        EXPECT_EQ(session.numOfRemainShield, 5 - i);
        // A miss within the window is absorbed without a shield.
        engine.StepSeconds(4.9f, 0.1f);
        EXPECT_TRUE(AbsorbMiss(session));
        EXPECT_EQ(session.numOfRemainShield, 5 - i);
        // The free miss at 4.9 s must not have restarted the window, or the session would still be
        // shielding here.
        engine.StepSeconds(0.2f, 0.1f);
        EXPECT_FALSE(session.IsShielding());
    }
    // With no shields left, a refused DecreaseShield must change nothing: the count stays at 0
    // instead of going negative, and the time of last use stays put, so a failed attempt opens no
    // free window.
    const float lastUse = session.lastActiveShield;
    EXPECT_FALSE(AbsorbMiss(session));
    EXPECT_FALSE(session.DecreaseShield());
    EXPECT_EQ(session.numOfRemainShield, 0);
    EXPECT_EQ(session.lastActiveShield, lastUse);
}

TEST_F(PlaySessionTest, ImmortalWindowAfterContinueEndsAfterItsDuration) {
    auto& engine = engine::Engine::Get();
    PlaySession session(Song(Difficulty::Normal), false, false, false, false);
    session.ActiveImmortalAfterContinue();
    EXPECT_TRUE(session.isImmortalAfterContinue);
    // The immortal window also counts as shielding, so misses in it are absorbed without touching
    // the shield count.
    EXPECT_TRUE(session.IsShielding());
    engine.StepSeconds(4.5f, 0.25f);
    session.UpdateImmortalWindow();
    EXPECT_TRUE(session.isImmortalAfterContinue);
    // The total is now 4.5 + 0.75 = 5.25 s, past the 5 s duration, while the check at 4.5 s was
    // still inside it.
    engine.StepSeconds(0.75f, 0.25f);
    session.UpdateImmortalWindow();
    EXPECT_FALSE(session.isImmortalAfterContinue);
    EXPECT_EQ(session.numOfRemainShield, 6);
}

TEST(TutorialMsgDataTest, EmptyStepListAcceptsEveryStep) {
    AP_TutorialMsgData any(nullptr, "any", {});
    AP_TutorialMsgData some(nullptr, "some",
                            {ActionPhaseTutorialStep::Step2_Tap_TapInPerfect, ActionPhaseTutorialStep::Step10_Tap_End});
    // Walking the whole enum table also proves that the filter with two steps refuses every step
    // it does not list.
    for (const auto& entry : engine::EnumTable<ActionPhaseTutorialStep>::entries) {
        EXPECT_TRUE(any.IsValidStep(entry.value));
        const bool listed = entry.value == ActionPhaseTutorialStep::Step2_Tap_TapInPerfect ||
                            entry.value == ActionPhaseTutorialStep::Step10_Tap_End;
        EXPECT_EQ(some.IsValidStep(entry.value), listed) << entry.name;
    }
}

TEST(GlobalSharedDataTest, SetPlayingSongReplacesTheRecordAndLogoutClearsIt) {
    GlobalSharedData::SetPlayingSong(Song(Difficulty::Hard, 3), "retry_button", Genre::Rock, Difficulty::Hard);
    auto first = GlobalSharedData::PlayingSong;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CfgSong->ID, 3);
    EXPECT_EQ(first->StartSongLocation, "retry_button");
    EXPECT_EQ(first->FilterGenre, Genre::Rock);
    EXPECT_EQ(first->FilterDifficulty, Difficulty::Hard);
    // A new record starts without a chart, so notes have to be attached after SetPlayingSong, not
    // before.
    EXPECT_FALSE(first->CsvNotes);
    GlobalSharedData::SetPlayingSong(Song(Difficulty::Normal, 4), "home", Genre::None, Difficulty::None);
    // The second call puts a new record in place instead of refilling the old one, so code that
    // kept the first does not see its song change.
    EXPECT_NE(GlobalSharedData::PlayingSong, first);
    EXPECT_EQ(GlobalSharedData::PlayingSong->CfgSong->ID, 4);
    GlobalSharedData::Logout();
    EXPECT_FALSE(GlobalSharedData::PlayingSong);
}

}  // namespace

// A play that starts in the app's first seconds has no shield window running yet.
TEST(PlaySessionStartTest, NoWindowRunsBeforeAnyShieldIsUsed) {
    // This test does without the fixture, whose SetUp moves the clock 10 s ahead. Close to time
    // zero, a last use recorded as 0 would look like a shield spent moments ago and open a window
    // nobody paid for.
    engine::Engine::Get().Reset();
    PlaySession session(Song(Difficulty::Normal), false, false, false, false);
    EXPECT_FALSE(session.IsShielding());
    EXPECT_TRUE(session.DecreaseShield());
    EXPECT_TRUE(session.IsShielding());
    EXPECT_EQ(session.numOfRemainShield, 5);
    engine::Engine::Get().Reset();
}

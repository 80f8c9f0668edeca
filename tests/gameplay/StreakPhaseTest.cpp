/*
 * Feeds touches to StreakFormula and checks the levels, over-hits and losses, and the play phases
 * that follow from them. IncStreak() also moves the phase, so the tests never call the phase rule
 * itself: they read the static PhaseTrigger::CurrentPhase and its integer counterpart in
 * GameStaticObj. Because that state is shared between streaks, the tests that compare phases over
 * several plays call ResetToBegin() before each one. The change of phase shows at the touch, but
 * its ON_CHANGE_PHASE message comes later, once the engine has been stepped; the second fixture
 * records those messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "gameplay/play/rules/PhaseTrigger.h"
#include "gameplay/play/rules/StreakFormula.h"

namespace {

class StreakPhaseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
};

// The top level of a difficulty and the touch that fills it. On Normal, level 3 starts at touch 25
// and is full at 50.
struct LevelCase {
    Difficulty difficulty;
    int topLevel;
    int overHitAt;  // the good touch that fills the top level
};

TEST_F(StreakPhaseTest, LevelsBeginAtTheirThresholdsAndTheTopLevelOverHitsOnce) {
    const LevelCase cases[] = {
        {Difficulty::Normal, 3, 50},
        {Difficulty::Hard, 4, 100},
        {Difficulty::Extreme, 5, 200},
        {Difficulty::Tutorial, 3, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.difficulty));
        StreakFormula streak(c.difficulty);
        EXPECT_EQ(streak.maxLevel, c.topLevel);
        std::vector<int> levelUps;
        int overHits = 0;
        // Twenty touches past the over-hit would expose a second over-hit or a late level-up.
        for (int touch = 1; touch <= c.overHitAt + 20; ++touch) {
            if (streak.IncStreak()) levelUps.push_back(touch);
            if (streak.HasJustOverHit()) {
                ++overHits;
                EXPECT_EQ(touch, c.overHitAt);
            }
        }
        // The difficulties share these thresholds and differ in how many they use. Level 1 needs
        // none, so Hard with top level 4 takes the first three: 10, 25 and 50.
        const std::vector<int> starts = {10, 25, 50, 100};
        EXPECT_EQ(levelUps, std::vector<int>(starts.begin(), starts.begin() + (c.topLevel - 1)));
        EXPECT_EQ(overHits, 1);
        EXPECT_EQ(streak.level, c.topLevel);
        // The count goes on after the over-hit: Normal ends at 70.
        EXPECT_EQ(streak.streak, c.overHitAt + 20);
    }
}

TEST_F(StreakPhaseTest, HardGreatDropsALevelThenStaysAtLevelOne) {
    StreakFormula streak(Difficulty::Hard);
    for (int i = 0; i < 12; ++i) streak.IncStreak();
    EXPECT_EQ(streak.level, 2);
    // LoseStreak() returns whether a level was lost. The streak of 12 falls to 0, where level 1
    // starts, not to a value just under 10.
    EXPECT_TRUE(streak.LoseStreak());
    EXPECT_EQ(streak.level, 1);
    EXPECT_EQ(streak.streak, 0);
    EXPECT_FALSE(streak.LoseStreak());
    EXPECT_EQ(streak.level, 1);
    EXPECT_EQ(streak.streak, 0);
}

TEST_F(StreakPhaseTest, LosingAtAnOverHitTopLevelKeepsTheLevel) {
    StreakFormula streak(Difficulty::Normal);
    for (int i = 0; i < 50; ++i) streak.IncStreak();
    ASSERT_TRUE(streak.isOverHit);
    // An over-hit absorbs the loss: the streak goes from 50 back to 25, the start of level 3, and
    // the level stays.
    EXPECT_FALSE(streak.LoseStreak());
    EXPECT_EQ(streak.level, 3);
    EXPECT_EQ(streak.streak, 25);
    EXPECT_FALSE(streak.isOverHit);
    // The top level has to be filled again before a further over-hit.
    for (int i = 0; i < 24; ++i) streak.IncStreak();
    // 25 plus 24 touches makes 49, one short of filling the level again.
    EXPECT_FALSE(streak.HasJustOverHit());
    streak.IncStreak();
    EXPECT_TRUE(streak.HasJustOverHit());
}

TEST_F(StreakPhaseTest, DifficultiesWithoutAStreakTableNeverRaiseOrIndexOutside) {
    // Values without a streak table, two of them outside the enum's usual range, one negative.
    for (Difficulty d : {Difficulty::None, static_cast<Difficulty>(-1), static_cast<Difficulty>(9)}) {
        StreakFormula streak(d);
        EXPECT_EQ(streak.maxLevel, 0);
        // Thirty touches pass both 10 and 25, where the other difficulties level up.
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(streak.IncStreak());
        // The level still starts at 1 although maxLevel is 0, so level can exceed maxLevel here.
        EXPECT_EQ(streak.level, 1);
        EXPECT_FALSE(streak.LoseStreak());
    }
    EXPECT_EQ(StreakFormula::GetMaxStreakBonus(static_cast<Difficulty>(5)), 0);
}

TEST_F(StreakPhaseTest, ProcessRateIsTheProgressWithinTheLevel) {
    StreakFormula streak(Difficulty::Normal);
    for (int i = 0; i < 5; ++i) streak.IncStreak();
    // Level 1 spans touches 0 to 10, so 5 touches are half of it.
    EXPECT_FLOAT_EQ(streak.GetOnProcessRate(), 0.5f);
    for (int i = 0; i < 8; ++i) streak.IncStreak();  // 13: 3 into level 2 (10..24)
    EXPECT_FLOAT_EQ(streak.GetOnProcessRate(), 3.0f / 15.0f);
}

// The first touch at which each phase is expected. A number above the 60 touches played, such as
// 1000, means the phase is not reached.
struct PhaseCase {
    Difficulty difficulty;
    int phase1At, phase2At, phase3At;
};

TEST_F(StreakPhaseTest, PhasesFollowTheStreakByDifficulty) {
    const PhaseCase cases[] = {
        {Difficulty::Normal, 5, 10, 25},
        {Difficulty::Hard, 10, 25, 50},
        {Difficulty::Extreme, 10, 25, 50},
        // A tutorial song streaks on the Normal scale (top level 3) but keeps the phase
        // steps of the other difficulties, so it never reaches Phase_3.
        {Difficulty::Tutorial, 10, 25, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.difficulty));
        // CurrentPhase is static and the previous row has left it at a later phase, so it goes
        // back to Begin before the first touch.
        PhaseTrigger::ResetToBegin();
        StreakFormula streak(c.difficulty);
        for (int touch = 1; touch <= 60; ++touch) {
            streak.IncStreak();
            // Tested from the highest phase down, since a late touch passes the lower limits too.
            // On Normal, touch 12 fails 25 and passes 10, giving Phase_2.
            Phase expected = touch >= c.phase3At   ? Phase::Phase_3
                             : touch >= c.phase2At ? Phase::Phase_2
                             : touch >= c.phase1At ? Phase::Phase_1
                                                   : Phase::Begin;
            ASSERT_EQ(PhaseTrigger::CurrentPhase, expected) << "touch " << touch;
            // The integer counterpart is one below the enum's value; code that compares the two
            // has to allow for that shift.
            ASSERT_EQ(GameStaticObj::_CurrentPhase, static_cast<int>(expected) - 1);
        }
    }
}

TEST_F(StreakPhaseTest, LosingALevelKeepsThePhaseUntilALaterTestHolds) {
    StreakFormula streak(Difficulty::Normal);
    for (int i = 0; i < 10; ++i) streak.IncStreak();
    ASSERT_EQ(PhaseTrigger::CurrentPhase, Phase::Phase_2);
    ASSERT_TRUE(streak.LoseStreak());
    // The phase is read before each touch, at streaks 0 to 3, and once more after the loop at 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PhaseTrigger::CurrentPhase, Phase::Phase_2);
        streak.IncStreak();
    }
    EXPECT_EQ(PhaseTrigger::CurrentPhase, Phase::Phase_2);
    streak.IncStreak();  // streak 5, rate 0.5 at level 1
    // The phase can also go back: 5 of 10 touches meets the Phase_1 test, which replaces the
    // Phase_2 kept since the loss.
    EXPECT_EQ(PhaseTrigger::CurrentPhase, Phase::Phase_1);
}

// Records the phases announced through the dispatcher.
class PhaseAnnouncementTest : public StreakPhaseTest {
protected:
    // The base set-up resets the engine, so it runs before the listener is added.
    void SetUp() override {
        StreakPhaseTest::SetUp();
        engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_PHASE, [this](const std::any& payload) {
            // PayloadAs gives null when the payload is not a Phase. That is recorded as None,
            // which no expected list contains, so a wrong payload type fails the test.
            const Phase* phase = engine::PayloadAs<Phase>(payload);
            announced.push_back(phase ? *phase : Phase::None);
        });
    }
    // The listener captures this fixture, so the engine is reset while the fixture still exists.
    void TearDown() override { engine::Engine::Get().Reset(); }
    std::vector<Phase> announced;
};

TEST_F(PhaseAnnouncementTest, EachChangeIsAnnouncedOnceAfterItsDelay) {
    auto& engine = engine::Engine::Get();
    StreakFormula streak(Difficulty::Normal);
    for (int i = 0; i < 5; ++i) streak.IncStreak();
    EXPECT_TRUE(announced.empty());
    // Together the two steps bracket the delay: nothing has arrived after 0.1 s, and the message
    // is there after 0.2 s.
    engine.StepFrame(0.1f);
    EXPECT_TRUE(announced.empty());
    engine.StepFrame(0.1f);
    EXPECT_EQ(announced, std::vector<Phase>{Phase::Phase_1});
    // Further touches in the same phase announce nothing.
    for (int i = 0; i < 4; ++i) streak.IncStreak();
    // The streak is now 9, one touch short of Phase_2 on Normal.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(announced, std::vector<Phase>{Phase::Phase_1});
}

TEST_F(PhaseAnnouncementTest, ASecondPlayStartsInBeginAndAnnouncesThePhasesAgain) {
    auto& engine = engine::Engine::Get();
    for (int play = 0; play < 2; ++play) {
        PhaseTrigger::ResetToBegin();
        StreakFormula streak(Difficulty::Hard);
        // All fifty touches fall between two frames, so the changes at 10, 25 and 50 are pending
        // together and must still arrive one by one in order.
        for (int i = 0; i < 50; ++i) streak.IncStreak();
        // Lets the pending messages arrive before the next play resets the phase.
        engine.StepSeconds(0.5f);
    }
    const std::vector<Phase> onePlay = {Phase::Phase_1, Phase::Phase_2, Phase::Phase_3};
    std::vector<Phase> twoPlays = onePlay;
    twoPlays.insert(twoPlays.end(), onePlay.begin(), onePlay.end());
    // Neither list holds Begin, so ResetToBegin() must not announce itself.
    EXPECT_EQ(announced, twoPlays);
}

}  // namespace

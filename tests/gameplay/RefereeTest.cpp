// The referee's judgements of every note kind, on note ids, depths, holding times and a play
// clock the test moves by hand (no scene objects).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"

namespace {

using Event = Referee::Event;
using Kind = Referee::EventKind;

// A referee over a fresh session on a clock the test sets, recording what it announces.
class RefereeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        auto song = std::make_shared<CfgSong>();
        song->ID = 7;
        song->Difficulty = Difficulty::Normal;
        session = std::make_shared<PlaySession>(song, false, false, false, false);
        referee = std::make_unique<Referee>(session, [this] { return now; });
        referee->Listen([this](const Event& e) { events.push_back(e); });
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    float now = 100.0f;
    std::shared_ptr<PlaySession> session;
    std::unique_ptr<Referee> referee;
    std::vector<Event> events;
};

TEST(RefereeGradeTest, TapWindowsAtEachBoundaryEarlyAndLate) {
    struct Case {
        float depth;
        TapResult expected;
    };
    const Case cases[] = {
        {0.0f, TapResult::PerfectPlus}, {0.35f, TapResult::PerfectPlus}, {-0.35f, TapResult::PerfectPlus},
        {0.36f, TapResult::Perfect},    {0.7f, TapResult::Perfect},      {-0.7f, TapResult::Perfect},
        {0.71f, TapResult::Great},      {1.5f, TapResult::Great},        {-1.5f, TapResult::Great},
        {1.51f, TapResult::Early},      {1.6f, TapResult::Early},        {6.0f, TapResult::Early},
        {-1.51f, TapResult::Late},      {-1.6f, TapResult::Late},        {-40.0f, TapResult::Late},
    };
    for (const Case& c : cases) EXPECT_EQ(Referee::Grade(c.depth), c.expected) << "depth " << c.depth;

    // A lane's front note is in reach up to the early line.
    EXPECT_TRUE(Referee::InReach(6.0f));
    EXPECT_FALSE(Referee::InReach(6.01f));
    EXPECT_TRUE(Referee::InReach(-3.0f));
}

TEST(RefereeGradeTest, TutorialTapsAndWaitingSwipes) {
    using Tap = Referee::TutorialTap;
    using Step = ActionPhaseTutorialStep;
    struct Case {
        Step step;
        int32_t noteId;
        TapResult grade;
        Tap expected;
    };
    const Case cases[] = {
        {Step::Not_Tutorial, 1, TapResult::Early, Tap::Taken},  // outside tutorials every tap counts
        {Step::Step1_Tap_FocusAtNote0, 1, TapResult::PerfectPlus, Tap::TakenAndTold},
        {Step::Step1_Tap_FocusAtNote0, 1, TapResult::Great, Tap::Refused},
        {Step::Step4_Tap_TapTilesOnPerfect_1, 9, TapResult::Perfect, Tap::TakenAndTold},
        {Step::Step7_Tap_TapTilesOnPerfect_2, 9, TapResult::Late, Tap::Refused},
        {Step::Step2_Tap_TapInPerfect, 9, TapResult::Perfect, Tap::Taken},
        {Step::Step2_Tap_TapInPerfect, 9, TapResult::Great, Tap::Refused},
        {Step::Step3_Tap_TapInSeconds_1, 2, TapResult::Great, Tap::Refused},  // the first notes want the window
        {Step::Step3_Tap_TapInSeconds_1, 2, TapResult::Perfect, Tap::Taken},
        {Step::Step3_Tap_TapInSeconds_1, 3, TapResult::Early, Tap::Taken},  // later ones do not
        {Step::None, 1, TapResult::Late, Tap::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Referee::JudgeTutorialTap(c.step, c.noteId, c.grade), c.expected)
            << engine::EnumName(c.step) << " note " << c.noteId << " " << engine::EnumName(c.grade);

    struct SwipeCase {
        bool shortSwipe, inDirection;
        float depth;
        bool taken;
    };
    const SwipeCase swipes[] = {
        {true, true, 0.1f, true},   {true, true, -0.7f, true},  {true, true, 0.71f, false},
        {true, false, 0.0f, false}, {false, true, 0.0f, false},
    };
    for (const SwipeCase& c : swipes)
        EXPECT_EQ(Referee::TakesWaitingSwipe(c.shortSwipe, c.inDirection, c.depth), c.taken)
            << c.shortSwipe << c.inDirection << " depth " << c.depth;
}

TEST_F(RefereeTest, TapsAreGradedAndANoteSetBackOnTheLineIsPerfectAtBest) {
    struct Case {
        int32_t noteId;
        float depth;
        TapResult forced;
        TapResult expected;
    };
    referee->SetBackOnLine(5);
    const Case cases[] = {
        {4, 0.0f, TapResult::None, TapResult::PerfectPlus},         // another note: its own grade
        {5, 0.1f, TapResult::PerfectPlus, TapResult::PerfectPlus},  // a forced grade stands
        {5, 0.1f, TapResult::None, TapResult::Perfect},             // the set-back note: capped, once
        {5, 0.1f, TapResult::None, TapResult::PerfectPlus},
        {6, 1.0f, TapResult::None, TapResult::Great},
        {6, -2.0f, TapResult::None, TapResult::Late},
    };
    for (const Case& c : cases) {
        events.clear();
        EXPECT_EQ(referee->JudgeTap(c.noteId, c.depth, c.forced), c.expected) << "note " << c.noteId;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Judged);
        EXPECT_EQ(events[0].noteId, c.noteId);
        EXPECT_EQ(events[0].grade, c.expected);
    }
    EXPECT_EQ(referee->SetBackNoteId(), 0);

    // The session's tutorial step decides whether a tap is taken at all.
    session->actionPhaseTutorialStep = ActionPhaseTutorialStep::Step2_Tap_TapInPerfect;
    EXPECT_EQ(referee->JudgeTapTaken(9, 1.0f), Referee::TutorialTap::Refused);
    EXPECT_EQ(referee->JudgeTapTaken(9, 0.2f), Referee::TutorialTap::Taken);
}

TEST(RefereeGradeTest, TravelOfAMovingNote) {
    using J = Referee::Journey;
    struct Case {
        float moving;
        bool autoPlay, tappable, missesOn;
        J expected;
    };
    // Perfect at 2.5 s, missing point at 3.0 s, end of the path at 3.5 s.
    const Case cases[] = {
        {2.4f, false, true, true, J::Moving},
        {2.5f, true, true, true, J::AutoTap},  // auto play taps on the line
        {2.4f, true, true, true, J::Moving},
        {3.1f, true, false, true, J::Missed},   // a touched swipe note waiting past the point
        {3.0f, false, true, true, J::Missed},   // the missing point itself
        {3.0f, false, true, false, J::Moving},  // missing switched off: it runs on
        {3.5f, false, true, false, J::PathEnded},
        {3.6f, false, true, true, J::Missed},  // a miss comes before the end of the path
    };
    for (const Case& c : cases) {
        Referee::Travel t;
        t.moving = c.moving, t.timeToPerfect = 2.5f, t.timeToMiss = 3.0f, t.timeToEnd = 3.5f;
        t.autoPlay = c.autoPlay, t.tappable = c.tappable, t.missesOn = c.missesOn;
        EXPECT_EQ(Referee::JudgeTravel(t), c.expected) << "moving " << c.moving;
    }
}

TEST_F(RefereeTest, ShieldsAbsorbMissesUntilTheyRunOut) {
    using M = Referee::Miss;
    struct Case {
        float at;  // play clock of the miss
        MissingReason reason;
        M miss;
        bool newShield;
        int shieldsLeft;
    };
    // Six shields, each starting a 5 s window in which misses are absorbed for free.
    std::vector<Case> cases;
    float t = 100.0f;
    for (int i = 0; i < PlaySession::SHIELD_COUNT; ++i) {
        cases.push_back({t, MissingReason::end_missed_note, M::Shielded, true, 5 - i});
        cases.push_back({t + 4.9f, MissingReason::no_swipe, M::Shielded, false, 5 - i});
        t += 5.0f;
    }
    cases.push_back({t + 0.1f, MissingReason::end_wrong_swipe, M::Missed, false, 0});  // none left
    for (const Case& c : cases) {
        now = c.at;
        events.clear();
        const Referee::MissVerdict v = referee->JudgeMiss(3, c.reason);
        EXPECT_EQ(v.miss, c.miss) << "at " << c.at;
        EXPECT_EQ(v.newShield, c.newShield) << "at " << c.at;
        EXPECT_EQ(session->numOfRemainShield, c.shieldsLeft) << "at " << c.at;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.miss == M::Missed ? Kind::Missed : Kind::ShieldUsed);
        EXPECT_EQ(events[0].newShield, c.newShield);
        EXPECT_EQ(events[0].reason, c.reason);
        EXPECT_EQ(events[0].noteId, 3);
    }
}

TEST_F(RefereeTest, WhichMissesAShieldCanTake) {
    using M = Referee::Miss;
    struct Case {
        MissingReason reason;
        ActionPhaseTutorialStep step;
        bool tapTutorial;
        int32_t noteId;
        M expected;
    };
    const Case cases[] = {
        {MissingReason::end_missed_note, ActionPhaseTutorialStep::Not_Tutorial, false, 8, M::Shielded},
        {MissingReason::end_missed_swipe, ActionPhaseTutorialStep::Not_Tutorial, false, 8, M::Shielded},
        {MissingReason::swipe_early, ActionPhaseTutorialStep::Not_Tutorial, false, 8, M::Shielded},
        // A wrong lane costs its shield at the tap: the miss itself is real.
        {MissingReason::end_wrong_lane, ActionPhaseTutorialStep::Not_Tutorial, false, 8, M::Missed},
        {MissingReason::end_miss_understand_note, ActionPhaseTutorialStep::Not_Tutorial, false, 8, M::Missed},
        // The tap tutorial has no shields; its first notes forgive a wrong lane.
        {MissingReason::end_missed_note, ActionPhaseTutorialStep::Step3_Tap_TapInSeconds_1, true, 8, M::Missed},
        {MissingReason::end_wrong_lane, ActionPhaseTutorialStep::Step3_Tap_TapInSeconds_1, true, 2, M::Ignored},
        {MissingReason::end_wrong_lane, ActionPhaseTutorialStep::Step3_Tap_TapInSeconds_1, true, 3, M::Missed},
    };
    for (const Case& c : cases) {
        session->numOfRemainShield = PlaySession::SHIELD_COUNT;
        session->lastActiveShield = -1.0e9f;
        session->actionPhaseTutorialStep = c.step;
        session->isActiveTapANoteTutorial = c.tapTutorial;
        events.clear();
        EXPECT_EQ(referee->JudgeMiss(c.noteId, c.reason).miss, c.expected)
            << engine::EnumName(c.reason) << " note " << c.noteId;
        // An ignored miss is no event at all.
        EXPECT_EQ(events.size(), c.expected == M::Ignored ? 0u : 1u);
    }
}

TEST_F(RefereeTest, WhatAShieldGrantsAndTheHoldSwipesGrade) {
    using G = Referee::ShieldGrant;
    struct Case {
        bool longSwipe, touchDownScored;
        G expected;
    };
    const Case cases[] = {
        {true, true, G::HoldSwipe},   // only its swipe was missed: never the touch-down twice
        {true, false, G::TouchDown},  // missed before its touch-down
        {false, true, G::TouchDown},
        {false, false, G::TouchDown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Referee::GrantOf(c.longSwipe, c.touchDownScored), c.expected) << c.longSwipe << c.touchDownScored;
    EXPECT_EQ(Referee::SHIELD_GRADE, TapResult::PerfectPlus);

    EXPECT_EQ(referee->JudgeHoldSwipe(40), TapResult::PerfectPlus);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Judged);
    EXPECT_EQ(events[0].noteId, 40);
    EXPECT_EQ(events[0].grade, TapResult::PerfectPlus);
}

TEST_F(RefereeTest, TapsOnTheWrongLane) {
    using Front = Referee::LaneFront;
    const Front none{};
    struct Case {
        const char* what;
        int tapped;
        std::array<Front, 3> fronts;
        int wrong;  // of the choice alone
    };
    const Case cases[] = {
        {"an empty play", 1, {none, none, none}, -1},
        {"the tapped lane's note is due first",
         1,
         {Front{true, 1, 10.2f, 0.2f}, Front{true, 2, 10.0f, 3.0f}, none},
         -1},
        {"another lane's note due first, on its window",
         1,
         {Front{true, 1, 10.0f, 0.2f}, Front{true, 2, 10.5f, 3.0f}, none},
         0},
        {"the tapped lane empty", 1, {none, none, Front{true, 3, 10.0f, -0.6f}}, 2},
        {"due first but not on the window", 1, {Front{true, 1, 10.0f, 1.0f}, none, none}, -1},
        {"the earliest of two other lanes", 0, {none, Front{true, 2, 10.1f, 0.1f}, Front{true, 3, 10.0f, 0.3f}}, 2},
        {"a note beyond the early line", 1, {Front{true, 1, 10.0f, 6.5f}, none, none}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Referee::WrongLaneOf(c.tapped, c.fronts), c.wrong) << c.what;

    // With shields: the first wrong tap spends one (and misses nothing), a tap in its window
    // is forgiven, and without shields the note is missed.
    const std::array<Front, 3> wrongTap{Front{true, 11, 10.0f, 0.0f}, none, none};
    events.clear();
    EXPECT_EQ(referee->JudgeWrongLane(1, wrongTap), -1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::ShieldUsed);
    EXPECT_EQ(events[0].reason, MissingReason::end_wrong_lane);
    EXPECT_EQ(events[0].noteId, 11);
    EXPECT_TRUE(events[0].newShield);
    EXPECT_EQ(session->numOfRemainShield, PlaySession::SHIELD_COUNT - 1);
    now += 1.0f;
    EXPECT_EQ(referee->JudgeWrongLane(1, wrongTap), -1);
    EXPECT_EQ(session->numOfRemainShield, PlaySession::SHIELD_COUNT - 1);
    session->numOfRemainShield = 0;
    now += 10.0f;
    EXPECT_EQ(referee->JudgeWrongLane(1, wrongTap), 0);
    // A tutorial spends no shield on it.
    session->numOfRemainShield = 3;
    session->isActiveSwipeANoteTutorial = true;
    EXPECT_EQ(referee->JudgeWrongLane(1, wrongTap), 0);
    EXPECT_EQ(session->numOfRemainShield, 3);
}

TEST_F(RefereeTest, HoldStartThenReleaseOrEnd) {
    using R = Referee::Release;
    struct Case {
        const char* what;
        bool holdEnded, inPlay, wantsSwipe, swiped;
        R expected;
    };
    const Case cases[] = {
        {"a plain hold let go of", false, true, false, false, R::Ended},
        {"its duration ran out after the release", true, true, false, false, R::Ignored},
        {"a recycled view", false, false, false, false, R::Ignored},
        {"a swipe end let go of unswiped", false, true, true, false, R::Missed},
        {"a swipe end swiped, then let go of", false, true, true, true, R::Ended},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Referee::JudgeRelease(c.holdEnded, c.inPlay, c.wantsSwipe, c.swiped), c.expected) << c.what;

    // A hold's duration runs out once more than it has been held; its score ticks at most
    // once per tick length and never beyond its count.
    struct HoldCase {
        float duration, held;
        bool runOut;
    };
    const HoldCase holds[] = {{1.0f, 0.5f, false}, {1.0f, 1.0f, false}, {1.0f, 1.001f, true}, {0.0f, 0.001f, true}};
    for (const HoldCase& c : holds) EXPECT_EQ(Referee::HoldRunOut(c.duration, c.held), c.runOut) << c.held;
    struct TickCase {
        int ticks, maxTicks;
        float sinceLastTick;
        bool due;
    };
    const TickCase ticks[] = {
        {0, 4, 0.26f, true}, {0, 4, 0.25f, false}, {3, 4, 0.3f, true}, {4, 4, 1.0f, false}, {0, 0, 9.0f, false}};
    for (const TickCase& c : ticks)
        EXPECT_EQ(Referee::HoldTickDue(c.ticks, c.maxTicks, c.sinceLastTick, 0.25f), c.due)
            << c.ticks << "/" << c.maxTicks << " after " << c.sinceLastTick;

    // Hold start then end are announced with the note's id, a swipe end's miss goes through
    // JudgeMiss instead.
    referee->StartHold(21);
    referee->EndHold(21);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::HoldStarted);
    EXPECT_EQ(events[1].kind, Kind::HoldEnded);
    EXPECT_EQ(events[1].noteId, 21);
}

TEST(RefereeGradeTest, SwipesOfShortAndHeldNotes) {
    using S = Referee::Swipe;
    EXPECT_EQ(Referee::JudgeTappedSwipe(true), S::Hit);
    EXPECT_EQ(Referee::JudgeTappedSwipe(false), S::WrongDirection);
    EXPECT_EQ(Referee::MissOf(Referee::JudgeTappedSwipe(false)), MissingReason::end_wrong_swipe);
    EXPECT_TRUE(Referee::AutoSwipesOnTap(true, true));
    EXPECT_FALSE(Referee::AutoSwipesOnTap(true, false));
    EXPECT_FALSE(Referee::AutoSwipesOnTap(false, true));

    // A held note's swipe, window and auto play follow SwipeEndJudge (its table tests hold
    // the boundaries): early, hit, wrong direction, window, auto swipe.
    EXPECT_EQ(Referee::JudgeHeldSwipe(0.4f, 0.5f, true), S::Early);
    EXPECT_EQ(Referee::JudgeHeldSwipe(0.6f, 0.5f, true), S::Hit);
    EXPECT_EQ(Referee::JudgeHeldSwipe(0.6f, 0.5f, false), S::WrongDirection);
    EXPECT_EQ(Referee::MissOf(S::Early), MissingReason::swipe_early);
    EXPECT_TRUE(Referee::SwipeWindowPassed(1.41f, Referee::SwipeWindowEnd(0.25f, 1.0f)));
    EXPECT_FALSE(Referee::SwipeWindowPassed(1.39f, Referee::SwipeWindowEnd(0.25f, 1.0f)));
    EXPECT_TRUE(Referee::AutoSwipeDue(true, true, 1.0f, 1.0f));
    EXPECT_GT(Referee::HoldEndMoment(0.0f), 0.0f);
}

TEST(RefereeGradeTest, LaneSwitches) {
    using Ends = Referee::SwipeEnds;
    struct Case {
        const char* what;
        NoteType type;
        Ends drawn;
        std::vector<float> path;  // (lane, start, end) triples, song seconds; perfect at 4 s
        float duration;
        bool endsInSwipe;
        float fastSwipeAfter;  // holding time from which the swipe is measured on the last lane
    };
    const Case cases[] = {
        {"one change, plain end",
         NoteType::Switch,
         Ends::SwitchSwipes,
         {0, 4.0f, 4.0f, 2, 4.5f, 4.5f},
         1.0f,
         false,
         0.5f},
        {"a switch-swipe drawn with its arrow",
         NoteType::SwitchSwipeLeft,
         Ends::SwitchSwipes,
         {2, 4.0f, 4.0f, 1, 4.5f, 4.5f},
         1.0f,
         true,
         0.5f},
        {"the same drawn without one",
         NoteType::SwitchSwipeLeft,
         Ends::None,
         {2, 4.0f, 4.0f, 1, 4.5f, 4.5f},
         1.0f,
         false,
         0.5f},
        // A last lane reached late: no later than half a head's travel (0.2 s) before the end.
        {"last lane at the very end",
         NoteType::SwitchSwipeTop,
         Ends::All,
         {1, 4.0f, 4.0f, 0, 4.95f, 5.0f},
         1.0f,
         true,
         0.8f},
        {"no change: from the start", NoteType::Switch, Ends::All, {1, 4.0f, 5.0f}, 1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        const LaneSwitchJudge::Rules rules = Referee::LaneSwitchRules(c.type, c.drawn, c.path, 4.0f, c.duration, 0.2f);
        EXPECT_EQ(rules.endsInSwipe, c.endsInSwipe) << c.what;
        EXPECT_EQ(Referee::LaneSwitchEndsInSwipe(c.type, c.drawn), c.endsInSwipe) << c.what;
        EXPECT_NEAR(rules.fastSwipeAfter, c.fastSwipeAfter, 1e-5f) << c.what;
        EXPECT_FALSE(Referee::FastSwipeAllowed(c.fastSwipeAfter - 0.01f, rules.fastSwipeAfter)) << c.what;
        EXPECT_TRUE(Referee::FastSwipeAllowed(c.fastSwipeAfter, rules.fastSwipeAfter)) << c.what;
    }
}

TEST_F(RefereeTest, AListenerTakenOffHearsNothingMore) {
    std::vector<Kind> heard;
    const size_t id = referee->Listen([&heard](const Event& e) { heard.push_back(e.kind); });
    referee->StartHold(1);
    referee->Unlisten(id);
    referee->StartHold(2);
    EXPECT_EQ(heard, std::vector<Kind>{Kind::HoldStarted});
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace

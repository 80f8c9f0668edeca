/*
 * Checks the two halves of scoring: how a whole chart fixes the value of one score unit, and how
 * single touches then turn into points, streak levels, counters and callbacks. ScoreFormulaV2
 * keeps the result of its last Initialize call in static state, and ScoreSystem scores with it, so
 * each test depends on the most recent Initialize. ChartBuilder supplies notes to both halves. The
 * table cases cover chart totals, while the fixture prepares a Hard session and feeds it touches
 * one by one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/play/rules/ScoreSystem.h"

namespace {

// The streak callbacks the in-game controller receives.
struct FakeManager {
    int levelUps = 0;
    int levelDowns = 0;
    int overHits = 0;
    void OnStreakLevelUp() { ++levelUps; }
    void OnStreakLevelDown() { ++levelDowns; }
    void OnBeginStreakOverHit() { ++overHits; }
};

// Builds charts in memory. The notes vector is the raw pointer list that Initialize takes, and
// owned keeps the same notes alive in the same order. Because each note has its own allocation,
// references returned by Add stay valid while the vectors grow.
class ChartBuilder {
public:
    ConfigNote& Add(NoteType type, float duration = 0.0f, bool skipped = false) {
        auto note = std::make_unique<ConfigNote>();
        // IDs start at 1 and follow the order of adding, since the size is read before the note is
        // stored.
        note->ID = static_cast<int32_t>(owned.size()) + 1;
        note->Type = type;
        note->Duration = duration;
        note->Skipped = skipped;
        // The raw pointer has to be taken before the move on the next line, which leaves note
        // null.
        notes.push_back(note.get());
        owned.push_back(std::move(note));
        return *owned.back();
    }
    void AddMany(int count, NoteType type) {
        for (int i = 0; i < count; ++i) Add(type);
    }
    std::vector<ConfigNote*> notes;
    std::vector<std::unique_ptr<ConfigNote>> owned;
};

struct InitCase {
    const char* name;
    Difficulty difficulty;
    float bpm;
    void (*build)(ChartBuilder&);
    float baseScore;
    float tickDuration;
};

// Each row gives a chart with the base score and tick length it must produce. A touch is worth 5
// units times its streak level, with ten touches at level 1, the next fifteen at level 2 and then
// level 3. So 35 touches make 50 + 150 + 150 = 350 units, and 40000 / 350 = 114.28571. At 120
// beats per minute a tick lasts 60 / 120 = 0.5 seconds.
const InitCase INIT_CASES[] = {
    {"35 short notes, 5 of them stage notes", Difficulty::Normal, 120.0f,
     [](ChartBuilder& c) {
         c.AddMany(30, NoteType::Tap);
         c.AddMany(5, NoteType::Stage);
         c.Add(NoteType::Tap, 0, true);  // skipped notes count nothing
         c.Add(NoteType::Hold, 30, true);
     },
     114.28571f, 0.5f},
    {"a long swipe is touched twice", Difficulty::Normal, 120.0f,
     [](ChartBuilder& c) {
         // 33 taps and a long swipe counted twice make 35 touches, the same 350 units as above.
         c.AddMany(33, NoteType::Tap);
         c.Add(NoteType::TopHold, 0.0f);
     },
     114.28571f, 0.5f},
    {"350 touch units and 50 hold ticks", Difficulty::Normal, 120.0f,
     [](ChartBuilder& c) {
         c.AddMany(34, NoteType::Mini);
         // The hold adds the 35th touch and floor(25.2 / 0.5) = 50 ticks of one unit each, so
         // 40000 / 400 = 100.
         c.Add(NoteType::Hold, 25.2f);  // 50 beats of 0.5 s
     },
     100.0f, 0.5f},
    {"a tutorial song on the Normal scale", Difficulty::Tutorial, 120.0f,
     [](ChartBuilder& c) { c.AddMany(35, NoteType::Tap); }, 114.28571f, 0.5f},
    {"100 units or fewer score nothing", Difficulty::Extreme, 100.0f,
     [](ChartBuilder& c) { c.AddMany(15, NoteType::Tap); },  // exactly 10 x 5 + 5 x 10
     0.0f, 1000.0f},
    {"no table row scores nothing", Difficulty::None, 120.0f, [](ChartBuilder& c) { c.AddMany(300, NoteType::Tap); },
     0.0f, 1000.0f},
    {"a broken tempo gives no ticks", Difficulty::Normal, 0.0f,
     [](ChartBuilder& c) {
         c.AddMany(34, NoteType::Tap);
         // With the fallback tick of 1000 seconds, a 60 second hold contains no whole tick and
         // counts only as the 35th touch.
         c.Add(NoteType::Hold, 60.0f);
     },
     114.28571f, 1000.0f},
    {"a negative duration takes no ticks away", Difficulty::Normal, 120.0f,
     [](ChartBuilder& c) {
         c.AddMany(34, NoteType::Tap);
         // Counted as it stands, this duration would take 60 ticks off the 350 units and raise the
         // base score to about 137.9.
         c.Add(NoteType::Switch, -30.0f);
     },
     114.28571f, 0.5f},
};

// The rows share the static formula state, so a zero row that follows a scoring row also shows
// that Initialize replaces the earlier values.
TEST(ScoreFormulaInitializeTest, BaseScoreOfCharts) {
    for (const auto& c : INIT_CASES) {
        SCOPED_TRACE(c.name);
        ChartBuilder chart;
        c.build(chart);
        ScoreFormulaV2::Initialize(chart.notes, c.bpm, c.difficulty);
        EXPECT_EQ(ScoreFormulaV2::baseScore(), c.baseScore);
        EXPECT_EQ(ScoreFormulaV2::TickDuration, c.tickDuration);
        EXPECT_EQ(ScoreFormulaV2::difficulty(), c.difficulty);
    }
}

// The same 60 touches give different unit counts. Hard allows level 4, so the last ten earn 20
// units each, 775 in total. Normal stops at level 3, so the last 35 earn 15 each, 725 in total.
TEST(ScoreFormulaInitializeTest, TopLevelCapsByDifficulty) {
    ChartBuilder chart;
    chart.AddMany(60, NoteType::Tap);
    ScoreFormulaV2::Initialize(chart.notes, 120.0f, Difficulty::Hard);
    EXPECT_EQ(ScoreFormulaV2::baseScore(), ScoreFormulaV2::BaseScoreForUnits(67500, 50 + 150 + 375 + 200));
    ScoreFormulaV2::Initialize(chart.notes, 120.0f, Difficulty::Normal);
    EXPECT_EQ(ScoreFormulaV2::baseScore(), ScoreFormulaV2::BaseScoreForUnits(40000, 50 + 150 + 525));
}

class ScoreSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        auto song = std::make_shared<CfgSong>();
        song->ID = 1;
        song->Difficulty = Difficulty::Hard;
        session = std::make_unique<PlaySession>(song, false, false, false, false);
        // 350 touch units and 50 ticks: a base score of 100 on the Normal scale, 168.75 on Hard.
        ChartBuilder chart;
        chart.AddMany(34, NoteType::Mini);
        chart.Add(NoteType::Hold, 25.2f);
        // The order matters: the Hard call comes last because its base score stays in force for
        // the touches, matching the Hard session. With the calls swapped, touches would be scored
        // at 100 instead of 168.75.
        ScoreFormulaV2::Initialize(chart.notes, 120.0f, Difficulty::Normal);
        normalBase = ScoreFormulaV2::baseScore();
        ScoreFormulaV2::Initialize(chart.notes, 120.0f, Difficulty::Hard);
        base = ScoreFormulaV2::baseScore();
    }

    // Scores a new note on each call, so notes.owned.back() is the note just touched, while
    // session, streak and callback counts carry over. With force left at None, the depth decides
    // the result.
    TapResult Tap(NoteType type, float depth, TapResult force = TapResult::None) {
        ConfigNote& note = notes.Add(type);
        return ScoreSystem::CalculateTapScore(note, depth, viewResult, *session, manager, force);
    }

    std::unique_ptr<PlaySession> session;
    FakeManager manager;
    ChartBuilder notes;
    TapResult viewResult = TapResult::None;
    float base = 0.0f;
    float normalBase = 0.0f;
};

TEST_F(ScoreSystemTest, GreatScoresTwiceButLowersTheStreakPerfectScoresFourTimesAndRaisesIt) {
    EXPECT_EQ(normalBase, 100.0f);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(Tap(NoteType::Tap, 0.5f), TapResult::Perfect);
    EXPECT_EQ(session->perfect, 12);
    EXPECT_EQ(manager.levelUps, 1);
    // The tenth touch filled level 1, which accounts for the single level-up; the last two touches
    // count double.
    ASSERT_EQ(session->streakFormula.level, 2);
    // Ten at level 1, two at level 2.
    EXPECT_FLOAT_EQ(session->score, 10 * base * 4 + 2 * base * 4 * 2);

    const float before = session->score;
    EXPECT_EQ(Tap(NoteType::Tap, -1.0f), TapResult::Great);
    // The touch is paid at level 2, the level in force when it lands, and only then does the
    // streak drop to level 1: 168.75 x 2 x 2 = 675.
    EXPECT_FLOAT_EQ(session->score - before, base * 2 * 2);
    EXPECT_FLOAT_EQ(notes.owned.back()->Scored, base * 2 * 2);
    EXPECT_EQ(session->great, 1);
    EXPECT_EQ(session->streakFormula.level, 1);
    EXPECT_EQ(manager.levelDowns, 1);
    EXPECT_EQ(viewResult, TapResult::Great);
    EXPECT_EQ(session->lastNote, notes.owned.back()->ID);
    // A further Great at level 1: no callback.
    Tap(NoteType::Tap, 1.2f);
    EXPECT_EQ(manager.levelDowns, 1);
}

TEST_F(ScoreSystemTest, TheEleventhFlawlessTouchIsTheFirstAtLevelTwo) {
    std::vector<float> points;
    for (int i = 0; i < 11; ++i) {
        Tap(NoteType::Tap, 0.0f);
        points.push_back(notes.owned.back()->Scored);
    }
    // Index 9 is the tenth touch. It completes level 1 but is still paid at that level, 843.75
    // points against 1687.5 for the eleventh.
    EXPECT_FLOAT_EQ(points[9], base * 5);
    EXPECT_FLOAT_EQ(points[10], base * 5 * 2);
}

TEST_F(ScoreSystemTest, StageNoteTouchedEarlyStillEarnsTheFullStageBonus) {
    EXPECT_EQ(Tap(NoteType::Stage, 3.0f), TapResult::Early);
    // An early touch earns one unit, and the Hard stage bonus is added whole, unaffected by the
    // result: 168.75 + 1500 = 1668.75.
    EXPECT_FLOAT_EQ(session->score, base * 1 * 1 + 1500.0f);
    EXPECT_EQ(Tap(NoteType::StageHold, -3.0f), TapResult::Late);
    EXPECT_FLOAT_EQ(session->score, 2 * (base + 1500.0f));
}

TEST_F(ScoreSystemTest, ForcedResultIgnoresThePositionAndMissScoresNothing) {
    // A depth of 40 lies far beyond the 3.0 that already counts as Early, so only the forced
    // result can give PerfectPlus.
    EXPECT_EQ(Tap(NoteType::Tap, 40.0f, TapResult::PerfectPlus), TapResult::PerfectPlus);
    EXPECT_EQ(session->perfectPlus, 1);
    EXPECT_FLOAT_EQ(session->score, base * 5);
    EXPECT_EQ(Tap(NoteType::Tap, 0.0f, TapResult::Miss), TapResult::Miss);
    EXPECT_EQ(viewResult, TapResult::Miss);
    EXPECT_EQ(session->lastNote, notes.owned.back()->ID);
    EXPECT_EQ(notes.owned.back()->Scored, 0.0f);
    EXPECT_FLOAT_EQ(session->score, base * 5);
    // The forced miss leaves the streak as the first touch set it, although it still updates
    // viewResult and lastNote.
    EXPECT_EQ(session->streakFormula.streak, 1);
}

TEST_F(ScoreSystemTest, OverHitCallbackRunsOnceWhenTheTopLevelFills) {
    for (int i = 0; i < 120; ++i) Tap(NoteType::Tap, 0.1f);  // Hard: top level 4 fills at 100
    // Levels 2, 3 and 4 are reached after 10, 25 and 50 touches. The 20 touches after the
    // hundredth must not repeat the over-hit callback.
    EXPECT_EQ(manager.levelUps, 3);
    EXPECT_EQ(manager.overHits, 1);
    // Even at four units a touch, the 120 touches would sum to 1580 x 168.75 = 266625, far above
    // the Hard maximum of 75000, so the session has to cap the score.
    EXPECT_LE(session->score, static_cast<float>(session->maxScore));
}

// The end swipe is the second touch of a long swipe. It pays 5 units at the current level, but the
// stage bonus and result counters belong to the touch-down, so a stage note scored through both
// calls gets them once.
TEST_F(ScoreSystemTest, HoldSwipeEndScoresWithoutStageBonusOrCountersAndRaisesTheStreak) {
    ConfigNote& note = notes.Add(NoteType::StageHold);
    ScoreSystem::CalculateHoldSwipeScore(note, 0.0f, *session, manager, TapResult::PerfectPlus);
    EXPECT_FLOAT_EQ(session->score, base * 5);
    EXPECT_EQ(session->perfectPlus, 0);
    EXPECT_EQ(session->streakFormula.streak, 1);
}

}  // namespace

/*
 * Feeds single chart rows, built in memory, through the conversion from BinNote to ConfigNote and
 * checks the note that comes out. The row's lane codes and durations first settle type, lane and
 * length; a switch path, when it can be read, then replaces the type and moves the end lane. Later
 * tests skip the row and set fields on a default note, which exercises the path queries, kind
 * tests, conversions and Clone on their own. The tests share engine-wide state such as RunFlag and
 * the log, so the fixture resets the engine after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RunFlag.h"
#include "content/BinNote.h"
#include "content/ConfigNote.h"
#include "content/CsvConfigNotesMapping.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Builds one chart row with a fixed ID of 5 and a time of 10 seconds, the value the tests expect
// back as PerfectTime. Left-out durations are 0 and a left-out path is empty, so Row("O", "", "")
// describes a plain tap.
ConfigNoteRecord Row(std::string l1, std::string l2, std::string l3, float d1 = 0, float d2 = 0, float d3 = 0,
                     std::vector<float> path = {}) {
    BinNote b;
    b.ID = 5;
    b.AppearTime = 10.0f;
    b.Lane1 = std::move(l1);
    b.Lane2 = std::move(l2);
    b.Lane3 = std::move(l3);
    b.Duration1 = d1;
    b.Duration2 = d2;
    b.Duration3 = d3;
    b.Switch = std::move(path);
    return ConfigNoteRecord(std::move(b));
}

class ConfigNoteTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::Get().Reset(); }
};

// A code has to match as a whole and in one case throughout: "LT" and "lt" are both LeftTop, while
// the mixed "Lt", the padded " O" and the doubled "OO" all give None.
TEST_F(ConfigNoteTest, LaneCodesAreExactUpperOrLowerCase) {
    struct Case {
        const char* code;
        NoteType type;
    };
    const Case cases[] = {{"O", NoteType::Tap},          {"o", NoteType::Tap},       {"M", NoteType::Mini},
                          {"T", NoteType::Top},          {"b", NoteType::Bottom},    {"L", NoteType::Left},
                          {"r", NoteType::Right},        {"S", NoteType::Stage},     {"LT", NoteType::LeftTop},
                          {"lt", NoteType::LeftTop},     {"RT", NoteType::RightTop}, {"lb", NoteType::LeftBottom},
                          {"RB", NoteType::RightBottom}, {"Lt", NoteType::None},     {" O", NoteType::None},
                          {"", NoteType::None},          {"X", NoteType::None},      {"OO", NoteType::None}};
    for (const Case& c : cases) EXPECT_EQ(CsvConfigNotesMapping::ParseLane(c.code), c.type) << c.code;
}

// Lane and duration are picked independently, each from the last usable column. In the first case
// lane 3 wins with "T" while the only length, 1.5, stands in column 2, and together they make a
// TopHold on lane index 2.
TEST_F(ConfigNoteTest, RowToNoteTakesLastLaneAndLastPositiveDuration) {
    struct Case {
        ConfigNoteRecord row;
        NoteType type;
        int32_t lane;
        float duration;
    };
    // The third case shows that a negative duration is passed over, so the 2 in the first column
    // stands. Mini and LeftTop keep their type even with a length, and a row whose codes are all
    // unreadable falls back to None on lane 0.
    const Case cases[] = {
        {Row("O", "", "T", 0, 1.5f, 0), NoteType::TopHold, 2, 1.5f},
        {Row("O", "", "", 2, 0, 0.5f), NoteType::Hold, 0, 0.5f},
        {Row("O", "", "", 2, 0, -1), NoteType::Hold, 0, 2.0f},
        {Row("", "M", "", 1), NoteType::Mini, 1, 1.0f},
        {Row("", "LT", "", 1), NoteType::LeftTop, 1, 1.0f},
        {Row("", "", "S", 0, 0, 3), NoteType::StageHold, 2, 3.0f},
        {Row("S", "", ""), NoteType::Stage, 0, 0.0f},
        {Row("x", "Lt", ""), NoteType::None, 0, 0.0f},
    };
    for (const Case& c : cases) {
        ConfigNote n(c.row);
        EXPECT_EQ(n.Type, c.type);
        EXPECT_EQ(n.Lane, c.lane);
        EXPECT_EQ(n.EndLane, c.lane);
        EXPECT_FLOAT_EQ(n.Duration, c.duration);
        EXPECT_FLOAT_EQ(n.OriginalDuration, c.duration);
        EXPECT_FLOAT_EQ(n.PerfectTime, 10.0f);
        EXPECT_EQ(n.Twin, nullptr);
    }
}

TEST_F(ConfigNoteTest, SwitchPathMakesSwitchNoteAndSwitchSwipeWithFlag) {
    // A path is a run of triples, here (0, 1, 1.5) and (2, 1.5, 2.25). Two triples make one change
    // of lane, the last triple's first value gives end lane 2, and the first triple spans 1.5 - 1
    // = 0.5.
    const std::vector<float> path = {0, 1, 1.5f, 2, 1.5f, 2.25f};
    ConfigNote plain(Row("T", "", "", 1.25f, 0, 0, path));
    EXPECT_EQ(plain.Type, NoteType::Switch);
    EXPECT_EQ(plain.EndLane, 2);
    EXPECT_EQ(plain.NumOfSwitchCount(), 1);
    EXPECT_FLOAT_EQ(plain.GetFirstRootOfSwitchDuration(), 0.5f);
    EXPECT_TRUE(plain.HasSub());
    EXPECT_TRUE(plain.IsSwitch());
    EXPECT_FALSE(plain.IsSwitchSwipe());

    // The flag is read while a note is being built, so the same row now gives another type. It
    // stays on until the end of the test, where the fixture's reset is the only clean-up.
    RunFlag::ENABLE_SWITCH_SWIPE = true;
    EXPECT_EQ(ConfigNote(Row("T", "", "", 1.25f, 0, 0, path)).Type, NoteType::SwitchSwipeTop);
    EXPECT_EQ(ConfigNote(Row("", "R", "", 1.25f, 0, 0, path)).Type, NoteType::SwitchSwipeRight);
    // Only held top, bottom, left and right codes become switch swipes.
    EXPECT_EQ(ConfigNote(Row("T", "", "", 0, 0, 0, path)).Type, NoteType::Switch);
    EXPECT_EQ(ConfigNote(Row("O", "", "", 1, 0, 0, path)).Type, NoteType::Switch);
}

TEST_F(ConfigNoteTest, SwitchPathQueries) {
    // Writing Switch directly passes by the row conversion, which shows that these queries work
    // from the path as it is at the time of the call.
    ConfigNote n;
    n.Switch = {0, 1, 1, 2, 1.5f, 1.5f};
    // Both triples here start and end at the same time, (0, 1, 1) and (2, 1.5, 1.5), and there is
    // one change only, so there is no sub part. A third triple is enough to give one, even with no
    // length.
    EXPECT_FALSE(n.HasSub());
    n.Switch = {0, 1, 1, 2, 1.5f, 1.5f, 1, 2, 2};
    EXPECT_TRUE(n.HasSub());
    EXPECT_EQ(n.NumOfSwitchCount(), 2);
    n.Switch.clear();
    EXPECT_FALSE(n.HasSub());
    EXPECT_EQ(n.NumOfSwitchCount(), 0);
    EXPECT_FLOAT_EQ(n.GetFirstRootOfSwitchDuration(), 0.0f);
    // Lanes are stored as floats and cut down to whole numbers, so 1.9 ends on lane 1, not 2.
    EXPECT_EQ(ConfigNote(Row("O", "", "", 0, 0, 0, {0, 1, 1, 1.9f, 1, 2})).EndLane, 1);
    ConfigNote empty(Row("", "T", ""));
    EXPECT_EQ(empty.Type, NoteType::Top);
    EXPECT_EQ(empty.EndLane, 1);
}

// Paths the rules cannot read are dropped, leaving the note its row's lane code.
TEST_F(ConfigNoteTest, MalformedSwitchPathIsDroppedWithWarning) {
    // The rules broken here: at least two triples, a length divisible by three, and lanes within
    // range. {0, 1, 2} is one lone triple, the paths of five and seven values leave a remainder,
    // and the last two name lanes 5 and -1.
    const std::vector<std::vector<float>> bad = {
        {1}, {1, 2}, {0, 1, 2}, {0, 1, 2, 1, 2}, {0, 1, 2, 1, 2, 3, 2}, {0, 1, 2, 5, 2, 3}, {0, 1, 2, -1, 2, 3},
    };
    for (const auto& path : bad) {
        // A new capture for each path makes every path log its own warning; one shared capture
        // would be satisfied by the first.
        engine::LogCapture log;
        ConfigNote n(Row("", "B", "", 0, 0, 0, path));
        EXPECT_EQ(n.Type, NoteType::Bottom) << path.size();
        EXPECT_TRUE(n.Switch.empty());
        EXPECT_EQ(n.EndLane, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lane-switch path")) << path.size();
    }
}

TEST_F(ConfigNoteTest, KindTestsCoverTheirRanges) {
    // Runs a kind test over the type numbers 0 to 22 and returns those it accepts. The expected
    // lists therefore pin the numeric values of NoteType as well: renumbering the enum breaks
    // them, and a type added after 22 is not covered until the limit is raised.
    auto types = [](auto pred) {
        std::vector<int> out;
        for (int t = 0; t <= 22; ++t) {
            ConfigNote n;
            n.Type = static_cast<NoteType>(t);
            if (pred(n)) out.push_back(t);
        }
        return out;
    };
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsLong(); }),
              (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsSwipe(); }),
              (std::vector<int>{3, 4, 5, 6, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsShortSwipe(); }),
              (std::vector<int>{3, 4, 5, 6, 19, 20, 21, 22}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsLongSwipe(); }),
              (std::vector<int>{10, 11, 12, 13, 15, 16, 17, 18}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsDiagonalSwipe(); }), (std::vector<int>{19, 20, 21, 22}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsSimpleTap(); }), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsStage(); }), (std::vector<int>{7, 9}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsSwitch(); }), (std::vector<int>{14, 15, 16, 17, 18}));
    EXPECT_EQ(types([](const ConfigNote& n) { return n.IsSwitchSwipe(); }), (std::vector<int>{15, 16, 17, 18}));
}

TEST_F(ConfigNoteTest, Conversions) {
    EXPECT_EQ(ConfigNote::ConvertToLongNote(NoteType::Tap), NoteType::Hold);
    // Mini and LeftTop have no long form and come back unchanged, in contrast to Tap and Stage.
    EXPECT_EQ(ConfigNote::ConvertToLongNote(NoteType::Mini), NoteType::Mini);
    EXPECT_EQ(ConfigNote::ConvertToLongNote(NoteType::Stage), NoteType::StageHold);
    EXPECT_EQ(ConfigNote::ConvertToLongNote(NoteType::LeftTop), NoteType::LeftTop);
    ConfigNote n;
    for (auto [from, to] : {std::pair{NoteType::Hold, NoteType::Tap},
                            {NoteType::StageHold, NoteType::Stage},
                            {NoteType::RightHold, NoteType::Right}}) {
        n.Type = from;
        EXPECT_TRUE(n.ConvertFromLong2Standard());
        EXPECT_EQ(n.Type, to);
    }
    n.Type = NoteType::Switch;
    // A type without a standard form is reported by a false result and left as it was, whereas
    // ConvertToMini below changes even a Switch.
    EXPECT_FALSE(n.ConvertFromLong2Standard());
    EXPECT_EQ(n.Type, NoteType::Switch);
    n.ConvertToMini();
    EXPECT_EQ(n.Type, NoteType::Mini);
}

TEST_F(ConfigNoteTest, CloneCopiesPlayFieldsButNotTwinOrStage) {
    ConfigNote twin;
    ConfigNote n(Row("", "T", "", 0, 1.25f, 0, {1, 1, 1.5f, 2, 1.5f, 2}));
    // Every field set here gets a value other than its default, so a field that Clone carries over
    // can be told from one it leaves at its default.
    n.Twin = &twin;
    n.Stage = 3;
    n.Scored = 12.5f;
    n.TappedResult = TapResult::Great;
    n.Skipped = true;
    ConfigNote c = n.Clone();
    EXPECT_EQ(c.Twin, nullptr);
    EXPECT_EQ(c.Stage, 0);
    EXPECT_EQ(c.ID, n.ID);
    EXPECT_EQ(c.Type, n.Type);
    EXPECT_EQ(c.EndLane, 2);
    EXPECT_FLOAT_EQ(c.Scored, 12.5f);
    EXPECT_EQ(c.TappedResult, TapResult::Great);
    EXPECT_TRUE(c.Skipped);
    // The copy owns its path: writing to it must leave the source note's second value at 1.
    c.Switch[1] = 99;
    EXPECT_FLOAT_EQ(n.Switch[1], 1.0f);
}

}  // namespace

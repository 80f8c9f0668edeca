/*
 * Tests how ConfigNotes turns a chart into the list a play runs through: notes sorted by time,
 * close duplicates removed, twins linked, stages numbered, times and lengths adjusted by the
 * balance and, when CHOP_NOTES is set, overlaps on a lane resolved. This happens in the
 * constructor, so the flag and the cipher have to be set before a model is built. Unusable input
 * gives an invalid, empty model or a dropped note, with a log line. The last test fills a model
 * from the text chart instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/GameStaticObj.h"
#include "common/RunFlag.h"
#include "content/ConfigNotes.h"
#include "content/CsvConfigNotesMapping.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestUtil.h"

using namespace contenttest;

namespace {

class ChartLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestCipher(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

std::vector<int32_t> Stages(const ConfigNotes& m) {
    std::vector<int32_t> out;
    for (const ConfigNote& n : m.Records) out.push_back(n.Stage);
    return out;
}

TEST_F(ChartLoaderTest, OrdersStablyByTime) {
    auto m = Model("3,,5,0,0,0,O,,,\n1,,1,0,0,0,,O,,\n4,,5,0,0,0,,,O,\n2,,2,0,0,0,O,,,\n");
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(Ids(*m), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ChartLoaderTest, NeighbourDuplicatesOnOneLaneAreRemovedWithWarning) {
    engine::LogCapture log;
    auto m = Model("1,,10.0000,0,0,0,O,,,\n2,,10.0005,0,0,0,M,,,\n3,,20,0,0,0,O,,,\n4,,20.002,0,0,0,O,,,\n");
    EXPECT_EQ(Ids(*m), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Remove duplicate note: 2, Mini"));
    EXPECT_EQ(log.Count(), 1u);
    // A run of close neighbours keeps only its first note.
    auto run = Model("1,,5.0000,0,0,0,O,,,\n2,,5.0008,0,0,0,O,,,\n3,,5.0016,0,0,0,O,,,\n");
    EXPECT_EQ(Ids(*run), (std::vector<int32_t>{1}));
}

TEST_F(ChartLoaderTest, TwinsPairSameTimeNotesOnOtherLanes) {
    // Lane 0, lane 1, lane 0 at one time: no duplicate; 1-2 then 2-3 become twins.
    auto m = Model("1,,5,0,0,0,O,,,\n2,,5,0,0,0,,O,,\n3,,5,0,0,0,O,,,\n4,,6,0,0,0,O,,,\n");
    ASSERT_EQ(Ids(*m), (std::vector<int32_t>{1, 2, 3, 4}));
    const auto& r = m->Records;
    // Pairs are linked in order and a later pair overwrites an earlier one: note 2 first gets note
    // 1, then note 3. Note 1 still points to note 2, so a twin link need not be mutual.
    EXPECT_EQ(r[0].Twin, &r[1]);
    EXPECT_EQ(r[1].Twin, &r[2]);
    EXPECT_EQ(r[2].Twin, &r[1]);
    EXPECT_EQ(r[3].Twin, nullptr);
}

TEST_F(ChartLoaderTest, StagesFromStageNotes) {
    // A stage note belongs to the stage it closes: those at 30, 60 and 90 s end stages 0, 1 and 2.
    // Note 7 comes after the last of them and falls back to 0.
    auto m = Model(
        "1,,10,0,0,0,O,,,\n2,,30,0,0,0,S,,,\n3,,45,0,0,0,O,,,\n4,,60,0,0,0,S,,,\n5,,75,0,0,0,O,,,\n"
        "6,,90,0,0,0,S,,,\n7,,100,0,0,0,O,,,\n");
    EXPECT_EQ(Stages(*m), (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 0}));
}

TEST_F(ChartLoaderTest, SixthStageNoteClosesNoStage) {
    std::string rows;
    // Stage notes stand at 10 to 70 s and the tap at 65 s. The first five close stages 0 to 4; the
    // sixth, the tap and the seventh get 0.
    for (int i = 1; i <= 7; ++i) rows += std::to_string(i) + ",," + std::to_string(i * 10) + ",0,0,0,S,,,\n";
    rows += "8,,65,0,0,0,O,,,\n";
    engine::LogCapture log;
    auto m = Model(rows);
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->Records.size(), 8u);
    EXPECT_EQ(Stages(*m), (std::vector<int32_t>{0, 1, 2, 3, 4, 0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "more than 5 stage notes"));
}

TEST_F(ChartLoaderTest, BalanceShiftsTimesAndTrimsHoldsByStageRate) {
    // The shift is 0.25 s. A hold loses 0.706695 / (speed * rate): at 4 * 1 that is 0.17667 s,
    // leaving 0.82333, and after the stage note at 4 * 1.2 it is 0.14723 s, leaving 0.85277.
    auto m = Model("1,,1,1,0,0,O,,,\n2,,5,0,0,0,S,,,\n3,,6,1,0,0,O,,,\n4,,8,0,0,0,O,,,1;8;9;2;9;10\n", 4.0f,
                   {1, 1.2f, 1.4f, 1.6f, 1.8f}, 0.25f);
    const auto& r = m->Records;
    EXPECT_FLOAT_EQ(r[0].AppearTime, 1.25f);
    EXPECT_FLOAT_EQ(r[0].PerfectTime, 1.25f);
    EXPECT_NEAR(r[0].Duration, 1.0f - 0.706695f / 4.0f, 1e-6);
    EXPECT_FLOAT_EQ(r[0].OriginalDuration, 1.0f);
    EXPECT_NEAR(r[2].Duration, 1.0f - 0.706695f / 4.8f, 1e-6);
    // Switch notes move with the shift but keep their length.
    EXPECT_EQ(r[3].Type, NoteType::Switch);
    // The path is read in threes; the first number of each group is no time and stays, the other
    // two move by 0.25.
    EXPECT_EQ(r[3].Switch, (std::vector<float>{1, 8.25f, 9.25f, 2, 9.25f, 10.25f}));
    EXPECT_FLOAT_EQ(r[3].Duration, 0.0f);
}

TEST_F(ChartLoaderTest, BalanceOfHundredOrMoreOnlyTrimsAndZeroDoesNothing) {
    auto big = Model("1,,2,1,0,0,O,,,\n", 4.0f, {1, 1, 1, 1, 1}, 150.0f);
    EXPECT_FLOAT_EQ(big->Records[0].AppearTime, 2.0f);
    EXPECT_NEAR(big->Records[0].Duration, 1.0f - 0.706695f / 4.0f, 1e-6);
    auto none = Model("1,,2,1,0,0,O,,,\n", 4.0f, {1, 1, 1, 1, 1}, 0.0f);
    EXPECT_FLOAT_EQ(none->Records[0].AppearTime, 2.0f);
    EXPECT_FLOAT_EQ(none->Records[0].Duration, 1.0f);
}

// A song row without speed columns gives rates of 0; a speed of 0 has no travel distance.
TEST_F(ChartLoaderTest, UnusableSpeedsNeverDivideByZero) {
    engine::LogCapture log;
    auto zeroRates = Model("1,,2,1,0,0,O,,,\n", 4.0f, {0, 0, 0, 0, 0}, 0.25f);
    // A rate of 0 counts as 1 for the trim, so the hold loses what it would at plain speed 4.
    EXPECT_NEAR(zeroRates->Records[0].Duration, 1.0f - 0.706695f / 4.0f, 1e-6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "speed rates"));
    auto shortRates = Model("1,,2,1,0,0,O,,,\n", 4.0f, {2}, 0.25f);
    EXPECT_TRUE(std::isfinite(shortRates->Records[0].Duration));
    RunFlag::CHOP_NOTES = true;
    // At speed 0 the hold is not trimmed and the overlap pass removes nothing, though the notes
    // are 0.1 s apart on one lane. The shift needs no speed and still applies.
    auto zeroSpeed = Model("1,,2,1,0,0,O,,,\n2,,2.1,0,0,0,O,,,\n", 0.0f, {1, 1, 1, 1, 1}, 0.25f);
    EXPECT_FLOAT_EQ(zeroSpeed->Records[0].AppearTime, 2.25f);
    EXPECT_FLOAT_EQ(zeroSpeed->Records[0].Duration, 1.0f);
    EXPECT_EQ(zeroSpeed->Records.size(), 2u);
}

TEST_F(ChartLoaderTest, DamagedBytesGiveAnEmptyInvalidModel) {
    auto good = Chart("1,,1,0,0,0,O,,,\n");
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() - 1] ^= 0x5A;
    const std::vector<float> rates = {1, 1, 1, 1, 1};
    for (const auto& bytes : {cut, flipped, std::vector<uint8_t>{}}) {
        engine::LogCapture log;
        ConfigNotes m(bytes, 4.0f, rates, 0.0f);
        EXPECT_FALSE(m.IsValid());
        EXPECT_TRUE(m.Records.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chart could not be read"));
    }
}

TEST_F(ChartLoaderTest, NotesWithoutUsableTimeAreDroppedAndBadPathsRepaired) {
    // Non-finite times cannot come from a chart CSV, but a packed chart may carry them.
    BinSong song;
    song.Records.emplace();
    const float times[] = {std::nanf(""), INFINITY, 1.0f};
    for (int i = 0; i < 3; ++i) {
        BinNote n;
        n.ID = i + 1;
        n.AppearTime = times[i];
        n.Lane1 = "O";
        // Two numbers do not make up a group of three, so the path is dropped and the type comes
        // from the lane code.
        if (i == 2) n.Switch = std::vector<float>{1, 2};
        song.Records->push_back(n);
    }
    const auto bytes = DataHelper::EncryptBytesToBytes_Aes(DataHelper::Pack(song), Bytes(KEY), Bytes(IV));
    engine::LogCapture log;
    const std::vector<float> rates = {1, 1, 1, 1, 1};
    ConfigNotes m(bytes, 4.0f, rates, 0.0f);
    ASSERT_EQ(Ids(m), (std::vector<int32_t>{3}));
    EXPECT_EQ(m.Records[0].Type, NoteType::Tap);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Note 1 has no valid time"));
}

TEST_F(ChartLoaderTest, ModelQueries) {
    auto m = Model("1,,1,0,0,0,O,,,\n2,,2,0,0,0,,T,,\n3,,3,0,2,0,,L,,\n4,,4,0,0,0,O,,,0;4;4.5;1;4.5;5\n");
    EXPECT_TRUE(m->IsContainSwipeNote());
    EXPECT_TRUE(m->IsContainHoldNote());
    EXPECT_TRUE(m->IsContainHoldSwipeNote());
    EXPECT_EQ(m->FindByID(3)->Type, NoteType::LeftHold);
    EXPECT_EQ(m->FindByID(9), nullptr);
    // Path notes load as plain Switch, as the balance test shows; the swipe type is checked only
    // after this call.
    m->Development();
    EXPECT_EQ(m->FindByID(4)->Type, NoteType::SwitchSwipeBottom);
    auto taps = Model("1,,1,0,0,0,O,,,\n2,,2,0,0,0,M,,,\n");
    EXPECT_FALSE(taps->IsContainSwipeNote());
    EXPECT_FALSE(taps->IsContainHoldNote());
}

// ---- overlap pass ----

struct OverlapCase {
    const char* what;
    std::string rows;
    float balance;
    std::vector<int32_t> ids;
    std::vector<NoteType> types;
};

TEST_F(ChartLoaderTest, OverlapPassOnOneLane) {
    // A balance of 100 is past the range that shifts times, yet being non-zero it changes the
    // outcome for close taps: with 0 the later one is removed, with 100 both stay as Mini. A hold
    // with too little room before the next note loses its length and becomes a Tap.
    const OverlapCase cases[] = {
        {"taps 0.3 s apart: first becomes mini",
         "1,,10,0,0,0,O,,,\n2,,10.3,0,0,0,O,,,\n",
         0,
         {1, 2},
         {NoteType::Mini, NoteType::Tap}},
        {"taps 0.4 s apart: unchanged",
         "1,,10,0,0,0,O,,,\n2,,10.4,0,0,0,O,,,\n",
         0,
         {1, 2},
         {NoteType::Tap, NoteType::Tap}},
        {"taps 0.2 s apart: later removed", "1,,10,0,0,0,O,,,\n2,,10.2,0,0,0,O,,,\n", 0, {1}, {NoteType::Tap}},
        {"taps 0.2 s apart with balance: both mini",
         "1,,10,0,0,0,O,,,\n2,,10.2,0,0,0,O,,,\n",
         100,
         {1, 2},
         {NoteType::Mini, NoteType::Mini}},
        {"hold then tap 0.5 s later: hold turns short",
         "1,,10,1,0,0,O,,,\n2,,10.5,0,0,0,O,,,\n",
         0,
         {1, 2},
         {NoteType::Tap, NoteType::Tap}},
    };
    RunFlag::CHOP_NOTES = true;
    for (const OverlapCase& c : cases) {
        auto m = Model(c.rows, 4.0f, {1, 1, 1, 1, 1}, c.balance);
        EXPECT_EQ(Ids(*m), c.ids) << c.what;
        std::vector<NoteType> types;
        for (const ConfigNote& n : m->Records) types.push_back(n.Type);
        EXPECT_EQ(types, c.types) << c.what;
    }
}

TEST_F(ChartLoaderTest, OverlapPassShortensLongHold) {
    RunFlag::CHOP_NOTES = true;
    auto m = Model("1,,10,1,0,0,O,,,\n2,,10.8,0,0,0,O,,,\n");
    EXPECT_EQ(m->Records[0].Type, NoteType::Hold);
    // The next note starts 0.8 s later, a distance of 3.2 at speed 4. 3.2 - 0.706695 = 2.493305;
    // taking off 0.706695 once more and dividing by 4 leaves 0.44665 s.
    EXPECT_NEAR(m->Records[0].Duration, (2.493305f - 0.706695f) / 4.0f, 1e-5);
    EXPECT_FLOAT_EQ(m->Records[0].OriginalDuration, 1.0f);
}

TEST_F(ChartLoaderTest, OverlapPassIsOffWithoutTheSwitch) {
    // The same taps lose their second note in the table above with CHOP_NOTES set; this test sets
    // no flag and relies on it being off at the start.
    auto m = Model("1,,10,0,0,0,O,,,\n2,,10.2,0,0,0,O,,,\n");
    EXPECT_EQ(Ids(*m), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(m->Records[0].Type, NoteType::Tap);
}

TEST_F(ChartLoaderTest, SameTimeNotesComeOutLaneByLaneAndTwinLinksOutliveRemoval) {
    RunFlag::CHOP_NOTES = true;
    // The rows come in the order 3, 2, 1, and a stable sort by equal time would keep that. The
    // overlap pass works lane by lane, which gives 1, 2, 3.
    auto m = Model("3,,20,0,0,0,,,O,\n2,,20,0,0,0,,O,,\n1,,20,0,0,0,O,,,\n");
    EXPECT_EQ(Ids(*m), (std::vector<int32_t>{1, 2, 3}));

    // Lane 1's second note at 20 s is removed in lane 1's pass (0.1 s after the one before it);
    // its lane-0 twin keeps the link to the removed note.
    auto t = Model("1,,19.9,0,0,0,,O,,\n2,,20,0,0,0,O,,,\n3,,20,0,0,0,,O,,\n");
    ASSERT_EQ(Ids(*t), (std::vector<int32_t>{1, 2}));
    const ConfigNote& lane0 = t->Records[1];
    // The removed note is no longer in Records, so its storage has to outlive the removal for this
    // pointer to be read.
    ASSERT_NE(lane0.Twin, nullptr);
    EXPECT_EQ(lane0.Twin->ID, 3);
    EXPECT_EQ(lane0.Twin->AppearTime, 20.0f);
}

}  // namespace

namespace {

TEST(TextChartTest, SampleTextChartReadsWithEffectIdsAndTrimmedCodes) {
    ConfigNotes model;
    model.LoadFromResources();
    ASSERT_EQ(contenttest::Ids(model), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(model.Records[1].VFX, 1);
    EXPECT_EQ(model.Records[1].Type, NoteType::Top);
    EXPECT_EQ(model.Records[2].Type, NoteType::Hold);  // the code is trimmed in the text chart
    // Twins and stages are not filled by the text reader.
    EXPECT_EQ(model.Records[2].Twin, nullptr);
    EXPECT_EQ(model.Records[4].Stage, 0);
}

}  // namespace

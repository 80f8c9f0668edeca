// A chart CSV read as it is (the form the song fetch hands out for charts shipped with the app)
// gives the very model its encrypted chart gives: every note member, the twins, the play order,
// the refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/RunFlag.h"
#include "content/ChartBytes.h"
#include "content/ConfigNotes.h"
#include "content/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestUtil.h"

using namespace contenttest;

namespace {

namespace fs = std::filesystem;

// The cipher is set up again before each test because IsReadWithoutTheChartKey replaces it with an
// empty one, and the encrypted half of the comparisons needs a usable key.
class ChartCsvTextTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestCipher(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

// The index of a note in the model's play list, -1 for none, -2 for one the passes dropped.
int IndexOf(const ConfigNotes& m, const ConfigNote* note) {
    if (!note) return -1;
    // Matching is by address and not by ID, since IDs may repeat or read as 0. A twin removed from
    // the play list still exists outside Records, so no element matches and the search ends in -2.
    for (size_t i = 0; i < m.Records.size(); ++i)
        if (&m.Records[i] == note) return static_cast<int>(i);
    return -2;
}

// Every member a play reads, bit for bit for the numbers (a NaN equals a NaN of the same bits).
void ExpectSameModel(const ConfigNotes& a, const ConfigNotes& b, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(a.IsValid(), b.IsValid());
    ASSERT_EQ(a.Records.size(), b.Records.size());
    // A plain == would call two NaNs different and would let 0.0 pass for -0.0; comparing the
    // bytes does neither.
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (size_t i = 0; i < a.Records.size(); ++i) {
        const ConfigNote& x = a.Records[i];
        const ConfigNote& y = b.Records[i];
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.SFX, y.SFX);
        EXPECT_TRUE(same(x.AppearTime, y.AppearTime));
        EXPECT_TRUE(same(x.AppearTimeLate, y.AppearTimeLate));
        EXPECT_TRUE(same(x.PerfectTime, y.PerfectTime));
        EXPECT_TRUE(same(x.Duration, y.Duration));
        EXPECT_TRUE(same(x.OriginalDuration, y.OriginalDuration));
        EXPECT_EQ(x.Lane, y.Lane);
        EXPECT_EQ(x.Type, y.Type);
        EXPECT_EQ(x.VFX, y.VFX);
        EXPECT_EQ(x.Stage, y.Stage);
        EXPECT_EQ(x.Switch, y.Switch);
        // The two models own separate notes, so twin pointers can only be compared as positions,
        // each within its own model.
        EXPECT_EQ(IndexOf(a, x.Twin), IndexOf(b, y.Twin));
    }
}

// The reader skips two lines before the first row, so both header lines are needed. Rows bring
// their own line ends.
std::string Csv(const std::string& rows) {
    return "ID,SFX,Time,D1,D2,D3,L1,L2,L3,Switch\nheader\n" + rows;
}

TEST_F(ChartCsvTextTest, ReadsTheNotesItsEncryptedChartGives) {
    struct Case {
        const char* what;
        std::string csv;
        float balance;
    };
    // Only the hold case uses a balance, since there it trims lengths as well as shifting times.
    // In the twins case notes 1 and 2 share 5 s on different lanes, while note 3 follows note 2 on
    // its lane by 0.0004 s and so counts as its duplicate. The CRLF case writes its own headers
    // because Csv() ends them with a bare line feed.
    const Case cases[] = {
        {"taps on each lane, out of order", Csv("3,,5,0,0,0,O,,,\n1,,1,0,0,0,,O,,\n2,,2,0,0,0,,,O,\n"), 0.0f},
        {"short rows and absent cells", Csv("1,,1\n2\n3,snd,3,0,0,0,O\n,,4,0,0,0,,,M,\n"), 0.0f},
        {"holds and long swipes, trimmed by the balance pass",
         Csv("1,,1,2,0,0,O,,,\n2,,1,2,0,0,,O,,\n3,,4,0,1.5,0,,,T,\n4,,6,0,0,0.75,L,,,\n"), 0.05f},
        {"swipes, diagonals and stages",
         Csv("1,,1,0,0,0,t,,,\n2,,2,0,0,0,,B,,\n3,,3,0,0,0,,,LT,\n4,,4,0,0,0,S,,,\n5,,5,0,0,0,,rb,,\n6,,6,0,0,0,,,S,"
             "\n"),
         0.0f},
        {"lane-switch paths", Csv("1,,3,0,0,0,,,O,2;3;3.5;0;3.5;4;1;4;4.5\n2,,5,0,1,0,,O,,\n3,,6,0,0,0,O,,,;\n"), 0.0f},
        {"twins and neighbour duplicates", Csv("1,,5,0,0,0,O,,,\n2,,5,0,0,0,,O,,\n3,,5.0004,0,0,0,,O,,\n"), 0.0f},
        {"numbers that do not read, a time that is none",
         Csv("x,,1e3,abc,0,0,O,,,1;q;2\n2,,nan,0,0,0,,O,,\n3,,inf,0,0,0,O,,,\n-40000,,2,0,0,0,,,O,\n"), 0.0f},
        {"invalid UTF-8 in texts", Csv("1,b\xE9p,1,0,0,0,O\xFF,,,\n2,ok,2,0,0,0,,O,,\n"), 0.0f},
        {"CRLF line ends", "h\r\nh\r\n1,,1,0,0,0,O,,,\r\n2,,2,0,0,0,,O,,\r\n", 0.0f},
        {"no notes", Csv(""), 0.0f},
    };
    for (const Case& c : cases) {
        const std::vector<float> rates{1, 1.2f, 1.4f, 1.6f, 1.8f};
        const ConfigNotes encrypted(DataHelper::ConvertCsvToBin(Bytes(c.csv)), 4.0f, rates, c.balance);
        const ConfigNotes text(ChartBytes::CsvText(Bytes(c.csv)), 4.0f, rates, c.balance);
        // Without this check two charts that both failed to read would compare equal as empty
        // models.
        ASSERT_TRUE(text.IsValid()) << c.what;
        ExpectSameModel(encrypted, text, c.what);
    }
}

TEST_F(ChartCsvTextTest, IsReadWithoutTheChartKey) {
    // The text is never ciphered, so a build without a usable chart key still plays it.
    ContentSettings::SetChartCipher("", "");
    const ConfigNotes text(ChartBytes::CsvText(Bytes(Csv("1,,1,0,0,0,O,,,\n"))), 4.0f, {}, 0.0f);
    EXPECT_TRUE(text.IsValid());
    EXPECT_EQ(Ids(text), std::vector<int32_t>{1});
}

TEST_F(ChartCsvTextTest, RefusesWhatTheEncoderRefuses) {
    std::string csv = "h\nh\n";
    for (size_t i = 0; i <= DataHelper::MAX_NOTES; ++i) csv += "1,,1\n";
    engine::LogCapture log;
    EXPECT_TRUE(DataHelper::ConvertCsvToBin(Bytes(csv)).empty());
    const ConfigNotes text(ChartBytes::CsvText(Bytes(csv)), 4.0f, std::vector<float>{1, 1, 1, 1, 1}, 0.0f);
    EXPECT_FALSE(text.IsValid());
    EXPECT_TRUE(text.Records.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chart CSV holds more than 100000 notes (line 100003"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chart could not be read; the chart model is empty"));
}

std::string ReadText(const fs::path& path) {
    // Binary mode keeps CRLF line ends as they are in the file, so both readers get its exact
    // bytes.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ChartCsvTextTest, EverySampleChartReadsAlike) {
    size_t charts = 0;
    for (const fs::path& folder :
         {fs::path(TOLVA_TEST_RESOURCES) / "Charts", fs::path(TOLVA_TEST_RESOURCES) / "Tutorials"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".csv") continue;
            const std::string csv = ReadText(entry.path());
            for (bool chop : {false, true}) {
                // CHOP_NOTES is a global read while a model is built. It is put back before the
                // assertions, since a failed ASSERT leaves the test at once and would carry the
                // flag into later tests.
                const bool was = RunFlag::CHOP_NOTES;
                RunFlag::CHOP_NOTES = chop;
                const std::vector<float> rates{1, 1.1f, 1.2f, 1.3f, 1.4f};
                const ConfigNotes encrypted(DataHelper::ConvertCsvToBin(Bytes(csv)), 4.0f, rates, 0.02f);
                const ConfigNotes text(ChartBytes::CsvText(Bytes(csv)), 4.0f, rates, 0.02f);
                RunFlag::CHOP_NOTES = was;
                ASSERT_TRUE(encrypted.IsValid()) << entry.path();
                // A file that could not be read arrives as an empty string and gives two equal
                // models without notes; this catches it.
                ASSERT_FALSE(text.Records.empty()) << entry.path();
                ExpectSameModel(encrypted, text, entry.path().filename().string() + (chop ? " chopped" : ""));
            }
            ++charts;
        }
    }
    // A missing folder is skipped above, so without this count the test would pass having compared
    // nothing.
    EXPECT_GT(charts, 10u);
}

}  // namespace

// Charts and lists from outside: bounded memory for charts that declare more than they hold,
// the note cap, and the rule for invalid UTF-8 in text (each bad sequence becomes U+FFFD, the
// row is kept, a warning names where).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestUtil.h"

using namespace contenttest;

namespace {

const std::string FFFD = "\xEF\xBF\xBD";

// {"Records": [...]} with an array header of `declared` rows followed by `body`.
std::vector<uint8_t> Declaring(uint32_t declared, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out = {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0xDD};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(declared >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// How far the resident memory of this process peaks above where it stood while `run` runs,
// in bytes; -1 where the kernel gives no way to reset the peak.
template <typename F>
long PeakGrowth(F&& run) {
    auto status = [](const char* field) -> long {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size())) * 1024;
        return -1;
    };
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        if (!reset.flush()) return -1;
    }
    const long before = status("VmRSS:");
    run();
    const long peak = status("VmHWM:");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

class ChartLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestCipher(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

// Millions of rows declared, none there: refused at the first absent row, in little memory.
TEST_F(ChartLimitsTest, DeclaredButAbsentRowsFailFastInBoundedMemory) {
    const std::vector<uint8_t> nils(10'000'000, 0xC0);
    for (uint32_t declared : {16'000'000u, 99'999u}) {
        const auto plain = Declaring(declared, nils);
        engine::LogCapture log;
        long growth = PeakGrowth([&] { EXPECT_FALSE(DataHelper::Unpack(plain).has_value()); });
        if (growth < 0) GTEST_SKIP() << "no /proc/self/clear_refs here";
        EXPECT_LT(growth, 64L << 20) << declared;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 declared > DataHelper::MAX_NOTES
                                     ? "the chart declares 16000000 notes; a chart holds at most 100000"
                                     : "a row is no map (row 0)"))
            << log.Texts().front();
    }
    // The loader on the same chart, encrypted.
    const auto bytes = DataHelper::EncryptBytesToBytes_Aes(Declaring(16'000'000u, nils), Bytes(KEY), Bytes(IV));
    engine::LogCapture log;
    long growth = PeakGrowth([&] {
        ConfigNotes model(bytes, 4.0f, std::vector<float>{1, 1, 1, 1, 1}, 0.0f);
        EXPECT_FALSE(model.IsValid());
    });
    EXPECT_LT(growth, 64L << 20);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a chart holds at most 100000"));
}

TEST_F(ChartLimitsTest, AChartHoldsAtMostMaxNotes) {
    const size_t max = DataHelper::MAX_NOTES;
    auto rows = [](size_t n) { return std::vector<uint8_t>(n, 0x80); };  // empty row maps
    auto full = DataHelper::Unpack(Declaring(static_cast<uint32_t>(max), rows(max)));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Records->size(), max);
    engine::LogCapture log;
    EXPECT_FALSE(DataHelper::Unpack(Declaring(static_cast<uint32_t>(max + 1), rows(max + 1))).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "declares 100001 notes; a chart holds at most 100000"));

    // The CSV side: the encoder refuses a text of more rows, naming the first line past the cap.
    std::string csv = "h\nh\n";
    for (size_t i = 0; i <= max; ++i) csv += "1\n";
    log.Clear();
    EXPECT_TRUE(DataHelper::ConvertCsvToBin(Bytes(csv)).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chart CSV holds more than 100000 notes (line 100003"));
}

TEST(Utf8RuleTest, EachIllFormedSequenceBecomesOneReplacement) {
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"ASCII", "plain text", "plain text"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5"},
        {"lone continuation", "a\x80z", "a" + FFFD + "z"},
        {"Latin-1 byte", "caf\xE9!", "caf" + FFFD + "!"},
        {"truncated at the end", "ab\xE2\x82", "ab" + FFFD},
        {"truncated before ASCII", "\xF0\x9F\x8E,x", FFFD + ",x"},
        {"overlong", "\xC0\xAF", FFFD + FFFD},
        {"surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
        {"F5 and FF", "\xF5\xFF", FFFD + FFFD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RepairUtf8(c.in), c.out) << c.what;
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.what;
        EXPECT_TRUE(IsValidUtf8(RepairUtf8(c.in))) << c.what;
    }
}

TEST_F(ChartLimitsTest, InvalidUtf8InAChartCsvIsReplacedAndNamed) {
    engine::LogCapture log;
    const auto bin = DataHelper::ConvertCsvToBin(Bytes("h\nh\n1,ok,1,0,0,0,O,,,\n2,b\xE9p,2,0,0,0,,O\xFF,,\n"));
    ASSERT_FALSE(bin.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Line 4: invalid UTF-8 in cell 2, 8 replaced with U+FFFD"));
    const auto song = DataHelper::Decode(bin);
    ASSERT_TRUE(song.has_value());
    ASSERT_EQ(song->Records->size(), 2u);
    EXPECT_EQ(*(*song->Records)[1].SFX, "b" + FFFD + "p");
    EXPECT_EQ(*(*song->Records)[1].Lane2, "O" + FFFD);
}

TEST_F(ChartLimitsTest, InvalidUtf8InAPackedChartIsReplacedAndNamed) {
    // {"Records":[{"1": "x\xFF"}]}, as an encoder without the rule could have written it.
    const std::vector<uint8_t> plain = {0x81, 0xA7, 'R',  'e',  'c', 'o',  'r', 'd',
                                        's',  0x91, 0x81, 0xA1, '1', 0xA2, 'x', 0xFF};
    engine::LogCapture log;
    const auto song = DataHelper::Unpack(plain);
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(*(*song->Records)[0].SFX, "x" + FFFD);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Chart row 0 member \"1\": invalid UTF-8 replaced"));
}

TEST(SongListUtf8Test, OneBadByteKeepsTheListAndTheSong) {
    const std::string head = "ID,DeluxeID,Name,Singer\ntypes\n";
    engine::LogCapture log;
    ConfigSongList list(head + "1,0,Good,Someone\n2,0,Caf\xE9,Singer \xC3\n3,0,Also good,X\n");
    ASSERT_EQ(list.Records().size(), 3u);
    EXPECT_EQ(list.Records()[1]->SongName, "Caf" + FFFD);
    EXPECT_EQ(list.Records()[1]->Singer, "Singer " + FFFD);
    EXPECT_TRUE(IsValidUtf8(list.Records()[1]->SongNameLowerCase));
    EXPECT_EQ(list.Records()[2]->SongName, "Also good");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Line 4: invalid UTF-8 in cell 3, 4 replaced with U+FFFD"));
}

}  // namespace

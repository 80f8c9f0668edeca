/*
 * Tests the stages a chart passes through: CSV text becomes rows, rows become MessagePack bytes,
 * and those are enciphered; reading runs the same way back. Parse, Pack and Unpack are called
 * without a key, while ConvertCsvToBin and Decode take theirs from ContentSettings, which is why
 * the fixture sets the test cipher first. Some tests pin exact bytes, so a change of encoding
 * shows even when the round trip still works. Refusals come back as an empty vector or an empty
 * optional, and a LogCapture has to be alive before the call whose lines it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ConfigNote.h"
#include "content/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestUtil.h"

using namespace contenttest;

namespace {

class ChartFormatTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestCipher(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(ChartFormatTest, RowsReadByPositionWithAbsentAndEmptyCellsKeptApart) {
    // The third row read by position: ID 9, time 1, durations 2, 3 and 4, lanes lt, B and m, then
    // the path; the eleventh cell is ignored.
    const auto notes =
        DataHelper::Parse("h1\nh2\n7,,12.5,0,0,0,O,,,\n8,,3\n9, sfx ,1,2,3,4,lt,B,m,0;1;1.5;2;1.5;2.25,extra\n");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].ID, 7);
    EXPECT_EQ(notes[0].SFX, std::string());
    EXPECT_FLOAT_EQ(notes[0].AppearTime, 12.5f);
    EXPECT_EQ(notes[0].Lane1, std::string("O"));
    EXPECT_EQ(notes[0].Lane2, std::string());
    // The first row ends in a comma, so its tenth cell exists but is empty and gives an empty
    // list, not an absent one.
    ASSERT_TRUE(notes[0].Switch.has_value());
    EXPECT_TRUE(notes[0].Switch->empty());
    // A short row leaves the rest absent, not empty.
    EXPECT_FALSE(notes[1].Lane1.has_value());
    EXPECT_FALSE(notes[1].Switch.has_value());
    EXPECT_EQ(notes[2].SFX, std::string("sfx"));
    EXPECT_EQ(notes[2].Lane1, std::string("lt"));
    EXPECT_EQ(*notes[2].Switch, (std::vector<float>{0, 1, 1.5f, 2, 1.5f, 2.25f}));
    EXPECT_FLOAT_EQ(notes[2].Duration3, 4.0f);
}

TEST_F(ChartFormatTest, TableEndsAtFirstEmptyLineButNotAtCarriageReturnLine) {
    EXPECT_TRUE(DataHelper::Parse("h1\nh2\n").empty());
    EXPECT_TRUE(DataHelper::Parse("h1\nh2\n\n1,,1\n").empty());
    EXPECT_EQ(DataHelper::Parse("h1\nh2\n1,,1\n\n2,,2\n").size(), 1u);
    const auto crlf = DataHelper::Parse("h1\r\nh2\r\n1,,1,0,0,0,O,,,\r\n\r\n2,,2,0,0,0,,O,,\r\n");
    ASSERT_EQ(crlf.size(), 3u);
    EXPECT_EQ(crlf[0].Switch, std::vector<float>{});  // the "\r" is cleaned away
    EXPECT_EQ(crlf[1].ID, 0);                         // "\r" alone is a row
    EXPECT_FALSE(crlf[1].Lane1.has_value());
    EXPECT_EQ(crlf[2].Lane2, std::string("O"));
}

TEST_F(ChartFormatTest, UnreadableNumbersBecomeZeroWithErrorLines) {
    engine::LogCapture log;
    const auto notes = DataHelper::Parse("h\nh\nx,,1e3,abc,0,0,,,,1;q;2\n");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].ID, 0);
    EXPECT_FLOAT_EQ(notes[0].AppearTime, 1000.0f);
    EXPECT_FLOAT_EQ(notes[0].Duration1, 0.0f);
    // A bad entry is left out of the list, not set to 0, so three entries become two. It logs one
    // line for the entry and one for the whole list.
    EXPECT_EQ(*notes[0].Switch, (std::vector<float>{1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[q] to float, path="));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[1;q;2] to List<float>, path="));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[x] to int"));
}

// The exact bytes of one row: signed integer forms only, float32, shortest strings, nil.
TEST_F(ChartFormatTest, PackedRowUsesOnlyTheChartEncodings) {
    BinSong song;
    BinNote n;
    n.ID = 7;
    n.SFX = std::nullopt;
    n.AppearTime = 12.5f;
    n.Lane1 = "O";
    n.Lane2 = "";
    n.Switch = std::vector<float>{1.0f};
    song.Records = std::vector<BinNote>{n};
    // A row is a map with ten entries even when cells are absent, keyed by column number as text.
    // Floats are stored high byte first: 12.5 is 1.5625 * 2^3, which gives 0x41480000, and 1.0
    // gives 0x3F800000.
    const std::vector<uint8_t> expected = {
        0x81, 0xA7, 'R',  'e',  'c',  'o',  'r',  'd',  's',  0x91, 0x8A,  // {"Records": [ {10 entries
        0xA1, '0',  0x07,                                                  // "0": 7
        0xA1, '1',  0xC0,                                                  // "1": nil
        0xA1, '2',  0xCA, 0x41, 0x48, 0x00, 0x00,                          // "2": 12.5f
        0xA1, '3',  0xCA, 0,    0,    0,    0,    0xA1, '4',  0xCA, 0,    0,   0,
        0,    0xA1, '5',  0xCA, 0,    0,    0,    0,    0xA1, '6',  0xA1, 'O',  // "6": "O"
        0xA1, '7',  0xA0,                                                       // "7": ""
        0xA1, '8',  0xC0,                                                       // "8": nil
        0xA1, '9',  0x91, 0xCA, 0x3F, 0x80, 0x00, 0x00,                         // "9": [1.0f]
    };
    EXPECT_EQ(DataHelper::Pack(song), expected);
}

TEST_F(ChartFormatTest, IdsTakeTheShortestSignedForm) {
    struct Case {
        int32_t id;
        std::vector<uint8_t> bytes;
    };
    // No unsigned form is expected: 128 does not fit a signed byte and goes straight to two bytes,
    // D1 00 80. -32 is the last negative value with a one-byte form, so -33 needs D0 and a value
    // byte. The lowest ID is written as a subtraction because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {-32, {0xE0}},
        {-33, {0xD0, 0xDF}},
        {-128, {0xD0, 0x80}},
        {128, {0xD1, 0x00, 0x80}},
        {255, {0xD1, 0x00, 0xFF}},
        {-32768, {0xD1, 0x80, 0x00}},
        {32768, {0xD2, 0x00, 0x00, 0x80, 0x00}},
        {-2147483647 - 1, {0xD2, 0x80, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        BinSong song;
        BinNote n;
        n.ID = c.id;
        song.Records = std::vector<BinNote>{n};
        const auto packed = DataHelper::Pack(song);
        // 9 bytes of root, array and row headers, then "0" and the id.
        const std::vector<uint8_t> id(packed.begin() + 13, packed.begin() + 13 + static_cast<long>(c.bytes.size()));
        EXPECT_EQ(id, c.bytes) << c.id;
        auto back = DataHelper::Unpack(packed);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ((*back->Records)[0].ID, c.id);
    }
}

TEST_F(ChartFormatTest, LongTextsUseStr8AndStr16) {
    // The lengths sit on both sides of each change of header: 31 is the last to fit the one-byte
    // header (0xA0 | 31 = 0xBF), 32 to 255 take 0xD9 with a one-byte length, and 256 takes 0xDA
    // with two.
    for (size_t len : {31u, 32u, 255u, 256u}) {
        BinSong song;
        BinNote n;
        n.SFX = std::string(len, 'x');
        song.Records = std::vector<BinNote>{n};
        const auto packed = DataHelper::Pack(song);
        // 13 bytes up to the ID, 1 for the unset ID and 2 for the key "1" make 16; an ID with a
        // longer form would move this index.
        const uint8_t head = packed[16];  // after "1"
        if (len < 32)
            EXPECT_EQ(head, 0xA0 | len);
        else if (len < 256)
            EXPECT_EQ(head, 0xD9);
        else
            EXPECT_EQ(head, 0xDA);
        EXPECT_EQ(*(*DataHelper::Unpack(packed)->Records)[0].SFX, std::string(len, 'x'));
    }
}

TEST_F(ChartFormatTest, ConversionIsDeterministicAndRoundTrips) {
    const std::string csv = "h\nh\n1,clap,1.25,0,0,0,O,,,\n2,,2.5,0,1.5,0,,T,,1;2.5;3;2;3;4\n3,,3\n";
    const auto a = DataHelper::ConvertCsvToBin(Bytes(csv));
    const auto b = DataHelper::ConvertCsvToBin(Bytes(csv));
    EXPECT_EQ(a, b);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size() % 16, 0u);
    auto song = DataHelper::Decode(a);
    ASSERT_TRUE(song.has_value());
    // The short third row matters here: its absent cells must come back absent and not as empty
    // texts.
    EXPECT_EQ(*song->Records, DataHelper::Parse(csv));
}

// A chart converted from CSV text is read back without deciphering it again; the read must give
// what deciphering gives, and a cipher text, key or IV other than the conversion's is deciphered.
TEST_F(ChartFormatTest, ChartReadBackAfterConversionIsWhatDecipheringGives) {
    const std::string csv = "h\nh\n1,clap,1.25,0,0,0,O,,,\n2,,2.5,0,1.5,0,,T,,1;2.5;3;2;3;4\n";
    const auto bin = DataHelper::ConvertCsvToBin(Bytes(csv));
    ASSERT_FALSE(bin.empty());
    // Deciphering and unpacking by hand gives the expected rows without going through the kept
    // chart.
    const auto deciphered = DataHelper::DecryptStringFromBytes_Aes(bin, Bytes(KEY), Bytes(IV));
    ASSERT_TRUE(deciphered.has_value());
    const auto expected = DataHelper::Unpack(*deciphered);
    ASSERT_TRUE(expected.has_value());
    const auto read = DataHelper::Decode(bin);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read->Records, *expected->Records);
    std::vector<ConfigNoteRecord> rows;
    EXPECT_TRUE(DataHelper::DecodeRecords(
        bin, [](size_t) {}, [&rows](ConfigNoteRecord&& r) { rows.push_back(std::move(r)); }));
    EXPECT_EQ(rows.size(), expected->Records->size());

    engine::LogCapture log;
    // One changed byte: deciphered, so its damage shows.
    std::vector<uint8_t> damaged = bin;
    damaged.back() ^= 0x5A;
    EXPECT_FALSE(DataHelper::Decode(damaged).has_value());
    // The same bytes under another key are not this chart.
    ContentSettings::SetChartCipher("ffffffffffffffffffffffffffffffff", IV);
    const auto foreign = DataHelper::Decode(bin);
    // A wrong key can by chance leave padding that looks valid, so a decoded result is tolerated
    // as long as its rows differ.
    EXPECT_FALSE(foreign.has_value() && foreign->Records == expected->Records);
    // A later conversion replaces the kept chart; the first one is still read right.
    UseTestCipher();
    const auto other = DataHelper::ConvertCsvToBin(Bytes("h\nh\n9,,4,0,0,0,O,,,\n"));
    ASSERT_FALSE(other.empty());
    const auto first = DataHelper::Decode(bin);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first->Records, *expected->Records);
}

TEST_F(ChartFormatTest, HeaderOnlyCsvGivesEmptyRecords) {
    // A chart without notes is valid: Records is present and empty, unlike a refused conversion,
    // which gives no bytes at all.
    for (const std::string csv : {"h\nh\n", "h\nh\n\n1,,2\n", ""}) {
        auto song = DataHelper::Decode(DataHelper::ConvertCsvToBin(Bytes(csv)));
        ASSERT_TRUE(song.has_value());
        ASSERT_TRUE(song->Records.has_value());
        EXPECT_TRUE(song->Records->empty());
    }
}

TEST_F(ChartFormatTest, DecryptionFailsOnDamagedOrForeignBytes) {
    const auto bin = DataHelper::ConvertCsvToBin(Bytes("h\nh\n1,,1,0,0,0,O,,,\n"));
    std::vector<uint8_t> truncated(bin.begin(), bin.end() - 1);
    engine::LogCapture log;
    EXPECT_FALSE(DataHelper::DecryptStringFromBytes_Aes(truncated, Bytes(KEY), Bytes(IV)).has_value());
    EXPECT_FALSE(DataHelper::DecryptStringFromBytes_Aes({}, Bytes(KEY), Bytes(IV)).has_value());
    EXPECT_FALSE(DataHelper::DecryptStringFromBytes_Aes(bin, Bytes(KEY), Bytes("short")).has_value());
    // Another key: the padding is almost always wrong; when it is not, unpacking rejects it.
    const std::string other = "ffffffffffffffffffffffffffffffff";
    // The && keeps Unpack from reading an empty optional: it runs only when deciphering gave
    // bytes, and the check fails only if both steps succeed.
    EXPECT_FALSE(DataHelper::DecryptStringFromBytes_Aes(bin, Bytes(other), Bytes(IV)).has_value() &&
                 DataHelper::Unpack(*DataHelper::DecryptStringFromBytes_Aes(bin, Bytes(other), Bytes(IV))));
    // A wrong key length is refused, not used.
    EXPECT_TRUE(DataHelper::EncryptBytesToBytes_Aes(Bytes("abc"), Bytes("k"), Bytes(IV)).empty());
}

TEST_F(ChartFormatTest, MissingChartKeyGivesNoChart) {
    ContentSettings::SetChartCipher("", "");
    engine::LogCapture log;
    EXPECT_TRUE(DataHelper::ConvertCsvToBin(Bytes("h\nh\n1,,1\n")).empty());
    // 32 bytes are two whole cipher blocks, so the length alone is no ground for refusing them.
    EXPECT_FALSE(DataHelper::Decode(std::vector<uint8_t>(32, 1)).has_value());
}

TEST_F(ChartFormatTest, ReaderRejectsWhatIsNoChart) {
    BinSong song;
    BinNote n = BinNote::Create();
    n.Switch = std::vector<float>{0, 1, 2, 1, 2, 3};
    song.Records = std::vector<BinNote>{n, n};
    const auto good = DataHelper::Pack(song);
    // Shows that the base chart is accepted, so a truncated or extended copy fails for its change
    // alone.
    ASSERT_TRUE(DataHelper::Unpack(good).has_value());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // An ID of CE FF FF FF FF is 4294967295, which fits 32 unsigned bits but not int32_t. The
    // forged lengths declare 2147483647 rows with nothing behind them, or as many text bytes with
    // one, so a length has to be checked before it is relied on.
    std::vector<Case> cases = {
        {"empty", {}},
        {"root array", {0x90}},
        {"no Records", {0x81, 0xA1, 'x', 0x90}},
        {"Records no array", {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x05}},
        {"row no map", {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x91, 0x05}},
        {"id a text", {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x91, 0x81, 0xA1, '0', 0xA1, 'x'}},
        {"id past 32 bits",
         {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x91, 0x81, 0xA1, '0', 0xCE, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"forged array length", {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0xDD, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"forged text length",
         {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x91, 0x81, 0xA1, '1', 0xDB, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}},
        {"switch of texts", {0x81, 0xA7, 'R', 'e', 'c', 'o', 'r', 'd', 's', 0x91, 0x81, 0xA1, '9', 0x91, 0xA1, 'x'}},
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0xC0);
    cases.push_back({"bytes after the document", trailing});
    for (size_t cut = 1; cut < good.size(); cut += 7)
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut))});

    for (const Case& c : cases) {
        // A new capture for each case, so an error line from an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(DataHelper::Unpack(c.bytes).has_value()) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no chart")) << c.what;
    }
}

TEST_F(ChartFormatTest, ReaderAcceptsOtherNumberFormsAndSkipsUnknownKeys) {
    // {"Records":[{"0": uint8 200, "2": float64 1.5, "3": int 2, "x": [1], "6": "O"}]} without "1", "9"
    const std::vector<uint8_t> bytes = {0x81, 0xA7, 'R',  'e',  'c',  'o',  'r',  'd',  's', 0x91, 0x85, 0xA1, '0',
                                        0xCC, 200,  0xA1, '2',  0xCB, 0x3F, 0xF8, 0,    0,   0,    0,    0,    0,
                                        0xA1, '3',  0x02, 0xA1, 'x',  0x91, 0x01, 0xA1, '6', 0xA1, 'O'};
    auto song = DataHelper::Unpack(bytes);
    ASSERT_TRUE(song.has_value());
    const BinNote& n = (*song->Records)[0];
    EXPECT_EQ(n.ID, 200);
    EXPECT_FLOAT_EQ(n.AppearTime, 1.5f);
    EXPECT_FLOAT_EQ(n.Duration1, 2.0f);
    EXPECT_EQ(n.Lane1, std::string("O"));
    EXPECT_FALSE(n.SFX.has_value());
    EXPECT_FALSE(n.Switch.has_value());
}

}  // namespace

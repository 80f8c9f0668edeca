/*
 * Checks how the text of one configuration cell becomes a number, bool, colour, enum value, string
 * or list. Cells are cleaned of line breaks and outer spaces first, and an empty one quietly gives
 * a default. Except for colours, unreadable text gives a fallback and an error line ending in the
 * caller's path, so the tests compare both the value and the captured log. Lists split on ";" and
 * differ in what they do with a bad piece: number lists drop it, enum lists put the default in its
 * place.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/core/ConfigParserHelper.h"
#include "common/GameEnums.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

struct IntCase {
    const char* cell;
    int32_t value;
    const char* errorLine;  // null: nothing logged
};

// Line breaks are removed even between digits, so "1\n2" reads as 12. The whole cell has to be a
// number: "12abc" is an error and not 12. 2147483648 is one above the largest int32 and must give
// 0 with an error instead of wrapping to a negative value.
const IntCase kIntCases[] = {
    {" 42\n", 42, nullptr},
    {"", 0, nullptr},
    {"   ", 0, nullptr},
    {"-17", -17, nullptr},
    {"+8", 8, nullptr},
    {"1\n2", 12, nullptr},
    {"1\r\n2\r3", 123, nullptr},
    {"2147483647", 2147483647, nullptr},
    {"-2147483648", INT32_MIN, nullptr},
    {"4.5", 0, "Can not convert text [4.5] to int, path="},
    {"2147483648", 0, "Can not convert text [2147483648] to int, path="},
    {"1,000", 0, "Can not convert text [1,000] to int, path="},
    {"-", 0, "Can not convert text [-] to int, path="},
    {"12abc", 0, "Can not convert text [12abc] to int, path="},
};

TEST(ConfigParserHelperTest, ParseIntCases) {
    for (const auto& c : kIntCases) {
        LogCapture log;
        EXPECT_EQ(ConfigParserHelper::ParseInt(c.cell), c.value) << c.cell;
        if (c.errorLine) {
            // This must be an ASSERT: with nothing captured, reading Lines()[0] below would go
            // past the end.
            ASSERT_EQ(log.Count(), 1u) << c.cell;
            EXPECT_EQ(log.Lines()[0].text, c.errorLine);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        } else {
            EXPECT_EQ(log.Count(), 0u) << c.cell;
        }
    }
}

TEST(ConfigParserHelperTest, PathEndsTheErrorLine) {
    LogCapture log;
    EXPECT_EQ(ConfigParserHelper::ParseInt("x", "songs.csv:3"), 0);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Texts()[0], "Can not convert text [x] to int, path=songs.csv:3");
}

struct FloatCase {
    const char* cell;
    float value;
    bool logged;
};

// Words such as inf and nan and hex numbers are refused, although the C library's strtod would
// accept them. 1e400 is too large and logs an error, while 1e-400 is too small and quietly becomes
// 0.
const FloatCase kFloatCases[] = {
    {"1e3", 1000.0f, false}, {"-0.25", -0.25f, false}, {" 3.5 ", 3.5f, false},    {".5", 0.5f, false},
    {"5.", 5.0f, false},     {"2E-2", 0.02f, false},   {"+1.5e+1", 15.0f, false}, {"", 0.0f, false},
    {"1,5", 0.0f, true},     {"abc", 0.0f, true},      {"inf", 0.0f, true},       {"nan", 0.0f, true},
    {"0x10", 0.0f, true},    {"1e", 0.0f, true},       {"1e400", 0.0f, true},     {".", 0.0f, true},
    {"1e-400", 0.0f, false},
};

TEST(ConfigParserHelperTest, ParseFloatCases) {
    for (const auto& c : kFloatCases) {
        LogCapture log;
        EXPECT_FLOAT_EQ(ConfigParserHelper::ParseFloat(c.cell), c.value) << c.cell;
        EXPECT_EQ(log.Count(), c.logged ? 1u : 0u) << c.cell;
        if (c.logged) {
            EXPECT_EQ(log.Texts()[0], std::string("Can not convert text [") + c.cell + "] to float, path=");
        }
    }
}

TEST(ConfigParserHelperTest, FloatIgnoresTheProcessLocale) {
    // A locale with "," as decimal point must not change what a cell means.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text behind the returned pointer may be overwritten by the next setlocale call, so it is
    // copied before the locale changes.
    std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    EXPECT_FLOAT_EQ(ConfigParserHelper::ParseFloat("1.25"), 1.25f);
    EXPECT_EQ(ConfigParserHelper::ParseListFloat("0.5;1.5"), (std::vector<float>{0.5f, 1.5f}));
    // The locale belongs to the whole process and would affect later tests. The checks above are
    // EXPECTs so that a failure still reaches this line.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ConfigParserHelperTest, ParseListIntKeepsReadablePiecesAndLogsTheRest) {
    LogCapture log;
    // The closing ";" makes an empty last piece, which is an error inside a list although an empty
    // cell is not. The bad pieces are logged in order, then the cell once as a whole.
    EXPECT_EQ(ConfigParserHelper::ParseListInt("3;5;x;"), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Can not convert text [x] to int, path=",
                               "Can not convert text [] to int, path=",
                               "Can not convert text [3;5;x;] to List<int>, path=",
                           }));

    log.Clear();
    EXPECT_EQ(ConfigParserHelper::ParseListInt("2;4;6"), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_EQ(ConfigParserHelper::ParseListInt(" 1 ; 2 "), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(ConfigParserHelper::ParseListInt("").empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST(ConfigParserHelperTest, ParseListFloatLogsPiecesThenTheCell) {
    LogCapture log;
    // The bad piece is left out and not replaced by 0, so later values move up: 2 ends at index 1.
    EXPECT_EQ(ConfigParserHelper::ParseListFloat("0.5;1,5;2"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Can not convert text [1,5] to float, path=",
                               "Can not convert text [0.5;1,5;2] to List<float>, path=",
                           }));
}

TEST(ConfigParserHelperTest, ParseBool) {
    LogCapture log;
    EXPECT_TRUE(ConfigParserHelper::ParseBool("TRUE", false));
    EXPECT_FALSE(ConfigParserHelper::ParseBool("fAlSe", true));
    EXPECT_TRUE(ConfigParserHelper::ParseBool("", true));
    EXPECT_EQ(log.Count(), 0u);
    // "yes" returns the same default as the empty cell above; the log line is the difference.
    EXPECT_TRUE(ConfigParserHelper::ParseBool("yes", true));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Can not convert text [yes] to enum boolean, path="}));
}

TEST(ConfigParserHelperTest, ParseColor) {
    using engine::Color;
    // An empty cell gives black, while unreadable text gives clear. Neither logs anything, so the
    // colour is the sole sign of a bad cell.
    EXPECT_EQ(ConfigParserHelper::ParseColor(""), Color::black());
    // Eight digits are red, green, blue and alpha, two each; the last pair, 80, is 128 of 255.
    Color half = ConfigParserHelper::ParseColor("FF000080");
    EXPECT_FLOAT_EQ(half.r, 1.0f);
    EXPECT_FLOAT_EQ(half.g, 0.0f);
    EXPECT_FLOAT_EQ(half.a, 128.0f / 255.0f);
    EXPECT_EQ(ConfigParserHelper::ParseColor("0f0"), Color::green());
    EXPECT_EQ(ConfigParserHelper::ParseColor("00FF00"), Color::green());
    // In the short form each digit is doubled, so the alpha digit 8 means 88, which is 136 of 255.
    Color shortAlpha = ConfigParserHelper::ParseColor("F008");
    EXPECT_FLOAT_EQ(shortAlpha.a, 0x88 / 255.0f);
    LogCapture log;
    EXPECT_EQ(ConfigParserHelper::ParseColor("nothex"), Color::clear());
    // Five digits fit neither the short nor the long form.
    EXPECT_EQ(ConfigParserHelper::ParseColor("12345"), Color::clear());
    EXPECT_EQ(log.Count(), 0u);
}

TEST(ConfigParserHelperTest, ParseEnumByNameIsCaseSensitive) {
    LogCapture log;
    EXPECT_EQ(ConfigParserHelper::ParseEnum("Hard", Difficulty::None), Difficulty::Hard);
    EXPECT_EQ(ConfigParserHelper::ParseEnum(" Pop\r\n", Genre::None), Genre::Pop);
    EXPECT_EQ(ConfigParserHelper::ParseEnum("", Difficulty::Normal), Difficulty::Normal);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(ConfigParserHelper::ParseEnum("hard", Difficulty::Normal), Difficulty::Normal);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Can not convert text [hard] to enum Difficulty, path="}));
}

TEST(ConfigParserHelperTest, ParseEnumNumberMustBeADeclaredValue) {
    LogCapture log;
    EXPECT_EQ(ConfigParserHelper::ParseEnum("2", Difficulty::None), Difficulty::Hard);
    EXPECT_EQ(log.Count(), 0u);
    // A downloaded number outside the enumeration would index tables out of range later.
    for (const char* cell : {"99", "-1", "5", "99999999999"}) {
        log.Clear();
        // The last cell does not even fit an int32; it must be refused and not cut down to a
        // number that happens to be declared.
        EXPECT_EQ(ConfigParserHelper::ParseEnum(cell, Difficulty::Normal), Difficulty::Normal) << cell;
        EXPECT_EQ(log.Count(), 1u) << cell;
    }
}

TEST(ConfigParserHelperTest, ParseListEnum) {
    LogCapture log;
    // Position counts here: four pieces give four entries, with None standing in for both the
    // empty piece and Jazz. The empty one is not an error, so one line is logged.
    EXPECT_EQ(ConfigParserHelper::ParseListEnum("Pop;;Rock;Jazz", Genre::None),
              (std::vector<Genre>{Genre::Pop, Genre::None, Genre::Rock, Genre::None}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Can not convert text [Jazz] to enum Genre, path="}));
    EXPECT_TRUE(ConfigParserHelper::ParseListEnum("", Genre::None).empty());
}

TEST(ConfigParserHelperTest, ParseStringRemovesBreaksAndTrims) {
    // Breaks vanish without leaving a space, which joins the letters; spaces inside the text stay,
    // as the last case shows.
    EXPECT_EQ(ConfigParserHelper::ParseString("  a\r\nb\rc\nd  "), "abcd");
    EXPECT_EQ(ConfigParserHelper::ParseString(""), "");
    EXPECT_EQ(ConfigParserHelper::ParseString("\t x y \t"), "x y");
}

}  // namespace

/*
 * Pins down the results of small independent helpers for random picks, number and title-case text,
 * file names, version integers, level lookup, email checks, line geometry, colours and arrays.
 * Fixed inputs are compared with literal results, often in a table where a new case is one more
 * row, while random helpers are drawn repeatedly and checked against their limits. Where bad input
 * is reported through the log, a LogCapture opened just before the calls counts the lines, so its
 * place in a test decides which calls are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/core/ArrayHelper.h"
#include "base/core/ColorHelper.h"
#include "base/core/ExpHelper.h"
#include "base/core/MyFloatHelper.h"
#include "base/core/MyStringHelper.h"
#include "base/core/RandomHelper.h"
#include "base/core/ValidationHelper.h"
#include "base/files/FileHelper.h"
#include "base/settings/AppVersionHelper.h"
#include "base/ui/Line3D.h"
#include "engine/core/Log.h"

using engine::LogCapture;

namespace {

TEST(RandomHelperTest, RangesKeepTheirUpperBoundOut) {
    // Equal bounds leave no value below the upper one; the call must return the bound itself and
    // not fail.
    EXPECT_EQ(RandomHelper::RandomRange(5, 5), 5);
    std::set<int> seen;
    // With 2000 draws from three values, the chance of missing one of them is practically nil, so
    // the size check on seen does not fail by luck.
    for (int i = 0; i < 2000; ++i) {
        const int nonce = RandomHelper::RandomNonce();
        ASSERT_GE(nonce, 100000);
        ASSERT_LE(nonce, 999998);
        const int v = RandomHelper::RandomRange(0, 3);
        ASSERT_TRUE(v >= 0 && v < 3);
        seen.insert(v);
        const int p = RandomHelper::RandomPercent();
        ASSERT_TRUE(p >= 0 && p < 100);
        const float f = RandomHelper::RandomRange(2.0f, 4.0f);
        ASSERT_TRUE(f >= 2.0f && f < 4.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // A rate runs from 0 to 1 and a percentage from 0 to 100. At both ends the answer must not
    // depend on the draw, so one call is enough to check it.
    EXPECT_FALSE(RandomHelper::RandomRate(0.0f));
    EXPECT_TRUE(RandomHelper::RandomRate(1.0f));
    EXPECT_FALSE(RandomHelper::RandomPercent(0.0f));
    EXPECT_TRUE(RandomHelper::RandomPercent(100.0f));
    const std::string name = RandomHelper::RandomString();
    EXPECT_EQ(name.size(), 12u);
    EXPECT_EQ(name[8], '.');
}

TEST(RandomHelperTest, WeightedPicks) {
    // -1 stands for no pick, when the weights add up to nothing or there are none. Callers have to
    // test for it before using the result as an index.
    EXPECT_EQ(RandomHelper::RANDOM_RATE(std::vector<int32_t>{0, 0}), -1);
    EXPECT_EQ(RandomHelper::RANDOM_RATE(std::vector<int32_t>{}), -1);
    // A negative weight counts as no chance and must not eat into the 3 that follows. The pick is
    // random, so it is repeated.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(RandomHelper::RANDOM_RATE(std::vector<int32_t>{-5, 3}), 1);
    const int32_t pair[] = {1, 1};
    // The running totals are 1 and 2, and a roll equal to a total still belongs to that entry: 0
    // and 1 give index 0, 2 gives index 1.
    EXPECT_EQ(RandomHelper::PickByRoll(pair, 0), 0);
    EXPECT_EQ(RandomHelper::PickByRoll(pair, 1), 0);
    EXPECT_EQ(RandomHelper::PickByRoll(pair, 2), 1);
    const int32_t big[] = {20000, 5};
    EXPECT_EQ(RandomHelper::PickByRoll(big, 9999), 0);  // the second can never be reached
}

struct NumberCase {
    double value;
    const char* format;
    const char* text;
};

TEST(MyFloatHelperTest, NumberTexts) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding comes before
    // grouping (999.5 becomes 1,000), and a negative number that rounds to zero loses its sign. N
    // groups the thousands and has two decimals by default; F does not group.
    const NumberCase cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {0, "N0", "0"},
        {999.5, "N0", "1,000"},
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {0.125, "N2", "0.13"},
        {1234.5, "N2", "1,234.50"},
        {-0.001, "N2", "0.00"},
        {123, "N2", "123.00"},
        {1234.5678, "F2", "1234.57"},
        {1234.5, "", "1234.5"},
        {0.0001, "G", "0.0001"},
        {100, "N", "100.00"},
        {1e15, "N0", "1,000,000,000,000,000"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyFloatHelper::ToString(c.value, c.format), c.text) << c.value;
    EXPECT_EQ(MyFloatHelper::NumberText(1234567), "1,234,567");
    // The smallest int64 has no positive counterpart, so it cannot be formatted by negating it
    // first. The literal is written as a subtraction because 9223372036854775808 does not fit a
    // long long.
    EXPECT_EQ(MyFloatHelper::NumberText(int64_t{-9223372036854775807LL - 1}), "-9,223,372,036,854,775,808");
    EXPECT_EQ(MyFloatHelper::NumberText_2Decimal(1234.5), "1,234.50");
    // A float goes through 7 significant digits: 0.1f is 0.1, not 0.100000001.
    EXPECT_EQ(MyFloatHelper::ToString(0.1f), "0.1");
    // 16777217 is 2^24 + 1, which a float stores as 16777216. Seven significant digits turn that
    // into 1.677722e7, hence the final 0.
    EXPECT_EQ(MyFloatHelper::ToString(16777217.0f, "N0"), "16,777,220");
    EXPECT_EQ(MyFloatHelper::ToString(int32_t{42}, "F1"), "42.0");
    EXPECT_EQ(MyFloatHelper::ToString(std::nan(""), "N0"), "0");
    LogCapture log;
    // An unknown format falls back to the plain number and leaves one log line.
    EXPECT_EQ(MyFloatHelper::ToString(5.0, "X9"), "5");
    EXPECT_EQ(log.Count(), 1u);
}

TEST(MyFloatHelperTest, Parse) {
    float v = 0;
    EXPECT_TRUE(MyFloatHelper::TryParse("  -1.5e2 ", v));
    EXPECT_FLOAT_EQ(v, -150.0f);
    // Group separators are refused, so text made with N0 cannot be read back once it has a comma.
    EXPECT_FALSE(MyFloatHelper::TryParse("1,000", v));
    EXPECT_FLOAT_EQ(MyFloatHelper::Parse("3"), 3.0f);
    LogCapture log;
    // Parse has no way to return failure: unreadable text gives 0, the same as a real zero, and
    // the log line tells them apart.
    EXPECT_FLOAT_EQ(MyFloatHelper::Parse("three"), 0.0f);
    EXPECT_EQ(log.Count(), 1u);
}

TEST(MyStringHelperTest, TitleCase) {
    EXPECT_EQ(MyStringHelper::ToTitleCase("hello wORLD"), "Hello World");
    // A word wholly in capitals is kept as an acronym, while mixed case such as wORLD is
    // rewritten.
    EXPECT_EQ(MyStringHelper::ToTitleCase("the NASA song"), "The NASA Song");
    EXPECT_EQ(MyStringHelper::ToTitleCase(""), "");
}

TEST(FileHelperTest, ValidNames) {
    EXPECT_TRUE(FileHelper::IsValidFileName("my song.mp3"));
    for (const char* bad : {"", "a\tb", "a:b", "a/b", "a?b", "a\\b", ".", ".."})
        EXPECT_FALSE(FileHelper::IsValidFileName(bad)) << bad;
    // The explicit length keeps the null character inside the view; built from the bare literal,
    // the view would stop after "a" and the case would test nothing.
    EXPECT_FALSE(FileHelper::IsValidFileName(std::string_view("a\0b", 3)));
    // The names "." and ".." are refused as a whole; leading dots in a longer name are fine.
    EXPECT_TRUE(FileHelper::IsValidFileName("..hidden"));
}

TEST(FileHelperTest, NamesFromLinks) {
    struct Case {
        const char* link;
        const char* name;  // null: none
    };
    // Escapes are decoded before the last segment is taken: a%2Fb.mp3 becomes a/b.mp3 and yields
    // b.mp3, so an escaped slash cannot end up in a name. A query, a trailing slash or a final
    // ".." gives no name.
    const Case cases[] = {
        {"https://cdn.example.com/songs/my%20song.mp3", "my song.mp3"},
        {"https://cdn.example.com/songs/a.csv?v=2", nullptr},
        {"https://cdn.example.com/songs/", nullptr},
        {"file:///tmp/cache/local.bytes", "local.bytes"},
        {"https://cdn.example.com/songs/..", nullptr},
        {"https://cdn.example.com/a%2Fb.mp3", "b.mp3"},
        {"no scheme here", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh capture per row keeps one link's log line from counting against the next.
        LogCapture log;
        auto name = FileHelper::GetFileNameFromUrl(c.link);
        if (c.name) {
            ASSERT_TRUE(name.has_value()) << c.link;
            EXPECT_EQ(*name, c.name);
            EXPECT_EQ(log.Count(), 0u);
        } else {
            EXPECT_FALSE(name.has_value()) << c.link;
            EXPECT_TRUE(log.Contains(std::string("' from link '") + c.link + "'")) << c.link;
        }
    }
}

TEST(AppVersionHelperTest, VersionIntegers) {
    struct Case {
        const char* version;
        int32_t value;
        const char* line;
    };
    // The integer is major * 100000000 + minor * 100000 + patch * 100, so 1.2.3 gives 100000000 +
    // 200000 + 300. Missing parts count as 0 and a fourth is ignored, but an empty part, as in
    // "1.0.", is an error. 21.47.48 still fits an int32, while major 22 would need 2200000000 and
    // gives 0.
    const Case cases[] = {
        {"1.0.7", 100000700, nullptr},
        {"2", 200000000, nullptr},
        {" 1 . 2 . 3 ", 100200300, nullptr},
        {"1.2.3.4", 100200300, nullptr},
        {"1.x.3", 0, "Invalid minor version number: x"},
        {"x", 0, "Invalid major version number: x"},
        {"1.0.", 0, "Invalid patch version number: "},
        {"22.0.0", 0, "App version integer overflow for version: 22.0.0"},
        {"21.47.48", 2104704800, nullptr},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(AppVersionHelper::GetAppVersionInInt(c.version), c.value) << c.version;
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line)) << c.version;
        } else {
            EXPECT_EQ(log.Count(), 0u) << c.version;
        }
    }
    EXPECT_FALSE(AppVersionHelper::GetAppVersionInString().empty());
}

TEST(ExpHelperTest, FindLevel) {
    const int32_t tree[] = {0, 100, 200};
    // The tree holds thresholds, and reaching one exactly is enough: 150 passes 100 but not 200
    // and gives 1, while 200 gives 2. A level of 5, beyond the table, comes back unchanged, and an
    // empty table leaves 0.
    EXPECT_EQ(ExpHelper::FindLevel(0, 150, tree, 0), 1);
    EXPECT_EQ(ExpHelper::FindLevel(0, 200, tree, 0), 2);
    EXPECT_EQ(ExpHelper::FindLevel(5, 0, tree, 0), 5);
    EXPECT_EQ(ExpHelper::FindLevel(0, 99, tree, 0), 0);
    EXPECT_EQ(ExpHelper::FindLevel(0, 500, std::span<const int32_t>{}, 0), 0);
}

TEST(ValidationHelperTest, Emails) {
    std::string error = "x";
    EXPECT_FALSE(ValidationHelper::IsValidEmail("   ", error));
    EXPECT_EQ(error, "Email is empty");
    EXPECT_FALSE(ValidationHelper::IsValidEmail("me@host", error));
    EXPECT_EQ(error, "Email is invalid");
    for (const char* bad : {"me@@host.com", "@host.com", "me@.com", "me@host.", "m e@host.com", "me@host.com x"})
        EXPECT_FALSE(ValidationHelper::IsValidEmail(bad, error)) << bad;
    EXPECT_TRUE(ValidationHelper::IsValidEmail("me@host.com", error));
    // Success has to clear the message left by the failed calls above.
    EXPECT_EQ(error, "");
    EXPECT_TRUE(ValidationHelper::IsValidEmail("a.b@c.d.e\n", error));
}

TEST(Line3DTest, PointsAndAngles) {
    // On this line x equals y and z stays 0. Halfway along, x is 1; the angle to the x axis is 45
    // degrees, its supplement is 135, and the z axis is at a right angle.
    Line3D line({0, 0, 0}, {2, 2, 0});
    EXPECT_FLOAT_EQ(line.CalculateX(0.5f), 1.0f);
    EXPECT_TRUE(line.ValidateTFromY(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(line.GetXFromYZ(1.0f, 0.0f, false).value(), 1.0f);
    EXPECT_NEAR(line.GetAngleX(), 45.0f, 1e-4f);
    EXPECT_NEAR(line.GetAngleLeft(), 135.0f, 1e-4f);
    EXPECT_NEAR(line.GetAngleZ(), 90.0f, 1e-4f);
    LogCapture log;
    // At y = 1 the line has z = 0, so z = 5 is off it: no value and one log line. Passing true
    // accepts the mismatch and still returns an x.
    EXPECT_FALSE(line.GetXFromYZ(1.0f, 5.0f, false).has_value());
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(line.GetXFromYZ(1.0f, 5.0f, true).has_value());
    Line3D alongX({0, 1, 1}, {5, 1, 1});
    // y and z are constant here, so any x would match and the start point's 0 is returned. With y
    // = 2 no point matches.
    EXPECT_FLOAT_EQ(alongX.GetXFromYZ(1.0f, 1.0f, false).value(), 0.0f);
    EXPECT_FALSE(alongX.GetXFromYZ(2.0f, 1.0f, false).has_value());
    // A line of no length has no direction; the angle must be 0 and not the NaN of a division by
    // zero.
    EXPECT_FLOAT_EQ(Line3D({0, 0, 0}, {0, 0, 0}).GetAngleX(), 0.0f);
}

TEST(SmallHelpersTest, ColorClampAndArrays) {
    // The channel above the cap comes down to 10.7; the others stay, and the negative one is not
    // raised to 0.
    EXPECT_EQ(ColorHelper::Clamp({20, 5, -1, 0.5f}), engine::Color(10.7f, 5, -1, 0.5f));
    std::vector<bool> flags(3, true);
    // vector<bool> packs its elements into bits and hands out proxies instead of bool references,
    // which Fill has to cope with.
    ArrayHelper::Fill(flags, false);
    EXPECT_EQ(flags, std::vector<bool>(3, false));
    std::vector<int> values{1, 2};
    EXPECT_TRUE(ArrayHelper::ExpandSize(values, 4));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 0, 0}));
    // A smaller size is refused and nothing is cut off, so the four values remain.
    EXPECT_FALSE(ArrayHelper::ExpandSize(values, 3));
    EXPECT_EQ(values.size(), 4u);
}

}  // namespace

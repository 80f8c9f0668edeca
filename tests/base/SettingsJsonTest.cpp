// The settings files' JSON reader against nlohmann::json::parse, which it stands in for: every
// text gets the same answer (refused, or the same values of the same kinds).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/settings/BuildSettingsAsset.h"
#include "base/settings/SettingsJson.h"
#include "engine/core/Log.h"
#include "tests/base/SameJson.h"
#include "tests/base/SettingsAssetText.h"
#include "tests/engine/TempFolder.h"
#include "tests/engine/core/DamagedText.h"

using nlohmann::json;
using namespace std::string_literals;

namespace {

// Whether the reader answers `text` as nlohmann does; the failure names the text.
::testing::AssertionResult AsNlohmann(const std::string& text) {
    const json expected = json::parse(text.begin(), text.end(), nullptr, false);
    json got = "not written";
    const bool read = SettingsJson::Parse(text, got);
    if (read != !expected.is_discarded())
        return ::testing::AssertionFailure() << (read ? "read" : "refused") << " '" << text << "'";
    if (!read && !got.is_null()) return ::testing::AssertionFailure() << "refused but gave a value: '" << text << "'";
    if (read && !testkit::SameJson(got, expected))
        return ::testing::AssertionFailure()
               << "'" << text << "' read as " << got.dump() << ", not " << expected.dump();
    return ::testing::AssertionSuccess();
}

std::string Shipped() {
    std::ifstream in(std::string(TOLVA_TEST_RESOURCES) + "/" + BuildSettingsAsset::RESOURCE_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testkit::Damage;
using testkit::DamagedCopy;

}  // namespace

TEST(SettingsJsonTest, EdgeCasesAreAnsweredAsNlohmannDoes) {
    const std::string cases[] = {
        // Read.
        "{}", "[]", " \t\r\n{\"a\" : 1 }\n", "0", "-0", "1.5", "-0.0", "-1.5e-3", "1E+2", "2e3", "true", "null",
        "18446744073709551615",  // the largest unsigned
        "18446744073709551616",  // floating beyond it
        "-9223372036854775808",  // the smallest signed
        "-9223372036854775809",  // floating beyond it
        "1e-400", "4.9e-324",    // underflow: 0 and a subnormal
        "123456789012345678901234567890", "\"\\u00e9\\ud83d\\ude00\\u0000\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
        "\"\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC\"", "{\"a\":1,\"a\":2}", "{\"a\":{\"b\":1},\"a\":[2]}",
        "[{\"a\":[1,{\"b\":null}]},2,\"x\",[]]", "\xEF\xBB\xBF{}", "{\"\":\"\"}", std::string("{}\0x", 4),
        std::string("12\0", 3),
        // Refused.
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{,}", "{\"a\" 1}", "{a:1}", "'a'", "01", "-01", "1.", ".5", "+1", "-",
        "1e", "1e+", "--1", "1e400", "-1e400", "[1 2]", "{} {}", "{}x", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"",
        "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\\ud800x\"", "\"\\udc00\"", "\"a\tb\"", std::string("\"a\0b\"", 5),
        std::string("{\0}", 3), std::string("[1\0]", 4), std::string("\"\\\0\"", 4), std::string("tr\0ue", 5),
        "\"\xC0\xAF\"", "\"\xC1\xBF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF0\x80\x80\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\"\xFF\"", "\"\xC3\"",
        "\xEF\xBB{}", " \xEF\xBB\xBF{}", "tru", "nul", "True", "falsey", "[1]]", "[[1]", "/* c */{}", "{\"a\":1}//",
        "\"abc", "NaN", "Infinity", "[,1]", "{\"a\"}", "{\"a\":}", "\x7F"};
    for (const std::string& text : cases) EXPECT_TRUE(AsNlohmann(text));
    // Deep nesting is read without deep recursion.
    EXPECT_TRUE(AsNlohmann(std::string(20000, '[') + std::string(20000, ']')));
    EXPECT_TRUE(AsNlohmann(std::string(20000, '[') + std::string(19999, ']')));
}

// The shipped settings file, and thousands of damaged copies of it (bytes replaced by ones
// that matter to JSON, dropped, added, the text cut short).
TEST(SettingsJsonTest, DamagedCopiesOfTheSettingsFileAreAnsweredAsNlohmannDoes) {
    const std::string shipped = Shipped();
    ASSERT_GT(shipped.size(), 1000u);
    ASSERT_TRUE(AsNlohmann(shipped));
    const std::string bytes = "\"\\{}[],:0-9e.+ tfnu\x80\xC3\xE2\xF0\xFF\x01\0"s;
    std::mt19937 rng(20261230);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = DamagedCopy(shipped, rng, bytes, Damage::MayCutShort);
        ASSERT_TRUE(AsNlohmann(text)) << "round " << round;
        refused += json::accept(text) ? 0 : 1;
    }
    // Both kinds of answer were met often.
    EXPECT_GT(refused, 300);
    EXPECT_LT(refused, 2700);
}

// The settings asset read from a file: a text that is no JSON leaves the defaults with the
// same error line as before; a valid one gives its values.
TEST(SettingsJsonTest, TheSettingsAssetIsReadThroughIt) {
    testkit::TempFolder folder("settings-json");
    const auto write = [&](const std::string& text) {
        std::ofstream(folder / "GameSettings.json", std::ios::binary) << text;
        return (folder / "GameSettings.json").string();
    };
    engine::LogCapture log;
    const BuildSettingsAsset broken = BuildSettingsAsset::Load(write("{\"environment\": \"Dev\",}"));
    EXPECT_EQ(broken.environment, Environment::Local);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("is no valid JSON; using the defaults"));
    log.Clear();
    const BuildSettingsAsset read =
        BuildSettingsAsset::Load(write("\xEF\xBB\xBF{\"environment\": \"Dev\", \"environment\": \"Live\", "
                                       "\"saveDataPassword\": \"p\\u00e4ss\", \"forceAutoPlay\": 1}"));
    EXPECT_EQ(read.environment, Environment::Live);
    EXPECT_EQ(read.saveDataPassword, "p\xC3\xA4ss");
    EXPECT_FALSE(read.forceAutoPlay);
    EXPECT_TRUE(log.Contains("the value of 'forceAutoPlay' must be true or false"));
}

// The asset read from a file (through SettingsJson's Document) against the same text read by
// nlohmann into FromJson: the same values and the same error lines, for the shipped file, texts
// of the wrong kinds, repeated keys, and thousands of damaged copies.
TEST(SettingsJsonTest, TheAssetReadFromAFileIsTheOneFromJsonReads) {
    testkit::TempFolder folder("settings-json");
    const std::string path = (folder / "GameSettings.json").string();
    const auto same = [&](const std::string& text) -> ::testing::AssertionResult {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        engine::LogCapture loadLog;
        const std::string loaded = testkit::DescribeSettings(BuildSettingsAsset::Load(path));
        const std::vector<std::string> loadLines = loadLog.Texts();
        const json parsed = json::parse(text, nullptr, false);
        if (parsed.is_discarded()) {
            if (loadLines.size() == 1 && loadLines[0].find("is no valid JSON") != std::string::npos &&
                loaded == testkit::DescribeSettings(BuildSettingsAsset{}))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "not refused: '" << text << "'";
        }
        engine::LogCapture jsonLog;
        const std::string fromJson = testkit::DescribeSettings(BuildSettingsAsset::FromJson(parsed));
        if (loaded != fromJson || loadLines != jsonLog.Texts())
            return ::testing::AssertionFailure()
                   << "'" << text << "' read as " << loaded << " (" << loadLines.size() << " lines), not " << fromJson
                   << " (" << jsonLog.Texts().size() << " lines)";
        return ::testing::AssertionSuccess();
    };
    const std::string shipped = Shipped();
    EXPECT_TRUE(same(shipped));
    const std::string cases[] = {
        "[]",
        "7",
        "\"Live\"",
        "{}",
        R"({"environment": 2, "useTestSongList": true, "useTestSongList": false, "cheatNotify": 1})",
        R"({"environment": 7}, )",
        R"({"environment": -1})",
        R"({"environment": 18446744073709551615})",
        R"({"environment": 1.0})",
        R"({"environment": "Nowhere"})",
        R"({"environment": null})",
        R"({"apiSettings": {"Dev": {"serverAddress": "a"}}, "apiSettings": {"Live": {"serverPort": "1"}}})",
        R"({"apiSettings": {"Dev": {"requestHeaders": [{"name": "x", "value": "1"}, 3, {"name": 2}]}}})",
        R"({"apiSettings": {"Dev": {"requestHeaders": {"name": "x"}}}})",
        R"({"apiSettings": []})",
        R"({"apiSettings": {"Dev": 5, "Local": {"useSecureProtocol": "yes"}}})",
        R"({"liveConfig": {"Live": {"songListUrl": "u", "songListUrl": "v", "appVersion": 2}}})",
        R"({"testEnvironment": {"deviceId": "d", "countryCode": 1}, "testEnvironment": {"countryCode": "VN"}})",
        R"({"testEnvironment": [1], "saveDataPassword": "p\u00e4ss", "attributionIsDebug": false})",
    };
    for (const std::string& text : cases) EXPECT_TRUE(same(text));
    const std::string bytes = "\"\\{}[],:0-9e.+ tfnu\x80\xC3\xFF\0"s;
    std::mt19937 rng(31);
    for (int round = 0; round < 1500; ++round) {
        const std::string text = DamagedCopy(shipped, rng, bytes, Damage::KeepsItsEnd);
        ASSERT_TRUE(same(text)) << "round " << round;
    }
}

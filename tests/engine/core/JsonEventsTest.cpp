// The engine's JSON event reader against nlohmann's SAX parsing, which the game's readers were
// written against: for every text the same events in the same order and the same ending (read,
// refused after the same events, or stopped by the handler at the same event).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/core/DamagedText.h"
#include "tests/engine/core/JsonEventLog.h"

using namespace std::string_literals;

namespace {

::testing::AssertionResult SameEvents(const std::string& text, int stopAt = -1) {
    const testkit::JsonEventLogs logs = testkit::ReadBothWays(text, stopAt);
    if (logs.engine == logs.nlohmann) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text '" << text << "' (stop at " << stopAt << ")\n--- engine:\n"
                                         << logs.engine << "\n--- nlohmann:\n"
                                         << logs.nlohmann;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Texts shaped as the files the game reads at every play (an asset catalogue, a theme's data
// and its atlas) and the checked-in settings file.
std::vector<std::string> DataFiles() {
    return {
        R"({"bundles": [{"name": "songs", "size": 1048576}],
  "assets": [
    {"address": "song-asset-103", "path": "Bundles/song-asset-103", "type": "song-asset"},
    {"address": "song-avatar-103", "path": "Bundles/song-avatar-103", "type": "song-avatar",
     "labels": ["avatar", "103"], "dependencies": ["songs"], "guid": "3f2a"},
    {"address": "bgtheme-atlas-6", "path": "BgThemes/BgTheme-6-ATLAS", "type": "bgtheme-atlas"}
  ]}
)",
        R"({"elements": [
  {"id": 0, "sprite": {"guid": "bgtheme-atlas-6", "sprite": "Background_012"}},
  {"id": 11, "sprite": {"guid": "bgtheme-atlas-6", "sprite": "Score_Background_3"}}
], "patternColors": [[1.000, 0.714, 0.500, 0.220], [1.000, 0.945, 0.400, 0.180], [0.819, 1.000, 0.450, 0.220]]}
)",
        R"({"pixels": "BgTheme-6-ATLAS.rgba", "width": 256, "height": 256, "sprites": [
  {"name": "Background_012", "x": 0, "y": 0, "w": 64, "h": 128},
  {"name": "Perfect_Line_3", "x": 192, "y": 4, "w": 64, "h": 4},
  {"name": "Fog_\u00e9", "x": 128.5, "y": 32e0, "w": -64, "h": 32}
]}
)",
        FileText(std::filesystem::path(TOLVA_TEST_RESOURCES) / "Settings/GameSettings.json"),
    };
}

}  // namespace

TEST(JsonEventsTest, EdgeCasesGiveNlohmannsEventsAndEnding) {
    const std::string cases[] = {
        // Read.
        "{}", "[]", " \t\r\n{\"a\" : 1 }\n", "0", "-0", "1.5", "-0.0", "-1.5e-3", "1E+2", "2e3", "true", "false",
        "null", "18446744073709551615",  // the largest unsigned
        "18446744073709551616",          // floating beyond it
        "-9223372036854775808",          // the smallest signed
        "-9223372036854775809",          // floating beyond it
        "1e-400", "-1e-400", "4.9e-324", "2.2250738585072011e-308", "1.7976931348623157e308",
        "1.7976931348623158e308",  // rounds down to the largest double
        "0.1000000000000000055511151231257827", "2.2250738585072012e-308", "5e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324",                                  // either side of half the least subnormal
        "1.00000000000000011102230246251565404236316680908203125",  // halfway: to even
        "1.00000000000000011102230246251565404236316680908203126", "-1e-320", "9007199254740993", "9007199254740993.0",
        "123456789012345678901234567890", "\"\\u00e9\\ud83d\\ude00\\u0000\\/\\b\\f\\n\\r\\t\\\"\\\\\"",
        "\"\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC\xED\x9F\xBF\xF4\x8F\xBF\xBF\"", "{\"a\":1,\"a\":2}",
        "{\"a\":{\"b\":1},\"a\":[2]}", "[{\"a\":[1,{\"b\":null}]},2,\"x\",[],{}]", "\xEF\xBB\xBF{}", "{\"\":\"\"}",
        "[\"a\\\"b\", \"\\\\\", \"x\\u0041y\", \" a b \", \"~\x7F!\"]", std::string("{}\0x", 4), std::string("12\0", 3),
        // Refused, after the events read so far.
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{,}", "{\"a\" 1}", "{\"a\"}", "{\"a\":}", "{a:1}", "{1:1}", "'a'",
        "01", "-01", "1.", ".5", "+1", "-", "1e", "1e+", "--1", "1e400", "-1e400", "1.7976931348623159e308", "[1 2]",
        "[1true]", "{} {}", "{}x", "[1]]", "[[1]", "[,1]", "[}", "{]", "\"\\x\"", "\"\\u12\"", "\"\\u12g4\"",
        "\"\\ud800\"", "\"\\ud800\\u0041\"", "\"\\ud800x\"", "\"\\udc00\"", "\"a\tb\"", std::string("\"a\0b\"", 5),
        std::string("{\0}", 3), std::string("[1\0]", 4), std::string("\"\\\0\"", 4), std::string("tr\0ue", 5),
        "\"\xC0\xAF\"", "\"\xC1\xBF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF0\x80\x80\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xE2\x82\"", "\"\x80\"", "\"\xFF\"", "\"\xC3\"",
        "\xEF\xBB{}", " \xEF\xBB\xBF{}", "tru", "nul", "True", "falsey", "/* c */{}", "{\"a\":1}//", "\"abc", "NaN",
        "Infinity", "\x7F", "[1,{\"a\":[true,\"x\"],\"b\":nul}]", "{\"a\":[1,2],\"b\":{\"c\":3}}}"};
    for (const std::string& text : cases) EXPECT_TRUE(SameEvents(text));
    // Deep nesting is read without deep recursion.
    EXPECT_TRUE(SameEvents(std::string(20000, '[') + std::string(20000, ']')));
    EXPECT_TRUE(SameEvents(std::string(20000, '[') + std::string(19999, ']')));
}

// A handler that returns false ends the reading at that event, wherever it is.
TEST(JsonEventsTest, AHandlerStopsTheReadingAtTheEventItRefuses) {
    const std::string text = R"({"a": [1, -2, 3.5, "x", true, null, {}, []], "b": {"c": "d"}} )";
    const int events = testkit::ReadBothWays(text).events;
    ASSERT_EQ(events, 20);
    for (int stopAt = 0; stopAt < events; ++stopAt) EXPECT_TRUE(SameEvents(text, stopAt));
}

// The game's data files and thousands of damaged copies of them: bytes replaced by ones that
// matter to JSON, dropped, added, the text cut short.
TEST(JsonEventsTest, DamagedCopiesOfTheGamesDataFilesGiveNlohmannsEvents) {
    const std::string bytes = "\"\\{}[],:0-9e.+ tfnu\x80\xC3\xE2\xF0\xFF\x01\0"s;
    std::mt19937 rng(20261230);
    int refused = 0, rounds = 0;
    for (const std::string& file : DataFiles()) {
        ASSERT_GT(file.size(), 250u);
        const std::string log = testkit::ReadBothWays(file).engine;
        ASSERT_EQ(log.substr(log.size() - 5), "\nread");
        ASSERT_TRUE(SameEvents(file));
        for (int round = 0; round < 1500; ++round, ++rounds) {
            const std::string text = testkit::DamagedCopy(file, rng, bytes, testkit::Damage::MayCutShort);
            ASSERT_TRUE(SameEvents(text)) << "round " << round;
            refused += nlohmann::json::accept(text) ? 0 : 1;
        }
    }
    // Both endings were met often.
    EXPECT_GT(refused, rounds / 10);
    EXPECT_LT(refused, rounds * 9 / 10);
}

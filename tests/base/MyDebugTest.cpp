/*
 * Pins down the exact text and level of the debug log lines, and which calls must stay silent. A
 * LogCapture collects whatever is written while it is alive, and the tests compare its lines with
 * literal strings. The fixture steps the clock to a known time, since many formats begin with it.
 * Collection printing is checked through its returned strings, without the log.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>

#include "base/core/MyDebug.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using Color = MyDebug::LogColor;

namespace {

class MyDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        // Six frames of 0.25 s: game time 1.5 at the start of the next line.
        engine::Engine::Get().StepFrames(6, 0.25f);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }
};

// One row of the format table: the call is stored as a function, so it runs only when the loop has
// a capture in place.
struct LineCase {
    const char* name;
    std::function<void()> write;
    LogLevel level;
    const char* line;
};

TEST_F(MyDebugTest, LineFormats) {
    // Colour calls split at the first colon: "a:b:c" gives the coloured head "a:" and the plain
    // rest "b:c", while text without a colon is coloured whole. Error and its variants write at
    // Info level despite their names; only the warning and exception calls use a higher one.
    const LineCase cases[] = {
        {"Log", [] { MyDebug::Log("hello"); }, LogLevel::Info, "<1.5> hello"},
        {"Log colour with head", [] { MyDebug::Log(Color::red, "a:b:c"); }, LogLevel::Info,
         "<1.5><b><color=red>a:</color></b> b:c"},
        {"Log colour plain", [] { MyDebug::Log(Color::red, "abc"); }, LogLevel::Info, "<color=red><1.5>abc</color>"},
        {"LogWithoutTime empty tail", [] { MyDebug::LogWithoutTime(Color::green, "head:"); }, LogLevel::Info,
         "<b><color=green>head:</color></b> "},
        {"LogWithoutTime plain", [] { MyDebug::LogWithoutTime(Color::lightblue, "x"); }, LogLevel::Info,
         "<color=lightblue>x</color>"},
        {"LogHighlight", [] { MyDebug::LogHighlight("t"); }, LogLevel::Info, "<color=yellow>1.5-t</color>"},
        {"LogSuperHighlight", [] { MyDebug::LogSuperHighlight("t"); }, LogLevel::Info, "<color=#FCBA03><1.5>t</color>"},
        {"RedLog", [] { MyDebug::RedLog("t"); }, LogLevel::Info, "<color=#FF0000><1.5>t</color>"},
        {"Error", [] { MyDebug::Error("broken"); }, LogLevel::Info, "<color=#FF0000><1.5>broken</color>"},
        {"Error2", [] { MyDebug::Error2("broken"); }, LogLevel::Info, "<color=#FF0000>broken</color>"},
        {"RedLog2", [] { MyDebug::RedLog2("broken"); }, LogLevel::Info, "<color=#FF0000>broken</color>"},
        {"LogWarning", [] { MyDebug::LogWarning("careful"); }, LogLevel::Warning, "careful"},
        {"Exception", [] { MyDebug::Exception(std::runtime_error("bad"), "at Foo()"); }, LogLevel::Error,
         "<1.5> bad at Foo()"},
        {"Exception2", [] { MyDebug::Exception2(std::runtime_error("bad"), "at Foo()"); }, LogLevel::Error,
         "Got Exception2: bad at Foo()"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count at exactly one line and stops earlier cases
        // from showing up in later ones.
        LogCapture log;
        c.write();
        ASSERT_EQ(log.Count(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].text, c.line) << c.name;
        EXPECT_EQ(log.Lines()[0].level, c.level) << c.name;
    }
}

TEST_F(MyDebugTest, AdsLinesOnlyWhileSwitchedOn) {
    LogCapture log;
    MyDebug::LogAds("loaded");
    EXPECT_EQ(log.Count(), 0u);
    // The flag is read at each call, so switching it on takes effect for the next line.
    DebugFlag::DEBUG_ADS = true;
    MyDebug::LogAds("loaded");
    MyDebug::LogAds("banner:shown");
    // The two forms differ: plain text carries the time and is coloured whole, while text with a
    // head has no time and colours only the head.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "<color=magenta><1.5>[ADS] loaded</color>",
                               "<[ADS] <b><color=magenta>banner:</color></b> shown",
                           }));
}

// A piece that counts how often it was turned into text.
struct CountingPiece {
    static inline int formatted = 0;
    // Counts every conversion to text, so a channel that formatted its arguments and then threw
    // the line away would still be noticed.
    operator std::string_view() const {
        ++formatted;
        return "piece";
    }
};

TEST_F(MyDebugTest, CategoryChannelsWriteAndFormatNothing) {
    LogCapture log;
    // The counter is static and outlives a test, so it is cleared before use.
    CountingPiece::formatted = 0;
    CountingPiece piece;
    // Mixed argument types show that the channels accept any pieces, not only strings.
    MyDebug::Network("n", 1, piece);
    MyDebug::Network2(piece);
    MyDebug::NetworkError(piece, 2.5f);
    MyDebug::Sound(piece);
    MyDebug::Sound2(piece);
    MyDebug::ActionPhase(piece);
    MyDebug::Tracking(piece);
    MyDebug::Native(piece);
    MyDebug::AssetBundle(piece);
    MyDebug::Notify(piece);
    MyDebug::RemoteConfig(piece);
    MyDebug::DebugInput(piece);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(CountingPiece::formatted, 0);
}

TEST_F(MyDebugTest, PrintAndPrintStack) {
    EXPECT_EQ(MyDebug::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
    // An empty collection still gets both inner spaces, one from each bracket.
    EXPECT_EQ(MyDebug::Print(std::vector<int>{}), "[  ]");
    EXPECT_EQ(MyDebug::Print(std::list<std::string>{"a", "b"}), "[ a, b ]");
    std::stack<int> stack;
    stack.push(2);
    stack.push(3);
    // A stack prints from the top down, so the 3 pushed last comes first. Each value is followed
    // by a separator, the last one included, which leaves the extra ", " before the bracket; Print
    // puts separators only between values.
    EXPECT_EQ(MyDebug::PrintStack(stack), "[ 3, 2,  ]");
    EXPECT_EQ(MyDebug::PrintStack(std::stack<int>{}), "[  ]");
}

}  // namespace

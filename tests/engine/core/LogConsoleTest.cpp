// The standard-error sink's form of a line: rich-text tags as terminal colours on a terminal,
// stripped elsewhere; text in brackets that is no tag stays.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogConsoleTest, TagsStrippedOrRenderedAsTerminalColours) {
    struct Case {
        const char* line;
        const char* plain;
        const char* coloured;
    };
    const Case cases[] = {
        {"<color=#FF0000><0>Missing chart</color>", "<0>Missing chart",
         "\x1b[38;2;255;0;0m<0>Missing chart\x1b[39m\x1b[0m"},
        {"<b><color=lime>Net:</color></b> up", "Net: up", "\x1b[1m\x1b[38;2;0;255;0mNet:\x1b[39m\x1b[22m up\x1b[0m"},
        {"<color=#FCBA03CC>alpha</color>", "alpha", "\x1b[38;2;252;186;3malpha\x1b[39m\x1b[0m"},
        {"<size=20>big</size> <i>it</i>", "big it", "big \x1b[3mit\x1b[23m\x1b[0m"},
        {"plain line", "plain line", "plain line"},
        {"a < b > c <1.5> <color=nope>x", "a < b > c <1.5> <color=nope>x", "a < b > c <1.5> <color=nope>x"},
        {"unclosed <color=#FF0000", "unclosed <color=#FF0000", "unclosed <color=#FF0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::ConsoleText(c.line, false), c.plain) << c.line;
        EXPECT_EQ(Log::ConsoleText(c.line, true), c.coloured) << c.line;
    }
}

}  // namespace
}  // namespace engine

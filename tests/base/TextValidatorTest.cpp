/*
 * Checks how TextValidator counts, accepts, cleans and rewrites UTF-8 text. The tests are tables
 * of inputs with expected results, covering several scripts as well as malformed bytes, and they
 * share no state. The locale test changes a setting of the whole process, so it has to put the old
 * one back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/core/TextValidator.h"

namespace {

TEST(TextValidatorTest, LengthWithoutSpaceCountsCharactersNotBytes) {
    struct Case {
        const char* text;
        int length;
    };
    // "Ánh Dương" counts 8 because its letters are counted and its space is not, however many
    // bytes they take. Bytes that cannot be decoded count one each, hence 2 for the last text.
    for (Case c : {Case{"", 0}, Case{"   ", 0}, Case{"a b c", 3}, Case{"a\tb", 3}, Case{"Ánh Dương", 8},
                   Case{"日本 語", 3}, Case{"\xff\xfe", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextValidator::FindLengthWithoutSpace(c.text), c.length);
    }
}

TEST(TextValidatorTest, LettersDigitsAndSpacesAreTheOnlyValidCharacters) {
    struct Case {
        const char* text;
        bool invalid;
        const char* cleaned;
    };
    // In the cleaned text a rejected character acts as a space, runs of spaces shrink to one and
    // the ends are trimmed: "a_b-c.d" gives "a b c d", and "hi!" gives just "hi". Extra plain
    // spaces are not invalid, yet cleaning still removes them. A tab or no-break space is invalid.
    const Case cases[] = {
        {"", false, ""},
        {"Player 123", false, "Player 123"},
        {"  two   spaces  ", false, "two spaces"},
        {"Ánh Dương", false, "Ánh Dương"},
        {"Ñandú Straße", false, "Ñandú Straße"},
        {"Привет мир", false, "Привет мир"},
        {"東京タワー", false, "東京タワー"},
        {"안녕하세요", false, "안녕하세요"},
        {"hi!", true, "hi"},
        {"a_b-c.d", true, "a b c d"},
        {"tab\there", true, "tab here"},
        {"no\u00a0break", true, "no break"},
        {"smile 😀", true, "smile"},  // outside the Basic Multilingual Plane
        // Other digits count (the C library calls them alphabetic); combining marks do not.
        {"\u0663 and \u0301", true, "\u0663 and"},
        {"bad\xc3(byte", true, "bad byte"},
        {"\xe0\x80\xaf", true, ""},  // an overlong "/"
        {"\xed\xa0\x80", true, ""},  // a lone surrogate
        {"$%&*", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextValidator::IsContainsInvalidCharacters(c.text), c.invalid);
        EXPECT_EQ(TextValidator::RemoveInvalidCharacters(c.text), c.cleaned);
    }
}

TEST(TextValidatorTest, AnswersDoNotDependOnTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_FALSE(TextValidator::IsContainsInvalidCharacters("Ánh Dương 東京"));
    EXPECT_TRUE(TextValidator::IsLetterOrDigit(U'ß'));
    EXPECT_FALSE(TextValidator::IsLetterOrDigit(U'€'));
    std::setlocale(LC_ALL, before.c_str());
}

TEST(TextValidatorTest, WhitespaceRunsAreReplacedOnce) {
    struct Case {
        const char* input;
        const char* replacement;
        const char* output;
    };
    // A run gives one replacement even when it mixes spaces, tabs and newlines. The ends are not
    // trimmed, only replaced, so an empty replacement is what removes them. The no-break space and
    // U+3000 count as whitespace too.
    for (Case c :
         {Case{"a b", "_", "a_b"}, Case{"a \t\n b", "_", "a_b"}, Case{"  lead and trail  ", "", "leadandtrail"},
          Case{"no\u00a0break\u3000wide", "-", "no-break-wide"}, Case{"none", "_", "none"},
          Case{"two  runs  here", "<>", "two<>runs<>here"}}) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(TextValidator::ReplaceWhitespace(c.input, c.replacement), c.output);
    }
}

}  // namespace

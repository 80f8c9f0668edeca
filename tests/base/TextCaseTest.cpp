// Lower-casing for the catalogue and the search: Unicode letters of every cased script, text
// without case and invalid UTF-8 left as they are.
#include <gtest/gtest.h>

#include <string>

#include "base/core/TextCase.h"

namespace {

TEST(TextCaseTest, LowerCasesUnicodeLettersAndLeavesTheRest) {
    struct Case {
        const char* name;
        // Some texts are not valid UTF-8. The letter after a hex escape is never a hex digit,
        // because the escape would swallow it: "\x80Q" ends where it should, "\x80A" would not.
        std::string text;
        std::string lower;
    };
    const Case cases[] = {
        {"ASCII", "Neon RUN 2", "neon run 2"},
        {"Latin with diacritics", "Zoë ÅSA ÀÉÎÕÜ Ÿ Ł Ő Ș", "zoë åsa àéîõü ÿ ł ő ș"},
        {"capital I with a dot", "İstanbul", "istanbul"},
        {"Latin extended additional", "ẠẾỖ", "ạếỗ"},
        {"Greek", "ΑΒΓ ΣΟΦΙΑ Ά Ώ", "αβγ σοφια ά ώ"},
        {"Cyrillic", "МОСКВА Ёж Її Ґ", "москва ёж її ґ"},
        {"Armenian and Georgian", "ԱԲ ႠႡ", "աբ ⴀⴁ"},
        {"full-width Latin", "ＡＢＣ", "ａｂｃ"},
        {"a lower case of another length", "Ⱥ", "ⱥ"},
        {"outside the basic plane", "𐐀𐐁", "𐐨𐐩"},
        {"no case", "東京 カタカナ 한국어 123 !?", "東京 カタカナ 한국어 123 !?"},
        {"already lower", "ß straße", "ß straße"},
        {"empty", "", ""},
        {"stray continuation byte", "A\x80Ä", "a\x80ä"},
        {"cut sequence at the end", "B\xC3", "b\xC3"},
        {"overlong form", "\xC0\xC1Z", "\xC0\xC1z"},
        {"encoded surrogate", "\xED\xA0\x80Q", "\xED\xA0\x80q"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80W", "\xF4\x90\x80\x80w"},
    };
    // The byte length may change, so the result cannot simply overwrite the input: Ⱥ takes 2 bytes
    // and ⱥ takes 3, while İ takes 2 and its i takes 1. Around malformed bytes the neighbouring
    // letters are still lowered, so decoding has to pick up again right after them.
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToLower(c.text), c.lower) << c.name;
}

TEST(TextCaseTest, OneCodePoint) {
    EXPECT_EQ(TextCase::ToLower(U'Q'), U'q');
    EXPECT_EQ(TextCase::ToLower(U'Σ'), U'σ');
    EXPECT_EQ(TextCase::ToLower(U'σ'), U'σ');
    EXPECT_EQ(TextCase::ToLower(U'Ā'), U'ā');
    EXPECT_EQ(TextCase::ToLower(U'ā'), U'ā');  // between the capitals of a stride-2 range
    EXPECT_EQ(TextCase::ToLower(U'中'), U'中');
    // The highest code point there is, so the lookup is also tried at the very end of its range.
    EXPECT_EQ(TextCase::ToLower(char32_t{0x10FFFF}), char32_t{0x10FFFF});
}

}  // namespace

#pragma once
// Letter and digit checks of user text (UTF-8).
//
// A "letter" is a code point of the Basic Multilingual Plane that the C library classes as
// alphabetic in its "C.UTF-8" locale (glibc's Unicode alpha class: the Unicode letters, plus
// a few alphabetic marks and non-ASCII digits it files there), and the ASCII digits 0-9 count
// with them. The locale is opened once for this class alone, so the answer never depends on
// the process locale. Code points above U+FFFF and bytes that are not valid UTF-8 are never
// letters; each malformed byte counts as one character.
//
// White space is the Unicode white space: tab, line feed, vertical tab, form feed, carriage
// return, U+0085 and the space separators (U+0020, U+00A0, U+1680, U+2000-U+200A, U+202F,
// U+205F, U+3000), and the line and paragraph separators U+2028 and U+2029.
#include <string>
#include <string_view>
#include <vector>

class TextValidator {
public:
    // Characters (code points) other than the space U+0020; tabs and other white space count.
    static int FindLengthWithoutSpace(std::string_view text);
    // True when the text holds anything but letters, digits and U+0020.
    static bool IsContainsInvalidCharacters(std::string_view inputText);
    // The runs of letters and digits, in order, joined by one space.
    static std::string RemoveInvalidCharacters(std::string_view inputText);
    // Every run of white space replaced by `replacement`.
    static std::string ReplaceWhitespace(std::string_view input, std::string_view replacement);

    // The maximal runs of letters and digits.
    static std::vector<std::string_view> FindMatches(std::string_view text);
    static bool IsLetterOrDigit(char32_t codePoint);
    static bool IsWhitespace(char32_t codePoint);
};

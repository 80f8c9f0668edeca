#pragma once
// Lower-casing of UTF-8 text, the one rule the catalogue's lower-cased names and the song
// search share: every letter to its Unicode simple lower case (A-Z, Latin letters with
// diacritics, Greek, Cyrillic, Armenian, Georgian, full-width Latin, ...). Text without case
// (digits, punctuation, Han, kana, Hangul) and bytes that are not valid UTF-8 stay as they
// are. The mapping is one code point to one code point, independent of the process locale:
// capital sigma is always small sigma (never the final form), capital I with a dot is i.
#include <string>
#include <string_view>

class TextCase {
public:
    static std::string ToLower(std::string_view utf8);
    // One code point's simple lower case; itself when it has none.
    static char32_t ToLower(char32_t code);
};

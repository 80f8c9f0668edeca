/*
 * Splits user text into runs of letters and digits and builds its checks and clean-ups on those
 * runs. NextCodePoint() drives each scan: it takes the index by reference and moves it at least
 * one byte, so the loops end on malformed input too. FindMatches() supplies the runs for both the
 * invalid-character test and the removal, so the two agree on what a letter is.
 */
#include "base/core/TextValidator.h"

#include <locale.h>
#include <wctype.h>

#include <cstddef>

namespace {

// Lies above U+10FFFF, so it cannot be mistaken for a decoded code point.
constexpr char32_t kMalformed = 0xFFFFFFFFu;

// Decodes the code point at `i` and moves `i` past it; a malformed byte (a stray
// continuation, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF) gives
// kMalformed and moves one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes; anything below it is an overlong form.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kMalformed;
    }
    // The last byte of the sequence must lie inside the text. Needs i < s.size() on entry.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kMalformed;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Moving one byte lets the following bytes be read afresh: E2 82 41 gives two
            // malformed characters and then the letter A.
            ++i;
            return kMalformed;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Checked on the assembled value: C0 80 decodes to 0, below the minimum 0x80, and is refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kMalformed;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

locale_t Utf8Ctype() {
    // Opened once and kept for the process; null when the C library has no such locale, and
    // then only ASCII letters count.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

bool TextValidator::IsLetterOrDigit(char32_t cp) {
    // ASCII is settled here and on the next line without the locale, so it works even when the
    // locale could not be opened.
    if (cp >= U'0' && cp <= U'9') return true;
    if (cp < 0x80) return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
    if (cp > 0xFFFF) return false;
    locale_t locale = Utf8Ctype();
    return locale && iswalpha_l(static_cast<wint_t>(cp), locale) != 0;
}

bool TextValidator::IsWhitespace(char32_t cp) {
    if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680) return true;
    if (cp >= 0x2000 && cp <= 0x200A) return true;
    return cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

int TextValidator::FindLengthWithoutSpace(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (NextCodePoint(text, i) != U' ') ++count;
    }
    return count;
}

// The results are views into the text, so its storage must outlive them. "ab, c1" gives "ab" and
// "c1".
std::vector<std::string_view> TextValidator::FindMatches(std::string_view text) {
    std::vector<std::string_view> matches;
    size_t runStart = std::string_view::npos;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t cp = NextCodePoint(text, i);
        const bool letter = cp != kMalformed && IsLetterOrDigit(cp);
        if (letter && runStart == std::string_view::npos) runStart = at;
        if (!letter && runStart != std::string_view::npos) {
            matches.push_back(text.substr(runStart, at - runStart));
            runStart = std::string_view::npos;
        }
    }
    // A run that reaches the end has no following character to close it.
    if (runStart != std::string_view::npos) matches.push_back(text.substr(runStart));
    return matches;
}

bool TextValidator::IsContainsInvalidCharacters(std::string_view inputText) {
    int matched = 0;
    for (std::string_view m : FindMatches(inputText)) matched += FindLengthWithoutSpace(m);
    // Runs hold no spaces, so the counts are equal just when everything else is a letter or digit.
    // "ab c!" gives 3 against 4, hence true; empty text gives 0 against 0, hence false.
    return matched != FindLengthWithoutSpace(inputText);
}

std::string TextValidator::RemoveInvalidCharacters(std::string_view inputText) {
    std::string out;
    for (std::string_view m : FindMatches(inputText)) {
        // The separator goes between runs, so "--a--b" becomes "a b" with no space at the front.
        if (!out.empty()) out += ' ';
        out.append(m);
    }
    return out;
}

std::string TextValidator::ReplaceWhitespace(std::string_view input, std::string_view replacement) {
    std::string out;
    out.reserve(input.size());
    bool inRun = false;
    for (size_t i = 0; i < input.size();) {
        const size_t at = i;
        const char32_t cp = NextCodePoint(input, i);
        if (cp != kMalformed && IsWhitespace(cp)) {
            // Written at the first character of a run; the flag skips the rest. Space, tab, space
            // between a and b with "_" gives "a_b".
            if (!inRun) out.append(replacement);
            inRun = true;
            continue;
        }
        inRun = false;
        out.append(input.substr(at, i - at));
    }
    return out;
}

/*
 * Lowers text in two stages: a byte pass that is enough for pure ASCII, and a code point pass for
 * the rest. The second pass decodes each sequence, looks it up in the sorted range table and
 * encodes the result again. Decode() reports a bad sequence by length 0, which lets the caller
 * copy one byte and go on from the next.
 */
#include "base/core/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "base/core/TextCaseTable.h"

namespace {

// The code point of the well-formed UTF-8 sequence at `at` and its length; 0 length when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a cut).
struct Decoded {
    char32_t code = 0;
    size_t length = 0;
};

// Needs at < text.size(), as the first byte is read unchecked. Lead bytes 0xC0 and 0xC1 are left
// out since they could only start overlong forms.
Decoded Decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const size_t left = text.size() - at;
    const unsigned char b0 = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // These limits on the second byte refuse what the lead byte alone lets through: after 0xE0
        // and 0xF0 overlong forms, after 0xED surrogates, after 0xF4 values beyond U+10FFFF.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    // Must come before the reads below, which would otherwise run past the end of a cut sequence.
    if (left < length) return {};
    if (byte(1) < low || byte(1) > high) return {};
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return {};
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. Bytes C3
    // 89 give 0x03, then (0x03 << 6) | 0x09 = U+00C9.
    char32_t code = b0 & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
    return {code, length};
}

void Encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t TextCase::ToLower(char32_t code) {
    if (code < 0x80) return (code >= 'A' && code <= 'Z') ? code + 32 : code;
    // The last range that starts at or before the code.
    const auto* end = std::end(LOWER_CASE_RANGES);
    const auto* it = std::upper_bound(std::begin(LOWER_CASE_RANGES), end, code,
                                      [](char32_t c, const LowerCaseRange& r) { return c < r.first; });
    if (it == std::begin(LOWER_CASE_RANGES)) return code;
    const LowerCaseRange& range = *(it - 1);
    // The stride skips code points between capitals. In a range starting at U+0100 with stride 2
    // and delta 1, U+0102 becomes U+0103, while U+0101 is off the stride and stays.
    if (code > range.last || (code - range.first) % range.stride != 0) return code;
    // Signed arithmetic lets a negative delta subtract.
    return static_cast<char32_t>(static_cast<int64_t>(code) + range.delta);
}

std::string TextCase::ToLower(std::string_view utf8) {
    std::string out;
    // Plain ASCII (most titles and names) is lowered in one pass over a copy.
    out.assign(utf8);
    // Collects the bits of all bytes; the top bit ends up set if any byte is not ASCII.
    unsigned char high = 0;
    for (char& c : out) {
        const unsigned char b = static_cast<unsigned char>(c);
        high |= b;
        // One unsigned comparison tests both ends: a byte below 'A' wraps to a huge number and
        // fails.
        c = static_cast<char>(static_cast<unsigned>(b - 'A') < 26u ? b + 32 : b);
    }
    if (high < 0x80) return out;
    // The copy is discarded and the text rebuilt from the untouched input.
    out.clear();
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[at]);
        if (b < 0x80) {
            out += static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b);
            ++at;
            continue;
        }
        const Decoded d = Decode(utf8, at);
        if (d.length == 0) {
            out += utf8[at++];  // not UTF-8: kept as it is
            continue;
        }
        const char32_t lower = ToLower(d.code);
        if (lower == d.code)
            out.append(utf8.substr(at, d.length));
        else
            Encode(lower, out);
        // Moves by the input's length, which can differ from the output's: U+0130 takes two bytes,
        // its lower case i one.
        at += d.length;
    }
    return out;
}

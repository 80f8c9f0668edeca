#pragma once
// Culture-independent number reading shared by the CSV cell conversion, the float helper
// and the version helper. Nothing here depends on the process locale.
#include <cstdint>
#include <string_view>

// ASCII white space: tab, line feed, vertical tab, form feed, carriage return and space.
// Inline: every CSV cell passes through these.
inline bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline std::string_view TrimAsciiSpace(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A decimal integer that fits in 32 bits, with an optional leading sign and optional white
// space around it; no decimal point, no digit grouping.
bool TryParseInt32(std::string_view text, int32_t& result);

// The invariant number form: optional white space, optional sign, digits with an optional
// "." decimal point, an optional exponent ("e" or "E", optional sign, digits). No digit
// grouping, no "inf" or "nan". A value beyond the float range is not readable.
bool TryParseFloatInvariant(std::string_view text, float& result);

#include "base/core/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimAsciiSpace(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsAsciiSpace(text[begin])) ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits an optional sign off the front; false when nothing but the sign is left.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& result) {
    text = TrimAsciiSpace(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    // Read the magnitude in 64 bits so that -2147483648 fits before the sign is applied.
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    if (magnitude > limit) return false;
    result = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

bool TryParseFloatInvariant(std::string_view text, float& result) {
    text = TrimAsciiSpace(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return false;

    // Check the exact grammar first: std::from_chars would also take "inf", "nan" and hex.
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;

    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ptr != text.data() + text.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number we can use.
        if (!negativeExponent) return false;
        value = 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    const float f = static_cast<float>(value);
    result = negative ? -f : f;
    return true;
}

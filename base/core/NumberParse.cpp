#include "base/core/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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
    // Read the magnitude in 64 bits so that -2147483648 fits before the sign is applied; past
    // the limit the text is no 32-bit number whatever follows.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    uint64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        if (magnitude > limit) return false;
    }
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

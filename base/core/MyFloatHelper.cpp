/*
 * Writes numbers as text by way of a decimal digit string, so that rounding works on decimal
 * digits and not on binary fractions. Each ToString overload turns its number into a Decimal,
 * Format reads the format text, and Write rounds through RoundTo and lays out sign, groups and
 * fraction. Digits are kept without zeros at either end, and Write relies on that to recognise
 * zero and to count the decimals a number has. Parsing goes the other way and is left to
 * TryParseFloatInvariant.
 */
#include "base/core/MyFloatHelper.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "base/core/NumberParse.h"

namespace {

// A decimal number: value = 0.d1d2d3... x 10^pointPos, digits without leading zeros.
struct Decimal {
    bool negative = false;
    std::string digits;  // empty means zero
    // 1234.5 is digits "12345" with pointPos 4; 0.05 is digits "5" with pointPos -1.
    int pointPos = 0;
};

// Reads the scientific text of std::to_chars ("-1.2345e+03") into a Decimal.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') d.negative = true, ++i;
    std::string mantissa;
    int digitsBeforePoint = 0;
    bool seenPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
            continue;
        }
        mantissa += text[i];
        if (!seenPoint) ++digitsBeforePoint;
    }
    int exponent = 0;
    if (i < text.size() && text[i] == 'e') {
        std::string_view exp = text.substr(i + 1);
        // std::to_chars writes "e+03", but std::from_chars accepts no plus sign.
        if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    size_t firstNonZero = mantissa.find_first_not_of('0');
    // A fresh Decimal also drops the sign, so -0.0 is written as "0".
    if (firstNonZero == std::string::npos) return Decimal{};
    // For "-1.2345e+03" this is 1 + 3 - 0 = 4, which puts the point after "1234".
    d.pointPos = digitsBeforePoint + exponent - static_cast<int>(firstNonZero);
    d.digits = mantissa.substr(firstNonZero);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal FromDouble(double value) {
    char buffer[64];
    // Without a precision this gives the shortest digits that read back as the same double, so 0.1
    // stays "1" and not a long binary tail.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    if (ec != std::errc()) return Decimal{};
    return FromScientific(std::string_view(buffer, static_cast<size_t>(ptr - buffer)));
}

Decimal FromFloat(float value) {
    char buffer[64];
    // One digit before the point and 6 after it make the 7 significant digits; the zeros this pads
    // with are stripped in FromScientific.
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::scientific, 6);
    if (ec != std::errc()) return Decimal{};
    return FromScientific(std::string_view(buffer, static_cast<size_t>(ptr - buffer)));
}

Decimal FromInt(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart in its own type.
    uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.pointPos = static_cast<int>(d.digits.size());
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `decimals` digits after the point, the first dropped digit 5 or more rounding up.
void RoundTo(Decimal& d, int decimals) {
    // The count of leading digits that survive. It can be 0: 0.5 to no decimals keeps none, yet
    // its 5 rounds up to "1".
    const int keep = d.pointPos + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies beyond the one that decides the rounding, so the result is zero: 0.004
    // to 1 decimal gives keep = -1.
    if (keep < 0) {
        d = Decimal{d.negative, "", 0};
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        // Every kept digit was a 9, so the carry needs a new place: 9.99 to 1 decimal turns "99"
        // into "100" and pointPos 1 into 2, which is 10.0.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

char DigitAt(const Decimal& d, int index) {
    // Places outside the stored digits are zeros, both between the point and the first digit
    // (0.05) and after the last one (1200).
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

// decimals < 0: as many as the number has.
std::string Write(Decimal d, int decimals, bool grouped) {
    if (decimals >= 0) RoundTo(d, decimals);
    // Taken after rounding, so that -0.004 with "F2" gives "0.00" without a minus sign.
    const bool zero = d.digits.empty();
    const int fraction = decimals >= 0 ? decimals : std::max(0, static_cast<int>(d.digits.size()) - d.pointPos);
    std::string integer;
    if (d.pointPos < 1) {
        integer = "0";
    } else {
        for (int i = 0; i < d.pointPos; ++i) {
            // A comma goes in where a multiple of 3 integer digits remains: 1234567 gets one
            // before i = 1 and i = 4.
            if (grouped && i > 0 && (d.pointPos - i) % 3 == 0) integer += ',';
            integer += DigitAt(d, i);
        }
    }
    std::string out = (d.negative && !zero) ? "-" : "";
    out += integer;
    if (fraction > 0) {
        out += '.';
        for (int i = 0; i < fraction; ++i) out += DigitAt(d, d.pointPos + i);
    }
    return out;
}

std::string Format(const Decimal& d, std::string_view format) {
    if (format.empty() || format == "G" || format == "g") return Write(d, -1, false);
    const char kind = format[0];
    int decimals = 2;
    if (format.size() > 1) {
        int32_t parsed = 0;
        // TryParseInt32 accepts a leading sign, so "N+2" and "N-0" need the sign tests to be
        // refused.
        if (!TryParseInt32(format.substr(1), parsed) || parsed < 0 || parsed > 99 || format[1] == '+' ||
            format[1] == '-') {
            MyDebug::LogWarning("MyFloatHelper: unknown number format " + std::string(format));
            return Write(d, -1, false);
        }
        decimals = parsed;
    }
    if (kind == 'N' || kind == 'n') return Write(d, decimals, true);
    if (kind == 'F' || kind == 'f') return Write(d, decimals, false);
    // "G" with a count, such as "G5", also ends here.
    MyDebug::LogWarning("MyFloatHelper: unknown number format " + std::string(format));
    return Write(d, -1, false);
}

bool IsUsable(double value) {
    return std::isfinite(value);
}

}  // namespace

// On failure result keeps the value it had.
bool MyFloatHelper::TryParse(std::string_view text, float& result) {
    return TryParseFloatInvariant(text, result);
}

float MyFloatHelper::Parse(std::string_view text) {
    float value = 0;
    if (TryParse(text, value)) return value;
    MyDebug::Error("MyFloatHelper.Parse: not a number: " + std::string(text));
    return 0.0f;
}

std::string MyFloatHelper::ToString(double number, std::string_view format) {
    // A decimal has no infinity or NaN; such a value is written as 0.
    return Format(IsUsable(number) ? FromDouble(number) : Decimal{}, format);
}

std::string MyFloatHelper::ToString(float number, std::string_view format) {
    return Format(IsUsable(number) ? FromFloat(number) : Decimal{}, format);
}

std::string MyFloatHelper::ToString(int32_t number, std::string_view format) {
    return Format(FromInt(number), format);
}

std::string MyFloatHelper::ToString(int64_t number, std::string_view format) {
    return Format(FromInt(number), format);
}

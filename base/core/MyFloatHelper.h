#pragma once
// Numbers as texts in the "en-US" form ("." decimal point, "," group separator), whatever
// the machine's locale. Values are handled as decimals: a float is first rounded to 7
// significant digits, halves are rounded away from zero.
//
// Formats: "" or "G" (plain digits), "N<k>" (grouped, k decimals, "N" = "N2"), "F<k>"
// (ungrouped, k decimals, "F" = "F2"). Another format is logged and written as "G".
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

class MyFloatHelper {
public:
    // Malformed text is logged and reads as 0.
    static float Parse(std::string_view text);
    static bool TryParse(std::string_view text, float& result);

    static std::string ToString(double number, std::string_view format = {});
    static std::string ToString(float number, std::string_view format = {});
    static std::string ToString(int32_t number, std::string_view format = {});
    static std::string ToString(int64_t number, std::string_view format = {});

    // "N0": 1234567 gives "1,234,567".
    static std::string NumberText(double number) { return ToString(number, "N0"); }
    template <std::integral I>
    static std::string NumberText(I number) {
        return ToString(static_cast<int64_t>(number), "N0");
    }
    // "N2": 1234.5 gives "1,234.50".
    static std::string NumberText_2Decimal(double number) { return ToString(number, "N2"); }
};

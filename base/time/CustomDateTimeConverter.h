#pragma once
// The date-time text of the remote configuration's dated records, always in the invariant
// (English) form: "Monday, March 30, 2026 7:00:00 AM GMT+07:00".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"

class CustomDateTimeConverter {
public:
    static constexpr const char* DateFormat = "dddd, MMMM d, yyyy h:mm:ss tt 'GMT'zzz";

    // The value's clock reading, with the device zone's offset at that reading.
    static nlohmann::json WriteJson(const DateTime& value);
    static std::string Format(const DateTime& value);
    // The moment the text names, as a local reading; nothing (and an error line) when the
    // token is no string or the text does not match the format exactly, a weekday that does
    // not fit the date included.
    static std::optional<DateTime> ReadJson(const nlohmann::json& token);
    static std::optional<DateTime> ParseDateString(std::string_view text);
    // The same without the error line.
    static std::optional<DateTime> TryParseDateString(std::string_view text);
};

/*
 * Turns a DateTime into the English date text and reads such text back, with the names and digits
 * handled here rather than by locale-dependent calls. Writing goes from WriteJson to Format.
 * Reading goes from ReadJson through ParseDateString to TryParseDateString, which walks the text
 * with a Reader and then checks the numbers as a calendar date. The reading path holds no state
 * between calls and reports failure as an empty optional; the two outer steps add the error lines.
 */
#include "base/time/CustomDateTimeConverter.h"

#include <cstdio>

#include "base/core/MyDebug.h"

namespace {

// Indexed by DateTime::DayOfWeek, so Sunday must stay first; the parser compares the index found
// here with that same number.
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Folds ASCII letters alone, so the device's locale cannot change which names match.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Reads the text left to right; any mismatch leaves ok false.
struct Reader {
    // The position never passes the end of the text, because it advances just over characters that
    // matched; substr would throw on a start beyond the end.
    std::string_view text;
    size_t at = 0;
    bool ok = true;

    // Exact match, case included, unlike Name. After a first failure each later step does nothing,
    // so the caller can run the whole sequence and test ok once.
    void Literal(std::string_view expected) {
        if (!ok || text.substr(at, expected.size()) != expected)
            ok = false;
        else
            at += expected.size();
    }
    // Gives the index of the name found, or -1. No name in the lists used here is the beginning of
    // another, so the order of the tries does not affect the result.
    int Name(const char* const* names, int count) {
        if (!ok) return -1;
        for (int i = 0; i < count; ++i) {
            std::string_view name = names[i];
            if (EqualsIgnoreCase(text.substr(at, name.size()), name)) {
                at += name.size();
                return i;
            }
        }
        ok = false;
        return -1;
    }
    // Takes as many digits as it can up to maxDigits. The callers ask for at most four, which
    // keeps the value far inside an int.
    int Digits(size_t minDigits, size_t maxDigits) {
        if (!ok) return 0;
        size_t n = 0;
        int value = 0;
        while (n < maxDigits && at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9')
            value = value * 10 + (text[at + n++] - '0');
        if (n < minDigits) ok = false;
        at += n;
        return value;
    }
};

}  // namespace

std::string CustomDateTimeConverter::Format(const DateTime& value) {
    // Hours 0 and 12 both show as 12: 0 gives 12 AM, 12 gives 12 PM, 13 gives 1 PM.
    const int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
    const int64_t offsetSeconds = DateTime::LocalOffsetSeconds(
        value.kind() == DateTimeKind::Utc ? value.readingMillis() / 1000 : value.ToUnixMillis() / 1000);
    const int64_t offsetMinutes = offsetSeconds / 60;
    // The sign is printed on its own, so the parts must be positive: -330 minutes becomes
    // "-05:30".
    const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "%s, %s %d, %04d %d:%02d:%02d %s GMT%c%02d:%02d",
                  kWeekdays[value.DayOfWeek()], kMonths[value.Month() - 1], value.Day(), value.Year(), hour12,
                  value.Minute(), value.Second(), value.Hour() < 12 ? "AM" : "PM", offsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    return buffer;
}

nlohmann::json CustomDateTimeConverter::WriteJson(const DateTime& value) {
    return Format(value);
}

std::optional<DateTime> CustomDateTimeConverter::TryParseDateString(std::string_view text) {
    Reader r{text};
    const int weekday = r.Name(kWeekdays, 7);
    r.Literal(", ");
    // Name counts from 0 and civil months from 1. A failed match gives month 0 here, which is
    // never used because ok is already false.
    const int month = r.Name(kMonths, 12) + 1;
    r.Literal(" ");
    const int day = r.Digits(1, 2);
    r.Literal(", ");
    const int year = r.Digits(4, 4);
    r.Literal(" ");
    const int hour12 = r.Digits(1, 2);
    r.Literal(":");
    const int minute = r.Digits(2, 2);
    r.Literal(":");
    const int second = r.Digits(2, 2);
    r.Literal(" ");
    static constexpr const char* kHalves[] = {"AM", "PM"};
    const int half = r.Name(kHalves, 2);
    r.Literal(" GMT");
    int sign = 0;
    if (r.ok && r.at < text.size() && (text[r.at] == '+' || text[r.at] == '-'))
        sign = text[r.at++] == '-' ? -1 : 1;
    else
        r.ok = false;
    const int offsetHours = r.Digits(2, 2);
    r.Literal(":");
    const int offsetMinutes = r.Digits(2, 2);
    // Text left over after the offset is refused as well.
    if (!r.ok || r.at != text.size()) return std::nullopt;
    if (year < 1 || day < 1 || day > 31 || hour12 < 1 || hour12 > 12 || minute > 59 || second > 59 ||
        offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    // Undoes the 12-hour form: 12 AM gives 0, 12 PM gives 12, 7 PM gives 19.
    const int hour = hour12 % 12 + (half == 1 ? 12 : 0);
    const DateTime reading = DateTime::FromCivil(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
    // FromCivil rolls an excess day into the next month, so April 31 comes back as day 1 and is
    // caught here.
    if (reading.Day() != day || reading.DayOfWeek() != weekday) return std::nullopt;
    // The offset is subtracted to reach UTC: 7:00 at GMT+07:00 is 25,200,000 ms less, or 00:00
    // UTC. The result is then read again on the device's clock, whatever offset the text had.
    const int64_t offsetMillis = static_cast<int64_t>(sign) * (offsetHours * 60 + offsetMinutes) * 60000;
    return DateTime::LocalFromUnixMillis(reading.readingMillis() - offsetMillis);
}

std::optional<DateTime> CustomDateTimeConverter::ParseDateString(std::string_view text) {
    auto result = TryParseDateString(text);
    if (!result)
        MyDebug::LogError("CustomDateTimeConverter: the text '" + std::string(text) + "' is not in the format " +
                          DateFormat);
    return result;
}

std::optional<DateTime> CustomDateTimeConverter::ReadJson(const nlohmann::json& token) {
    // Checked first because get<std::string> throws on a token of another type.
    if (!token.is_string()) {
        MyDebug::LogError("CustomDateTimeConverter: a date must be a JSON string");
        return std::nullopt;
    }
    return ParseDateString(token.get<std::string>());
}

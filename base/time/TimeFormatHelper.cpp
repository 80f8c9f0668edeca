/*
 * Builds duration texts from a count of seconds or from two date readings. The span overloads
 * reduce their input to a clamped 32-bit count and pass it to GetStringTimeByTotalSeconds, and a
 * date given as text is parsed first. The counter formats differ in their largest unit:
 * MinuteSecond lets the minutes grow, HourMinuteSecond lets the hours grow, and the shortest form
 * picks between them.
 */
#include "base/time/TimeFormatHelper.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "base/core/NumberParse.h"
#include "base/time/CustomDateTimeConverter.h"

namespace {

// Pads to at least two characters and never cuts a longer number.
std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

// A reading in the ISO forms; nothing when the text is none of them.
std::optional<DateTime> ParseIsoReading(std::string_view text) {
    text = TrimAsciiSpace(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Checks the length and each character before parsing, so signs and spaces inside a field are
    // refused.
    auto number = [&](size_t at, size_t length, int& out) {
        if (at + length > text.size()) return false;
        int32_t value = 0;
        for (size_t i = at; i < at + length; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        if (!TryParseInt32(text.substr(at, length), value)) return false;
        out = value;
        return true;
    };
    // The length test must come before text[4] and text[7] are read; && stops at the first
    // failure.
    if (!(number(0, 4, year) && text.size() >= 10 && text[4] == '-' && number(5, 2, month) && text[7] == '-' &&
          number(8, 2, day)))
        return std::nullopt;
    if (text.size() > 10) {
        // A time part must be complete: 19 characters, with no fraction and no zone suffix.
        if (text.size() != 19 || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':' ||
            !number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second))
            return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const DateTime result = DateTime::FromCivil(year, month, day, hour, minute, second);
    if (result.Day() != day) return std::nullopt;  // 31 April and the like
    return result;
}

}  // namespace

int32_t TimeFormatHelper::ClampToInt32Seconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double truncated = std::trunc(seconds);
    // Compared as doubles before the cast, because casting a value outside the int32_t range is
    // undefined.
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(truncated);
}

std::string TimeFormatHelper::GetStringTimeByTotalSeconds(int32_t totalSeconds, bool showDay) {
    if (totalSeconds <= 0) return "";
    if (showDay) {
        // Below a minute each part would be zero and the text empty, so a remaining time is shown
        // as one minute.
        if (totalSeconds < 60) return "1m ";
        std::string text;
        if (totalSeconds >= 86400) text += std::to_string(totalSeconds / 86400) + "d ";
        // Parts that are zero are left out. 93784 seconds gives "1d 2h 3m ", while 86400 gives "1d
        // " alone.
        const int32_t hours = (totalSeconds / 3600) % 24;
        if (hours > 0) text += std::to_string(hours) + "h ";
        const int32_t minutes = (totalSeconds % 3600) / 60;
        if (minutes > 0) text += std::to_string(minutes) + "m ";
        return text;
    }
    const int32_t hours = totalSeconds / 3600;
    std::string text = std::to_string(hours);
    // 36000 seconds is ten hours, from where the number has two digits of its own. 93784 gives
    // "26:03:04".
    if (totalSeconds < 36000) text.insert(text.begin(), '0');
    return text.append(":")
        .append(TwoDigits((totalSeconds % 3600) / 60))
        .append(":")
        .append(TwoDigits(totalSeconds % 60));
}

std::string TimeFormatHelper::GetStringTimeByTimeSpan(const DateTime& dt1, const DateTime& dt2, bool showDay) {
    // Subtracts the readings as they stand, without looking at the kinds. An end before the start
    // gives a negative count and so the empty text.
    const double seconds = static_cast<double>(dt2.readingMillis() - dt1.readingMillis()) / 1000.0;
    return GetStringTimeByTotalSeconds(ClampToInt32Seconds(seconds), showDay);
}

std::string TimeFormatHelper::GetStringTimeByTimeSpan(const DateTime& dt1, std::string_view dt2, bool showDay) {
    std::optional<DateTime> reading = ParseIsoReading(dt2);
    // The variant without an error line, since text in neither form is an accepted input here.
    if (!reading) reading = CustomDateTimeConverter::TryParseDateString(dt2);
    // MinValue is the earliest reading, so the span cannot be positive and the text comes out
    // empty.
    return GetStringTimeByTimeSpan(dt1, reading.value_or(DateTime::MinValue()), showDay);
}

std::string TimeFormatHelper::MinuteSecond(int32_t totalSeconds) {
    if (totalSeconds < 0) return "00:00";
    const int32_t minutes = totalSeconds / 60;
    const int32_t seconds = totalSeconds % 60;
    std::string text = std::to_string(minutes);
    // Minutes are not carried into hours: 3725 seconds gives "62:05", and 599 gives "09:59".
    if (totalSeconds <= 599) text.insert(text.begin(), '0');
    return text.append(":").append(TwoDigits(seconds));
}

std::string TimeFormatHelper::HourMinuteSecond(int32_t totalSeconds) {
    if (totalSeconds < 0) return "00:00";
    const int32_t hours = totalSeconds / 3600;
    std::string text = std::to_string(hours);
    if (totalSeconds <= 35999) text.insert(text.begin(), '0');
    return text.append(":")
        .append(TwoDigits((totalSeconds % 3600) / 60))
        .append(":")
        .append(TwoDigits(totalSeconds % 60));
}

std::string TimeFormatHelper::HourMinuteSecond_Shortest(int32_t totalSeconds) {
    if (totalSeconds < 0) return "00:00:00";
    // The hour field appears from one hour on: 3599 gives "59:59", 3600 gives "01:00:00".
    if (totalSeconds >= 3600) return HourMinuteSecond(totalSeconds);
    return MinuteSecond(totalSeconds);
}

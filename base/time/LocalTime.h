/*
 * Offers the UtcTime interface for the device's calendar. Clock counts and conversions to Unix
 * time are forwarded unchanged, while the calendar methods start from Now, which shifts the
 * current moment into the device's zone. From there ToDay cuts the reading to midnight and the
 * other dates are counted from that day.
 */
#pragma once
// The UtcTime operations on the device's local clock and calendar. The second counts are
// true Unix values, the same as UtcTime's.
#include <cstdint>

#include "base/time/DateTime.h"
#include "base/time/UtcTime.h"

class LocalTime {
public:
    // Taken from UtcTime so that the two classes cannot drift apart.
    static constexpr int32_t SECOND_IN_MINUTE = UtcTime::SECOND_IN_MINUTE;
    static constexpr int32_t SECOND_IN_HOUR = UtcTime::SECOND_IN_HOUR;
    static constexpr int32_t SECOND_IN_DAY = UtcTime::SECOND_IN_DAY;
    static constexpr int32_t SECOND_IN_3_DAY = UtcTime::SECOND_IN_3_DAY;
    static constexpr int32_t SECOND_IN_7_DAY = UtcTime::SECOND_IN_7_DAY;
    static constexpr int32_t SECOND_IN_10_DAY = UtcTime::SECOND_IN_10_DAY;
    static constexpr int32_t SECOND_IN_30_DAY = UtcTime::SECOND_IN_30_DAY;
    static constexpr int32_t SHIFT_TIME = UtcTime::SHIFT_TIME;

    static int64_t CurrentSeconds() { return UtcTime::CurrentSeconds(); }
    static int64_t CurrentMilliSeconds() { return UtcTime::CurrentMilliSeconds(); }
    static int32_t CurrentShiftSeconds() { return UtcTime::CurrentShiftSeconds(); }
    static int32_t GetShiftSeconds(int64_t time, int32_t minValue) { return UtcTime::GetShiftSeconds(time, minValue); }
    static int32_t HoursFromBegin2020() { return UtcTime::HoursFromBegin2020(); }
    static int64_t ConvertToUnixTimestamp(const DateTime& date) { return UtcTime::ConvertToUnixTimestamp(date); }
    static int64_t ConvertToUnixTimestampInMilli(const DateTime& date) {
        return UtcTime::ConvertToUnixTimestampInMilli(date);
    }
    // 1970-01-01 plus the seconds, marked local but not shifted: the reading is the UTC one.
    static DateTime ConvertFromUnixTimestamp(double seconds) {
        return UtcTime::ConvertFromUnixTimestamp(seconds).WithKind(DateTimeKind::Local);
    }
    static int32_t FindDiffDays(const DateTime& oldTime, const DateTime& newTime) {
        return UtcTime::FindDiffDays(oldTime, newTime);
    }
    static int32_t FindDiffDays(int64_t oldTime, int64_t newTime) { return UtcTime::FindDiffDays(oldTime, newTime); }

    // Uses UtcTime's clock, so a pinned moment applies here too.
    static DateTime Now() { return DateTime::LocalFromUnixMillis(UtcTime::CurrentMilliSeconds()); }
    static DateTime ToDay() { return Now().Date(); }
    // Adds a day to the reading, not 24 hours to the moment, so the result is 00:00 even across a
    // daylight change.
    static DateTime Tomorrow() { return ToDay().AddDays(1); }
    static DateTime NextMidnightDays(int32_t days) { return ToDay().AddDays(days); }
    static DateTime NextSunday() { return UtcTime::NextSundayAfter(ToDay()); }
    // On a Sunday this is today, since NextSunday is then seven days ahead.
    static DateTime PreviousSunday() { return NextSunday().AddDays(-7); }
    // The first day of the following month at 00:00, with kind Unspecified, which ToUnixMillis
    // treats as a local reading.
    static DateTime NextMonth() { return UtcTime::NextMonthAfter(ToDay()); }
};

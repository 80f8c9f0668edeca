#pragma once
// The current moment and calendar operations on the UTC calendar. Shift seconds count from
// 2020-01-01 00:00:00 UTC, the form in which saved data keeps its time stamps.
#include <cstdint>
#include <optional>

#include "base/time/DateTime.h"

class UtcTime {
public:
    static constexpr int32_t SECOND_IN_MINUTE = 60;
    static constexpr int32_t SECOND_IN_HOUR = 3600;
    static constexpr int32_t SECOND_IN_DAY = 86400;
    static constexpr int32_t SECOND_IN_3_DAY = 259200;
    static constexpr int32_t SECOND_IN_7_DAY = 604800;
    static constexpr int32_t SECOND_IN_10_DAY = 864000;
    static constexpr int32_t SECOND_IN_30_DAY = 2592000;
    static constexpr int32_t SHIFT_TIME = 1577836800;

    static int64_t CurrentSeconds();
    static int64_t CurrentMilliSeconds();
    // Wraps in 2088, when shift seconds leave the 32-bit range.
    static int32_t CurrentShiftSeconds();
    static int32_t GetShiftSeconds(int64_t time, int32_t minValue);
    static int32_t HoursFromBegin2020();
    static int64_t ConvertToUnixTimestamp(const DateTime& date);
    static int64_t ConvertToUnixTimestampInMilli(const DateTime& date);
    static DateTime ConvertFromUnixTimestamp(double seconds);
    // Whole days between the calendar dates of the two readings, as they stand.
    static int32_t FindDiffDays(const DateTime& oldTime, const DateTime& newTime);
    static int32_t FindDiffDays(int64_t oldTime, int64_t newTime);

    static DateTime Now();
    static DateTime ToDay();
    static DateTime Tomorrow();
    static DateTime NextMidnightDays(int32_t days);
    static DateTime NextSunday();
    static DateTime PreviousSunday();
    static DateTime NextMonth();

    // Tests pin the clock to a Unix millisecond; nothing pins it in the game.
    static void SetNowOverride(std::optional<int64_t> unixMillis) { nowOverride = unixMillis; }

    // Shared by both calendars: the rules on a given day.
    static DateTime NextSundayAfter(const DateTime& today);
    static DateTime NextMonthAfter(const DateTime& today);

private:
    static inline std::optional<int64_t> nowOverride;
};

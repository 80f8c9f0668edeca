/*
 * Supplies the current time and derives UTC dates and second counts from it. Now and the counts go
 * through CurrentMilliSeconds, so an override set there moves them all together. The day methods
 * build on ToDay, and the Sunday and month rules take the day as a parameter so that LocalTime can
 * apply them to its own calendar.
 */
#include "base/time/UtcTime.h"

#include <chrono>
#include <cmath>

#include "engine/core/ResetRegistrar.h"

namespace {
// A fresh game after Engine::Reset: the real clock again.
const engine::ResetRegistrar kResetStatics([] { UtcTime::SetNowOverride(std::nullopt); });
}  // namespace

namespace {
// Rounds down for negative values too: -1500 ms becomes second -2, where plain division would give
// -1.
int64_t FloorDivide(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

int64_t UtcTime::CurrentMilliSeconds() {
    // The override is returned as it is and does not advance with real time.
    if (nowOverride) return *nowOverride;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t UtcTime::CurrentSeconds() {
    return FloorDivide(CurrentMilliSeconds(), 1000);
}

int32_t UtcTime::CurrentShiftSeconds() {
    return static_cast<int32_t>(CurrentSeconds() - SHIFT_TIME);
}

// minValue is the floor of the result: time 1577836860 with a minimum of 0 gives 60, and time 0
// gives 0.
int32_t UtcTime::GetShiftSeconds(int64_t time, int32_t minValue) {
    const int32_t shift = static_cast<int32_t>(time - SHIFT_TIME);
    return shift > minValue ? shift : minValue;
}

int32_t UtcTime::HoursFromBegin2020() {
    return static_cast<int32_t>((CurrentSeconds() - SHIFT_TIME) / 3600);
}

int64_t UtcTime::ConvertToUnixTimestamp(const DateTime& date) {
    return FloorDivide(date.ToUnixMillis(), 1000);
}

int64_t UtcTime::ConvertToUnixTimestampInMilli(const DateTime& date) {
    return date.ToUnixMillis();
}

DateTime UtcTime::ConvertFromUnixTimestamp(double seconds) {
    // Out-of-range and NaN inputs land on the ends of the calendar (NaN on the epoch) rather
    // than in an undefined conversion.
    double millis = std::isnan(seconds) ? 0.0 : std::round(seconds * 1000.0);
    if (millis < static_cast<double>(DateTime::MIN_READING_MILLIS))
        millis = static_cast<double>(DateTime::MIN_READING_MILLIS);
    if (millis > static_cast<double>(DateTime::MAX_READING_MILLIS))
        millis = static_cast<double>(DateTime::MAX_READING_MILLIS);
    return DateTime(static_cast<int64_t>(millis), DateTimeKind::Utc);
}

int32_t UtcTime::FindDiffDays(const DateTime& oldTime, const DateTime& newTime) {
    // Both times are cut to midnight first, so 23:59 to 00:01 the next day counts as 1. The result
    // is negative when newTime lies on an earlier date.
    return static_cast<int32_t>((newTime.Date().readingMillis() - oldTime.Date().readingMillis()) /
                                DateTime::MILLIS_PER_DAY);
}

int32_t UtcTime::FindDiffDays(int64_t oldTime, int64_t newTime) {
    return FindDiffDays(ConvertFromUnixTimestamp(static_cast<double>(oldTime)),
                        ConvertFromUnixTimestamp(static_cast<double>(newTime)));
}

DateTime UtcTime::Now() {
    return DateTime(CurrentMilliSeconds(), DateTimeKind::Utc);
}

DateTime UtcTime::ToDay() {
    return Now().Date();
}

DateTime UtcTime::Tomorrow() {
    return ToDay().AddDays(1);
}

DateTime UtcTime::NextMidnightDays(int32_t days) {
    return ToDay().AddDays(days);
}

DateTime UtcTime::NextSundayAfter(const DateTime& today) {
    const DateTime day = today.Date();
    // Sunday is 0, so Wednesday (3) adds 4. A Sunday would add 0 and is moved on a full week,
    // which keeps the result strictly after today.
    int add = (7 - day.DayOfWeek()) % 7;
    if (add == 0) add = 7;
    return day.AddDays(add);
}

DateTime UtcTime::NextMonthAfter(const DateTime& today) {
    int year = today.Year();
    int month = today.Month() + 1;
    // December gives 13 and turns into January of the next year.
    if (month > 12) month = 1, ++year;
    return DateTime::FromCivil(year, month, 1, 0, 0, 0, 0, DateTimeKind::Unspecified);
}

DateTime UtcTime::NextSunday() {
    return NextSundayAfter(ToDay());
}

DateTime UtcTime::PreviousSunday() {
    // The latest Sunday up to and including today: on a Wednesday +4 - 7 goes back three days.
    return NextSunday().AddDays(-7);
}

DateTime UtcTime::NextMonth() {
    return NextMonthAfter(ToDay());
}

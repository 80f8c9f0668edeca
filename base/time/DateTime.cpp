/*
 * Converts between one signed millisecond count and calendar fields, and between clock readings
 * and Unix moments. The field getters split the count into a day number and a time of day, both by
 * floor division so that dates before 1970 work too. Zone rules enter just in ToUnixMillis and
 * LocalOffsetSeconds, through the C library.
 */
#include "base/time/DateTime.h"

#include <chrono>
#include <ctime>

namespace {

// Rounds toward negative infinity, where plain division rounds toward zero: -1 ms belongs to day
// -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::chrono::year_month_day Civil(int64_t readingMillis) {
    const auto days = std::chrono::sys_days(std::chrono::days(FloorDiv(readingMillis, DateTime::MILLIS_PER_DAY)));
    return std::chrono::year_month_day(days);
}

// Stays within 0 to 86,399,999 for negative readings too: -1 gives 86,399,999, which is
// 23:59:59.999.
int64_t MillisOfDay(int64_t readingMillis) {
    return readingMillis - FloorDiv(readingMillis, DateTime::MILLIS_PER_DAY) * DateTime::MILLIS_PER_DAY;
}

}  // namespace

DateTime::DateTime(int64_t readingMillis, DateTimeKind kind)
    : reading(readingMillis < MIN_READING_MILLIS   ? MIN_READING_MILLIS
              : readingMillis > MAX_READING_MILLIS ? MAX_READING_MILLIS
                                                   : readingMillis),
      dateKind(kind) {}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    using namespace std::chrono;
    // The month must be 1 to 12. A day past the month's end counts on into the next month, and the
    // parsers rely on this to detect such dates.
    const sys_days days = year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day)));
    const int64_t millis = static_cast<int64_t>(days.time_since_epoch().count()) * MILLIS_PER_DAY +
                           ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(millis, kind);
}

int DateTime::Year() const {
    return static_cast<int>(Civil(reading).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(reading).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(reading).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(MillisOfDay(reading) / 3600000);
}
int DateTime::Minute() const {
    return static_cast<int>(MillisOfDay(reading) / 60000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(MillisOfDay(reading) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(MillisOfDay(reading) % 1000);
}

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const int64_t days = FloorDiv(reading, MILLIS_PER_DAY);
    // The +7 lifts a negative remainder: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(FloorDiv(reading, MILLIS_PER_DAY) * MILLIS_PER_DAY, dateKind);
}

int64_t DateTime::ToUnixMillis() const {
    if (dateKind == DateTimeKind::Utc) return reading;
    // mktime reads the fields as a local clock reading and knows the zone's daylight rules.
    const int64_t readingSeconds = FloorDiv(reading, 1000);
    const time_t asUtc = static_cast<time_t>(readingSeconds);
    std::tm fields{};
    if (!gmtime_r(&asUtc, &fields)) return reading;
    // Lets mktime decide whether daylight time applies; the 0 left by gmtime_r would declare
    // standard time and shift summer readings.
    fields.tm_isdst = -1;
    const time_t local = mktime(&fields);
    if (local == static_cast<time_t>(-1)) return reading;
    // mktime works in whole seconds, so the milliseconds cut off by the floor are added back.
    return static_cast<int64_t>(local) * 1000 + (reading - readingSeconds * 1000);
}

int64_t DateTime::LocalOffsetSeconds(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    // A moment the C library cannot convert counts as offset 0.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

DateTime DateTime::LocalFromUnixMillis(int64_t unixMillis) {
    // Floored so that a moment before 1970 falls in its own second.
    const int64_t offset = LocalOffsetSeconds(FloorDiv(unixMillis, 1000));
    return DateTime(unixMillis + offset * 1000, DateTimeKind::Local);
}

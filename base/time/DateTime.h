#pragma once
// A calendar date and time of day to the millisecond, with its kind: a UTC reading, a
// reading of the device's local clock, or a reading of unknown zone. Calendar arithmetic is
// on the reading; zone conversions go through the C library's time zone (TZ), never the
// locale.
#include <cstdint>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t MILLIS_PER_DAY = 86400000;
    // 0001-01-01 and 9999-12-31 23:59:59.999, the range of readings.
    static constexpr int64_t MIN_READING_MILLIS = -62135596800000;
    static constexpr int64_t MAX_READING_MILLIS = 253402300799999;

    DateTime() = default;
    // Milliseconds of the reading counted from 1970-01-01 00:00 on the same clock; clamped
    // to the range of readings.
    DateTime(int64_t readingMillis, DateTimeKind kind);
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return DateTime(MIN_READING_MILLIS, DateTimeKind::Unspecified); }

    int64_t readingMillis() const { return reading; }
    DateTimeKind kind() const { return dateKind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Sunday = 0 .. Saturday = 6.
    int DayOfWeek() const;

    // 00:00 of the reading's day, same kind.
    DateTime Date() const;
    DateTime AddDays(int64_t days) const { return DateTime(reading + days * MILLIS_PER_DAY, dateKind); }
    DateTime AddMillis(int64_t millis) const { return DateTime(reading + millis, dateKind); }
    DateTime WithKind(DateTimeKind k) const { return DateTime(reading, k); }

    // The moment as Unix milliseconds: a UTC reading as it is, a local or unknown one taken
    // as a reading of the device's clock.
    int64_t ToUnixMillis() const;
    DateTime ToUniversalTime() const { return DateTime(ToUnixMillis(), DateTimeKind::Utc); }
    // The device's clock reading of a moment.
    static DateTime LocalFromUnixMillis(int64_t unixMillis);
    // The device zone's offset from UTC, in seconds, at a moment.
    static int64_t LocalOffsetSeconds(int64_t unixSeconds);

    bool operator==(const DateTime&) const = default;

private:
    int64_t reading = 0;
    DateTimeKind dateKind = DateTimeKind::Unspecified;
};

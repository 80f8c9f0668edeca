/*
 * Checks the time helpers: duration texts, UTC and local calendar arithmetic, Unix conversions and
 * a fixed date text form. Results would otherwise hang on the machine's clock and zone, so the
 * fixture starts each test in UTC, and tests that read the current time pin it first. Both
 * settings belong to the whole process and are undone afterwards. Many expected values sit on an
 * edge, such as midnight, the end of a year or the 32-bit limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "base/time/CustomDateTimeConverter.h"
#include "base/time/LocalTime.h"
#include "base/time/TimeFormatHelper.h"
#include "base/time/UtcTime.h"
#include "engine/core/Log.h"

namespace {

// Runs a test in a fixed time zone given as a POSIX TZ text (no zone database needed) and
// with the clock pinned.
class TimeTest : public ::testing::Test {
protected:
    // The old value is copied because setenv may invalidate the pointer from getenv. hadTz keeps
    // an unset variable apart from one set to an empty text, so that each can be restored as it
    // was.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        if (tz) savedTz = tz;
        SetZone("UTC0");
    }
    void TearDown() override {
        UtcTime::SetNowOverride(std::nullopt);
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up the changed variable for local time once tzset runs.
        tzset();
    }
    static void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Pins the clock to a UTC moment, by default midnight of the given day, with the milliseconds
    // at 0.
    static void PinUtc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        UtcTime::SetNowOverride(DateTime::FromCivil(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).readingMillis());
    }
    bool hadTz = false;
    std::string savedTz;
};

struct DurationCase {
    // Picks the formatter that the switch in the test calls.
    enum Kind { WithDays, WithoutDays, MinSec, HourMinSec, Shortest } kind;
    int32_t seconds;
    const char* text;
};

TEST_F(TimeTest, DurationTexts) {
    using K = DurationCase;
    // With days, zero parts are left out and each part shown ends in a space. Under a minute shows
    // as "1m ", but other spare seconds are dropped: 90061 is 1 day, 1 hour, 1 minute and 1 second
    // and gives "1d 1h 1m ". Without days the hours are not capped, so 360000 gives "100:00:00".
    // MinSec likewise lets minutes pass 59: 3725 is 62 * 60 + 5. Zero and negative input gives an
    // empty text or a zero time, depending on the formatter.
    const DurationCase cases[] = {
        {K::WithDays, 0, ""},
        {K::WithDays, -5, ""},
        {K::WithDays, 59, "1m "},
        {K::WithDays, 120, "2m "},
        {K::WithDays, 3600, "1h "},
        {K::WithDays, 7260, "2h 1m "},
        {K::WithDays, 86400, "1d "},
        {K::WithDays, 90061, "1d 1h 1m "},
        {K::WithoutDays, 5, "00:00:05"},
        {K::WithoutDays, 3725, "01:02:05"},
        {K::WithoutDays, 36000, "10:00:00"},
        {K::WithoutDays, 360000, "100:00:00"},
        {K::WithoutDays, 0, ""},
        {K::MinSec, 59, "00:59"},
        {K::MinSec, 600, "10:00"},
        {K::MinSec, 3725, "62:05"},
        {K::MinSec, -1, "00:00"},
        {K::MinSec, 0, "00:00"},
        {K::HourMinSec, 3725, "01:02:05"},
        {K::HourMinSec, 45296, "12:34:56"},
        {K::HourMinSec, -1, "00:00"},
        {K::Shortest, -5, "00:00:00"},
        {K::Shortest, 3599, "59:59"},
        {K::Shortest, 3600, "01:00:00"},
    };
    for (const auto& c : cases) {
        std::string text;
        switch (c.kind) {
            case K::WithDays:
                text = TimeFormatHelper::GetStringTimeByTotalSeconds(c.seconds, true);
                break;
            case K::WithoutDays:
                text = TimeFormatHelper::GetStringTimeByTotalSeconds(c.seconds, false);
                break;
            case K::MinSec:
                text = TimeFormatHelper::MinuteSecond(c.seconds);
                break;
            case K::HourMinSec:
                text = TimeFormatHelper::HourMinuteSecond(c.seconds);
                break;
            case K::Shortest:
                text = TimeFormatHelper::HourMinuteSecond_Shortest(c.seconds);
                break;
        }
        EXPECT_EQ(text, c.text) << "kind " << c.kind << " seconds " << c.seconds;
    }
}

TEST_F(TimeTest, SpansBeyondThirtyTwoBitsAreClamped) {
    EXPECT_EQ(TimeFormatHelper::ClampToInt32Seconds(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TimeFormatHelper::ClampToInt32Seconds(-1e12), std::numeric_limits<int32_t>::min());
    // The fraction is cut towards zero, not rounded down to -3; NaN becomes 0.
    EXPECT_EQ(TimeFormatHelper::ClampToInt32Seconds(-2.9), -2);
    EXPECT_EQ(TimeFormatHelper::ClampToInt32Seconds(std::numeric_limits<double>::quiet_NaN()), 0);
    const DateTime early = DateTime::FromCivil(1, 1, 1);
    const DateTime late = DateTime::FromCivil(9999, 12, 31);
    // The span is clamped to 2147483647 seconds: 596523 hours take 2147482800, and the 847 left
    // are 14 minutes and 7 seconds.
    EXPECT_EQ(TimeFormatHelper::GetStringTimeByTimeSpan(early, late, false), "596523:14:07");
    EXPECT_EQ(TimeFormatHelper::GetStringTimeByTimeSpan(late, early, true), "");
    const DateTime start = DateTime::FromCivil(2026, 1, 1);
    // 3725.999 seconds lose their fraction and read as 3725, which is 1 hour, 2 minutes and 5
    // seconds.
    EXPECT_EQ(TimeFormatHelper::GetStringTimeByTimeSpan(start, start.AddMillis(3725999), false), "01:02:05");
    EXPECT_EQ(TimeFormatHelper::GetStringTimeByTimeSpan(start, "2026-01-02 01:01:00", true), "1d 1h 1m ");
    // An end time that cannot be parsed gives an empty text, the same as a span that runs
    // backwards.
    EXPECT_EQ(TimeFormatHelper::GetStringTimeByTimeSpan(start, "not a date", true), "");
}

TEST_F(TimeTest, ShiftSeconds) {
    PinUtc(2020, 1, 1, 0, 0, 10);
    EXPECT_EQ(UtcTime::CurrentShiftSeconds(), 10);
    // The same moment counted from 1970; the shifted count starts at the beginning of 2020,
    // 1577836800 seconds later, and so reads 10.
    EXPECT_EQ(UtcTime::CurrentSeconds(), 1577836810);
    EXPECT_EQ(UtcTime::HoursFromBegin2020(), 0);
    // The second argument is a lower bound: the shifted value is -800, which a bound of 0 raises
    // to 0 and a bound of -1000 lets through.
    EXPECT_EQ(UtcTime::GetShiftSeconds(UtcTime::SHIFT_TIME - 800, 0), 0);
    EXPECT_EQ(UtcTime::GetShiftSeconds(UtcTime::SHIFT_TIME - 800, -1000), -800);
    PinUtc(2020, 1, 2, 5);
    EXPECT_EQ(UtcTime::HoursFromBegin2020(), 29);
    EXPECT_EQ(LocalTime::CurrentShiftSeconds(), UtcTime::CurrentShiftSeconds());
}

TEST_F(TimeTest, DayDifferences) {
    // Named for the time of day: late falls two minutes before early. The difference is still a
    // full day because calendar dates are compared, not elapsed hours, and it is negative when the
    // second date comes first.
    const DateTime late = DateTime::FromCivil(2026, 3, 1, 23, 59);
    const DateTime early = DateTime::FromCivil(2026, 3, 2, 0, 1);
    EXPECT_EQ(UtcTime::FindDiffDays(late, early), 1);
    EXPECT_EQ(UtcTime::FindDiffDays(early, late), -1);
    const int64_t a = UtcTime::ConvertToUnixTimestamp(late.WithKind(DateTimeKind::Utc));
    EXPECT_EQ(UtcTime::FindDiffDays(a, a + 120), 1);
    EXPECT_EQ(LocalTime::FindDiffDays(a, a + 120), 1);
}

TEST_F(TimeTest, SundaysAndMonths) {
    PinUtc(2026, 3, 29, 15);  // a Sunday
    // On a Sunday the next one is a week away, while the previous one is that same day at
    // midnight.
    EXPECT_EQ(UtcTime::NextSunday(), DateTime::FromCivil(2026, 4, 5, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(UtcTime::PreviousSunday(), DateTime::FromCivil(2026, 3, 29, 0, 0, 0, 0, DateTimeKind::Utc));
    PinUtc(2026, 3, 30, 15);  // a Monday
    EXPECT_EQ(UtcTime::PreviousSunday(), DateTime::FromCivil(2026, 3, 29, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(UtcTime::Tomorrow(), DateTime::FromCivil(2026, 3, 31, 0, 0, 0, 0, DateTimeKind::Utc));
    // Counts midnights from the start of today, so 30 March plus 3 days runs over into April.
    EXPECT_EQ(UtcTime::NextMidnightDays(3), DateTime::FromCivil(2026, 4, 2, 0, 0, 0, 0, DateTimeKind::Utc));
    PinUtc(2026, 12, 31, 23);
    EXPECT_EQ(UtcTime::NextMonth(), DateTime::FromCivil(2027, 1, 1));
}

TEST_F(TimeTest, LocalCalendarFollowsTheZone) {
    // POSIX counts offsets westwards, hence the minus sign for a zone ahead of UTC.
    SetZone("XST-7");         // seven hours east of UTC, no daylight time
    PinUtc(2026, 3, 28, 20);  // Saturday 20:00 UTC is Sunday 03:00 local
    EXPECT_EQ(LocalTime::Now().Hour(), 3);
    EXPECT_EQ(LocalTime::Now().kind(), DateTimeKind::Local);
    EXPECT_EQ(LocalTime::ToDay(), DateTime::FromCivil(2026, 3, 29, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(LocalTime::PreviousSunday().Day(), 29);
    // In UTC it is still Saturday the 28th, so the last Sunday lies a week before the local one.
    EXPECT_EQ(UtcTime::PreviousSunday().Day(), 22);
    EXPECT_EQ(LocalTime::CurrentSeconds(), UtcTime::CurrentSeconds());
    // A local reading converts to its true Unix value.
    EXPECT_EQ(LocalTime::ConvertToUnixTimestamp(LocalTime::Now()), UtcTime::CurrentSeconds());
    // Marked local but not shifted.
    EXPECT_EQ(LocalTime::ConvertFromUnixTimestamp(0).Hour(), 0);
}

TEST_F(TimeTest, DateStringsInTheFixedForm) {
    SetZone("XST-7");
    auto moment = CustomDateTimeConverter::ParseDateString("Monday, March 30, 2026 7:00:00 AM GMT+07:00");
    ASSERT_TRUE(moment.has_value());
    // 7:00 at seven hours ahead of UTC is midnight UTC on the same day.
    EXPECT_EQ(moment->ToUnixMillis(), DateTime::FromCivil(2026, 3, 30, 0, 0, 0, 0, DateTimeKind::Utc).readingMillis());
    EXPECT_EQ(moment->kind(), DateTimeKind::Local);
    // Gives back the same text because the process zone has the offset that was parsed.
    EXPECT_EQ(CustomDateTimeConverter::Format(*moment), "Monday, March 30, 2026 7:00:00 AM GMT+07:00");
    EXPECT_EQ(CustomDateTimeConverter::WriteJson(DateTime::FromCivil(2026, 1, 4, 12, 5, 9)),
              "Sunday, January 4, 2026 12:05:09 PM GMT+07:00");

    // The offset in the text counts, not the process zone: 23:30 plus 2:30 is 02:00 UTC on the
    // next day.
    auto other = CustomDateTimeConverter::ReadJson("Sunday, March 29, 2026 11:30:00 PM GMT-02:30");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(UtcTime::ConvertToUnixTimestamp(*other),
              UtcTime::ConvertToUnixTimestamp(DateTime::FromCivil(2026, 3, 30, 2, 0, 0, 0, DateTimeKind::Utc)));

    const char* bad[] = {
        "Tuesday, March 30, 2026 7:00:00 AM GMT+07:00",  // weekday does not fit
        "Monday, March 30, 2026 7:00:00 AM",             // no offset
        "Monday, March 30, 2026 13:00:00 AM GMT+07:00",  // hour past 12
        "Monday, March 30, 2026 7:0:00 AM GMT+07:00",    // one-digit minutes
        "Monday, February 30, 2026 7:00:00 AM GMT+07:00",
        "Monday, March 30, 2026 7:00:00 AM GMT+07:00 ",
        "",
    };
    for (const char* text : bad) {
        // A new capture for each text, so that exactly one log line is tied to each rejected
        // input.
        engine::LogCapture log;
        EXPECT_FALSE(CustomDateTimeConverter::ParseDateString(text).has_value()) << text;
        EXPECT_EQ(log.Count(), 1u) << text;
    }
    // JSON that is not a string gives no value.
    EXPECT_FALSE(CustomDateTimeConverter::ReadJson(42).has_value());
}

TEST_F(TimeTest, UnixConversions) {
    const DateTime utc = UtcTime::ConvertFromUnixTimestamp(1.2345);
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    // 1.2345 s is 1234.5 ms and is rounded to 1235.
    EXPECT_EQ(UtcTime::ConvertToUnixTimestampInMilli(utc), 1235);
    // Whole seconds are rounded down, also before 1970: -1.5 becomes -2, not -1.
    EXPECT_EQ(UtcTime::ConvertToUnixTimestamp(UtcTime::ConvertFromUnixTimestamp(-1.5)), -2);
    // A value far out of range is held at the last supported year, and NaN falls back to 1970.
    EXPECT_EQ(UtcTime::ConvertFromUnixTimestamp(1e300).Year(), 9999);
    EXPECT_EQ(UtcTime::ConvertFromUnixTimestamp(std::numeric_limits<double>::quiet_NaN()).Year(), 1970);
}

}  // namespace

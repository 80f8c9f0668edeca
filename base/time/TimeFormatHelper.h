#pragma once
// Duration texts for labels and counters, in plain decimal digits.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/time/DateTime.h"

class TimeFormatHelper {
public:
    // With showDay: "1d 2h 3m " (seconds never shown, below a minute "1m "); without:
    // "HH:MM:SS" with the hours not split into days. Empty for 0 or less.
    static std::string GetStringTimeByTotalSeconds(int32_t totalSeconds, bool showDay);
    // The whole seconds from dt1 to dt2, held in 32 bits (longer spans are clamped).
    static std::string GetStringTimeByTimeSpan(const DateTime& dt1, const DateTime& dt2, bool showDay);
    // dt2 given as text: ISO 8601 ("2026-03-30", "2026-03-30 07:00:00", "2026-03-30T07:00:00")
    // or the remote-configuration date form. Unreadable text gives the empty text.
    static std::string GetStringTimeByTimeSpan(const DateTime& dt1, std::string_view dt2, bool showDay);
    static std::string MinuteSecond(int32_t totalSeconds);
    static std::string HourMinuteSecond(int32_t totalSeconds);
    static std::string HourMinuteSecond_Shortest(int32_t totalSeconds);

    // Whole seconds of a span, truncated toward zero and clamped to 32 bits (NaN gives 0).
    static int32_t ClampToInt32Seconds(double seconds);
};

#pragma once
// Seconds and days of a clock's date-time, and the short duration texts the screens show.
//
//   TimeHelper::FormatTime(std::chrono::hours{27});   // "01d 03h"
//
// The date-times are compared as their clock fields read, without any time-zone conversion.
#include <cstdint>
#include <string>

#include "services/core/DateTimeUtils.h"

namespace farmshop {

class TimeHelper {
public:
    static constexpr DateTime Epoch{};  // 1970-01-01 00:00:00, local time

    static std::int64_t TotalSeconds(DateTime dateTime);
    // The two largest units of the span, each of at least two digits: "02d 05h" from a day up,
    // "03h 07m" from an hour, else "00m 42s". A negative span reads as its size.
    static std::string FormatTime(TimeSpan timeSpan);
    static int DaysSinceExcelOriginDate(DateTime date);
};

}  // namespace farmshop

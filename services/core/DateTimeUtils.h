#pragma once
// The framework's date-time values and seconds since 1970 in UTC.
//
//   DateTimeOffset now = time.CurrentDateTimeOffset();   // clock fields and their UTC offset
//   std::int64_t stamp = DateTimeUtils::ToTimestamp(now.UtcDateTime());
//
// A DateTime is a date and a time of day as a clock shows them, with no zone of its own; a
// DateTimeOffset pairs one with how far that clock is ahead of UTC. Both count whole seconds,
// which is all the device clocks behind them give.
#include <chrono>
#include <cstdint>

namespace farmshop {

using DateTime = std::chrono::local_seconds;
using TimeSpan = std::chrono::seconds;

struct DateTimeOffset {
    DateTime dateTime;
    TimeSpan offset{0};

    std::chrono::sys_seconds UtcDateTime() const {
        return std::chrono::sys_seconds{dateTime.time_since_epoch() - offset};
    }
    friend DateTimeOffset operator+(DateTimeOffset time, TimeSpan span) {
        return {time.dateTime + span, time.offset};
    }
    bool operator==(const DateTimeOffset&) const = default;
};

class DateTimeUtils {
public:
    static constexpr std::chrono::sys_seconds epoch{};  // 1970-01-01 00:00:00 UTC

    static std::chrono::sys_seconds FromTimestamp(std::int64_t seconds) {
        return epoch + std::chrono::seconds{seconds};
    }
    static std::int64_t ToTimestamp(std::chrono::sys_seconds dateTime) {
        return (dateTime - epoch).count();
    }
};

}  // namespace farmshop

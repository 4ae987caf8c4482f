/*
 * Converts date-times to whole seconds or days by subtracting a fixed origin, and turns a span
 * into a two-unit text.
 */
#include "services/core/TimeHelper.h"

#include <fmt/format.h>

namespace farmshop {

std::int64_t TimeHelper::TotalSeconds(DateTime dateTime) {
    return (dateTime - Epoch).count();
}

std::string TimeHelper::FormatTime(TimeSpan timeSpan) {
    const auto count = static_cast<std::uint64_t>(timeSpan.count());
    // Subtracting as unsigned gives the size even of the lowest 64-bit count, whose signed
    // negation would overflow.
    const std::uint64_t total = timeSpan.count() < 0 ? 0 - count : count;
    const std::uint64_t days = total / 86'400;
    // For 3,725 seconds this gives 1 hour and then 62 % 60 = 2 minutes, so "01h 02m".
    const std::uint64_t hours = total / 3'600 % 24;
    const std::uint64_t minutes = total / 60 % 60;
    if (days > 0) {
        return fmt::format("{:02}d {:02}h", days, hours);
    }
    if (hours > 0) {
        return fmt::format("{:02}h {:02}m", hours, minutes);
    }
    return fmt::format("{:02}m {:02}s", minutes, total % 60);
}

int TimeHelper::DaysSinceExcelOriginDate(DateTime date) {
    constexpr DateTime origin{std::chrono::local_days{std::chrono::year{1900} / 1 / 1}};
    // 1 January 1900 itself is day 0.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(date - origin).count());
}

}  // namespace farmshop

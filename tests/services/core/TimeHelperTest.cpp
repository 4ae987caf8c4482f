/*
 * Tests the text form of time spans and the conversions between dates and plain counts of seconds
 * or days, mainly at the edges: unit changes, negative values and dates before the origin.
 */
#include "services/core/TimeHelper.h"

#include <gtest/gtest.h>

namespace farmshop {
namespace {

using namespace std::chrono_literals;
using std::chrono::days;
using std::chrono::local_days;
using std::chrono::year;

TEST(TimeHelper, FormatTimeShowsTheTwoLargestUnits) {
    // Smaller units are cut off, not rounded, so 23h 59m 59s stays 23h 59m. Two digits are a
    // minimum, as 130 days shows, and a negative span reads like its positive counterpart.
    const std::pair<TimeSpan, const char*> cases[] = {
        {0s, "00m 00s"},
        {59s, "00m 59s"},
        {59min + 59s, "59m 59s"},
        {3h + 7min, "03h 07m"},
        {23h + 59min + 59s, "23h 59m"},
        {days{1} + 2h + 30min, "01d 02h"},
        {days{2} + 5h, "02d 05h"},
        {days{130}, "130d 00h"},
        {-(3h + 7min), "03h 07m"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(TimeHelper::FormatTime(span), text) << span.count();
    }
}

TEST(TimeHelper, SecondsAndDaysCountFromTheirOrigins) {
    EXPECT_EQ(TimeHelper::TotalSeconds(local_days{year{1970} / 1 / 1} + 1s), 1);
    EXPECT_EQ(TimeHelper::TotalSeconds(local_days{year{1969} / 12 / 31} + 23h + 59min + 59s), -1);
    // Day 0 is 1 January 1900, so 2 January is day 1 at any hour.
    EXPECT_EQ(TimeHelper::DaysSinceExcelOriginDate(local_days{year{1900} / 1 / 2}), 1);
    EXPECT_EQ(TimeHelper::DaysSinceExcelOriginDate(local_days{year{1900} / 1 / 2} + 23h), 1);
    // Truncated toward zero, so half a day before the origin is still day 0.
    EXPECT_EQ(TimeHelper::DaysSinceExcelOriginDate(local_days{year{1899} / 12 / 31} + 12h), 0);
    EXPECT_EQ(TimeHelper::DaysSinceExcelOriginDate(local_days{year{2024} / 1 / 1}), 45'290);
}

TEST(DateTimeUtils, TimestampsRoundTripThroughUtcDates) {
    const std::chrono::sys_seconds date = std::chrono::sys_days{year{2024} / 3 / 10} + 12h;
    EXPECT_EQ(DateTimeUtils::ToTimestamp(date), 1'710'072'000);
    EXPECT_EQ(DateTimeUtils::FromTimestamp(1'710'072'000), date);
    // Negative timestamps give dates before the epoch.
    EXPECT_EQ(DateTimeUtils::FromTimestamp(-1), DateTimeUtils::epoch - 1s);
}

}  // namespace
}  // namespace farmshop

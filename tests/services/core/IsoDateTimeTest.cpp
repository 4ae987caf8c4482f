/*
 * Checks FormatIsoDateTime and ParseIsoDateTime against each other and against fixed texts, some
 * of which must be refused. At builds the times from a date and an offset in ticks.
 */
#include "services/core/IsoDateTime.h"

#include <gtest/gtest.h>

namespace farmshop {
namespace {

using namespace std::chrono_literals;

UtcTime At(std::chrono::year_month_day date, Ticks time) {
    return UtcTime(std::chrono::sys_days(date)) + time;
}

constexpr auto May1 = std::chrono::year(2024) / std::chrono::May / 1;

TEST(IsoDateTime, FormatsUpToSevenFractionDigitsWithoutTrailingZeros) {
    struct Case {
        UtcTime time;
        const char* text;
    };
    // One tick prints as .0000001, so a second has ten million; 500ms is five million ticks, yet
    // prints as .5 because trailing zeros are dropped.
    const Case cases[] = {
        {At(May1, 10h + 20min + 30s), "2024-05-01T10:20:30Z"},
        {At(May1, 10h + 20min + 30s + 500ms), "2024-05-01T10:20:30.5Z"},
        {At(May1, Ticks(1)), "2024-05-01T00:00:00.0000001Z"},
        {At(May1, 23h + 59min + 59s + Ticks(1234567)), "2024-05-01T23:59:59.1234567Z"},
        {UtcTime(), "1970-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIsoDateTime(c.time), c.text);
        EXPECT_EQ(ParseIsoDateTime(c.text), c.time) << c.text;
    }
}

TEST(IsoDateTime, ParsesOffsetsAndTextWithoutZoneAsUtc) {
    // The offset is subtracted to reach UTC: 12:20:30 less two hours and 08:50:30 plus an hour and
    // a half both give 10:20:30.
    EXPECT_EQ(ParseIsoDateTime("2024-05-01T12:20:30+02:00"), At(May1, 10h + 20min + 30s));
    EXPECT_EQ(ParseIsoDateTime("2024-05-01T08:50:30-01:30"), At(May1, 10h + 20min + 30s));
    EXPECT_EQ(ParseIsoDateTime("2024-05-01T10:20:30.25"), At(May1, 10h + 20min + 30s + 250ms));
}

TEST(IsoDateTime, RejectsAnythingElse) {
    // Among these are 29 February in a common year, a point without digits and eight fraction
    // digits, one more than a tick can express.
    for (const char* text :
         {"", "2024-05-01", "2024-05-01 10:20:30Z", "2024-13-01T10:20:30Z", "2023-02-29T10:20:30Z",
          "2024-05-01T24:00:00Z", "2024-05-01T10:20:30.Z", "2024-05-01T10:20:30.12345678Z",
          "2024-05-01T10:20:30Zjunk", "2024-05-01T10:20:30+2:00", "2024-05-01T10:20:30*02:00",
          "24-05-01T10:20:30Z"}) {
        EXPECT_EQ(ParseIsoDateTime(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace farmshop

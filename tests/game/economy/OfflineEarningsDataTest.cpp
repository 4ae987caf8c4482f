/*
 * Checks the pay for time away against a table: the rate per minute times the minutes times the
 * share, limited by the cap in hours, with fractions dropped. The cases also state how many
 * seconds count as paid and whether a warning is logged.
 */
#include "game/economy/OfflineEarningsData.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Log.h"

namespace farmshop {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;

// 3 hours at most, half the live rate, nothing below 5 minutes away.
const OfflineEarningsData kData{.CapHours = 3,
                                .RateShare = 0.5f,
                                .DoublePrice = 10,
                                .MinimumAwayMinutes = 5,
                                .RateWindowMinutes = 5};

TEST(OfflineEarningsData, PaysTheShareOfTheRateForTheTimeAwayUpToTheCap) {
    struct Case {
        const char* what;
        float rate;
        std::int64_t away;
        int cash;
        std::int64_t paidSeconds;
        bool warned;
    };
    // Five minutes at 100 give 100 * 5 * 0.5 = 250; seven at 3 give 10.5, cut to 10. One second
    // under the minimum pays nothing. A time past the cap or below zero logs a warning; exactly
    // the cap does not.
    const Case cases[] = {
        {"a quick restart", 100.0f, 5 * kMinute - 1, 0, 0, false},
        {"just the minimum", 100.0f, 5 * kMinute, 250, 5 * kMinute, false},
        {"two hours", 100.0f, 2 * kHour, 6000, 2 * kHour, false},
        {"exactly the cap", 100.0f, 3 * kHour, 9000, 3 * kHour, false},
        {"beyond the cap", 100.0f, 30 * kHour, 9000, 3 * kHour, true},
        {"a clock moved back", 100.0f, -2 * kHour, 0, 0, true},
        {"no staffed sales", 0.0f, 2 * kHour, 0, 2 * kHour, false},
        {"part coins are dropped", 3.0f, 7 * kMinute, 10, 7 * kMinute, false},
        {"a rate past any wallet", 3.0e9f, 3 * kHour, 1'000'000'000, 3 * kHour, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const OfflinePay pay = kData.PayFor(c.rate, c.away);
        EXPECT_EQ(pay.cash, c.cash) << c.what;
        // The time away is reported as given, even when negative or past the cap; the limits show
        // in paidSeconds.
        EXPECT_EQ(pay.awaySeconds, c.away) << c.what;
        EXPECT_EQ(pay.paidSeconds, c.paidSeconds) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace farmshop

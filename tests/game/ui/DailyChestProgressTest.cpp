/*
 * Checks when the next daily chest is due, how times map to calendar days, and how progress
 * survives in a preference store. Times are plain seconds passed in by the caller, so no real
 * clock is involved. A claim records the day, and later questions are answered by comparing days,
 * not by counting 24 hours.
 */
#include "game/ui/DailyChestProgress.h"

#include <gtest/gtest.h>

namespace farmshop {
namespace {

constexpr std::int64_t kDay = 86'400;

TEST(DailyChestProgress, NextChestIsDueOnTheCalendarDayAfterTheLastOpening) {
    DailyChestProgress progress;
    // 23:00 on day 100, so only 3,600 seconds remain until day 101 begins and the next chest is
    // due.
    const std::int64_t evening = 100 * kDay + 23 * 3'600;
    EXPECT_TRUE(progress.IsDue(evening)) << "the first chest is due at once";
    progress.Claim(evening);
    struct Case {
        std::int64_t now;
        bool due;
        std::int64_t secondsUntilDue;
    };
    const Case cases[] = {
        {evening, false, 3'600},
        {101 * kDay - 1, false, 1},
        {101 * kDay, true, 0},
        // A clock put back waits for the end of the last opening's day, not the next midnight.
        {95 * kDay, false, 6 * kDay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progress.IsDue(c.now), c.due) << c.now;
        EXPECT_EQ(progress.SecondsUntilDue(c.now), c.secondsUntilDue) << c.now;
    }
}

// Integer division in C++ rounds towards zero and would put -1 on day 0, merging the last day
// before 1970 with the first one after it.
TEST(DailyChestProgress, DaysBefore1970AreFloored) {
    EXPECT_EQ(DailyChestProgress::DayOf(-1), -1);
    EXPECT_EQ(DailyChestProgress::DayOf(-kDay), -1);
    EXPECT_EQ(DailyChestProgress::DayOf(kDay - 1), 0);
}

TEST(DailyChestProgress, IsKeptInTheStoreAndIgnoresANegativeCount) {
    engine::PreferenceStore store = engine::PreferenceStore::InMemory();
    DailyChestProgress{.claimed = 4, .lastClaimDay = 19'800}.Save(store);
    const DailyChestProgress loaded = DailyChestProgress::Load(store);
    EXPECT_EQ(loaded.claimed, 4);
    EXPECT_EQ(loaded.lastClaimDay, 19'800);
    EXPECT_EQ(loaded.NextChest(), 1);
    // Writes the count directly, as a damaged store might hold it; the next chest must then be the
    // first one.
    store.SetInt(DailyChestProgress::ClaimedKey, -5);
    EXPECT_EQ(DailyChestProgress::Load(store).NextChest(), 0);
}

}  // namespace
}  // namespace farmshop

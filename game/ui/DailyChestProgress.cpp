/*
 * Derives the next chest, the opened part of the row and the waiting time from two stored numbers:
 * the count of claims and the day of the last one. Claim changes them in memory only, so the
 * caller must Save afterwards.
 */
#include "game/ui/DailyChestProgress.h"

#include <algorithm>

namespace farmshop {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

}  // namespace

DailyChestProgress DailyChestProgress::Load(const engine::PreferenceStore& store) {
    // A negative stored count is raised to 0, as its remainder would give a negative chest index.
    return {.claimed = std::max(0, store.GetInt(ClaimedKey, 0)),
            .lastClaimDay = store.GetInt(LastClaimDayKey, 0)};
}

void DailyChestProgress::Save(engine::PreferenceStore& store) const {
    store.SetInt(ClaimedKey, claimed);
    store.SetInt(LastClaimDayKey, lastClaimDay);
}

// For example, second 90,000 is in day 1, while second -1 divides to 0 with a negative remainder
// and so lands in day -1.
int DailyChestProgress::DayOf(std::int64_t now) {
    // Floored, so the seconds before 1970 belong to the days before it.
    const std::int64_t day = now / kSecondsPerDay - (now % kSecondsPerDay < 0 ? 1 : 0);
    return static_cast<int>(day);
}

int DailyChestProgress::OpenedInRow(std::int64_t now) const {
    if (IsDue(now)) {
        return NextChest();
    }
    // Not being due means at least one claim. In a row of three, the third claim gives 3 where a
    // plain remainder would give 0, and the fourth gives 1.
    return (claimed - 1) % ChestCount + 1;
}

std::int64_t DailyChestProgress::SecondsUntilDue(std::int64_t now) const {
    if (IsDue(now)) {
        return 0;
    }
    // Counts to the start of the day after the last claim: with last day 10 and now 950,000, 11 *
    // 86,400 - 950,000 leaves 400 seconds.
    return (static_cast<std::int64_t>(lastClaimDay) + 1) * kSecondsPerDay - now;
}

void DailyChestProgress::Claim(std::int64_t now) {
    ++claimed;
    lastClaimDay = DayOf(now);
}

}  // namespace farmshop

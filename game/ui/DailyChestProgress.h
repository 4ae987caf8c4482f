#pragma once
// The daily chests' rule: one chest a day, in the row's order, the row starting over after its
// last. A day is a calendar day of the time service's clock, so a chest opened late in the
// evening lets the next one open after midnight. Kept in the preference store.
//
//   DailyChestProgress progress = DailyChestProgress::Load(store);
//   const std::int64_t now = TimeHelper::TotalSeconds(time.CurrentDateTimeOffset().dateTime);
//   if (progress.IsDue(now)) { pay(rewards[progress.NextChest()]); progress.Claim(now); }
//
// A clock put back before the last claim's day keeps the next chest shut until that day is over.
#include <cstdint>

#include "engine/storage/PreferenceStore.h"
#include "game/economy/Balance.h"

namespace farmshop {

struct DailyChestProgress {
    static constexpr const char* ClaimedKey = "DailyChestsClaimed";
    static constexpr const char* LastClaimDayKey = "DailyChestsLastClaimDay";
    static constexpr int ChestCount = Balance::DailyChestCount;

    int claimed = 0;       // chests opened since the first
    int lastClaimDay = 0;  // days since 1970 of the last opening; read only once one was opened

    static DailyChestProgress Load(const engine::PreferenceStore& store);
    void Save(engine::PreferenceStore& store) const;

    // The day of `now`, seconds since 1970 as the clock reads.
    static int DayOf(std::int64_t now);
    bool IsDue(std::int64_t now) const { return claimed == 0 || DayOf(now) > lastClaimDay; }
    // The chest that opens next, from 0.
    int NextChest() const { return claimed % ChestCount; }
    // How many of the row show opened: the round so far, or the whole row on the day its last
    // chest was opened.
    int OpenedInRow(std::int64_t now) const;
    // Seconds from `now` until the next chest is due; 0 when it is.
    std::int64_t SecondsUntilDue(std::int64_t now) const;
    void Claim(std::int64_t now);
};

}  // namespace farmshop

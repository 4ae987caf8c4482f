/*
 * Loads the tuning record field by field, mostly through reader calls that hold a number to a
 * range. The level table comes before the other level data because its length sets how many reward
 * and unlock entries are required and how high the shop's level requirement may be. The helpers
 * report a wrong array length on the array itself and leave a bad element to that element's own
 * reader.
 */
#include "game/economy/Balance.h"

#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"
#include "game/economy/DataLimits.h"

namespace farmshop {
namespace {

std::vector<int> ReadLevelTable(const engine::DataReader& reader) {
    engine::DataReader table = reader.Array("LevelUpXPRequiered");
    if (table.Size() == 0) {
        table.Fail("is empty; it needs at least the XP to leave level 1");
    }
    // The minimum of 1 means that no level can be left for zero XP.
    return ReadInts(table, 1, kMaxDataAmount);
}

// The per-level array `key`, with an entry for every level that can be left.
template <class T>
std::vector<T> ReadPerLevel(const engine::DataReader& reader, std::string_view key,
                            std::size_t levels) {
    engine::DataReader array = reader.Array(key);
    // Only too few entries fail. With 4 level thresholds, 3 entries are rejected, while 6 are
    // accepted and the loop below reads and keeps the two spare ones too, so a bad spare entry
    // still stops the load.
    if (array.Size() < levels) {
        array.Fail(
            fmt::format("has {} entries but LevelUpXPRequiered has {}; every level that "
                        "can be left needs one",
                        array.Size(), levels));
    }
    std::vector<T> entries;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        entries.push_back(T::Read(array.At(i)));
    }
    return entries;
}

std::array<Currencies, Balance::DailyChestCount> ReadDailyChestRewards(
    const engine::DataReader& reader) {
    engine::DataReader array = reader.Array("DailyChestRewards");
    // An exact match, unlike the per-level arrays: the result has a fixed size and the loop below
    // indexes the file's array by that size.
    if (array.Size() != Balance::DailyChestCount) {
        array.Fail(fmt::format("has {} entries; the shop has {} daily chests, one reward each",
                               array.Size(), Balance::DailyChestCount));
    }
    std::array<Currencies, Balance::DailyChestCount> rewards{};
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const engine::DataReader chest = array.At(i);
        // A chest may leave out either field, which then counts as 0; a field that is present must
        // be in range. The other currencies keep their zero defaults.
        rewards[i].Cash = chest.Has("Cash") ? chest.IntIn("Cash", 0, kMaxDataAmount) : 0;
        rewards[i].Coin = chest.Has("Coin") ? chest.IntIn("Coin", 0, kMaxDataAmount) : 0;
    }
    return rewards;
}

}  // namespace

Balance Balance::Read(const engine::DataReader& reader) {
    Balance balance;
    balance.MoveSpeed = reader.FloatAbove("MoveSpeed", 0.0f, kMaxDataSpeed);
    balance.CarryCapacity = reader.IntIn("CarryCapacity", 1, kMaxDataCount);
    balance.WorkSpeed = reader.FloatAbove("WorkSpeed", 0.0f, kMaxDataSpeed);
    balance.CashSiphonDelay = reader.FloatIn("CashSiphonDelay", 0.0f, kMaxDataSeconds);
    balance.SiphonDuration = reader.FloatIn("SiphonDuration", 0.0f, kMaxDataSeconds);
    balance.StartingCash = reader.IntIn("StartingCash", 0, kMaxDataAmount);
    balance.PlayerSpeedIncremental = reader.FloatIn("PlayerSpeedIncremental", 0.0f, kMaxDataSpeed);
    balance.PlayerCapacityIncremental = reader.IntIn("PlayerCapacityIncremental", 0, kMaxDataCount);
    // A share of the item price added per upgrade: 0.1 is 10 %.
    balance.PlayerEarningIncremental = reader.FloatIn("PlayerEarningIncremental", 0.0f, 10.0f);
    balance.HiresSpeedIncremental = reader.FloatIn("HiresSpeedIncremental", 0.0f, kMaxDataSpeed);
    balance.HiresCapacityIncremental = reader.IntIn("HiresCapacityIncremental", 0, kMaxDataCount);
    balance.LevelUpXPRequiered = ReadLevelTable(reader);
    // Valid only once the table is stored, as is TopLevel() below. Four thresholds give levels = 4
    // and a top level of 5, so the shop's requirement may be 1 to 5.
    const std::size_t levels = balance.LevelUpXPRequiered.size();
    balance.LevelUpCurrencyRewards =
        ReadPerLevel<Rewards>(reader, "LevelUpCurrencyRewards", levels);
    balance.LevelUpUnlocks = ReadPerLevel<Unlocks>(reader, "LevelUpUnlocks", levels);
    balance.IAPShopLevelRequirement =
        reader.IntIn("IAPShopLevelRequirement", 1, balance.TopLevel());
    balance.DailyChestRewards = ReadDailyChestRewards(reader);
    return balance;
}

}  // namespace farmshop

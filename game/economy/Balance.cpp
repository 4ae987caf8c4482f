#include "game/economy/Balance.h"

#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"

namespace farmshop {
namespace {

std::vector<int> ReadLevelTable(const engine::DataReader& reader) {
    engine::DataReader table = reader.Array("LevelUpXPRequiered");
    if (table.Size() == 0) {
        table.Fail("is empty; it needs at least the XP to leave level 1");
    }
    std::vector<int> xp = ReadInts(table);
    for (std::size_t i = 0; i < xp.size(); ++i) {
        if (xp[i] <= 0) {
            table.At(i).Fail(fmt::format("expected a positive integer, got {}", xp[i]));
        }
    }
    return xp;
}

// The per-level array `key`, with an entry for every level that can be left.
template <class T>
std::vector<T> ReadPerLevel(const engine::DataReader& reader, std::string_view key,
                            std::size_t levels) {
    engine::DataReader array = reader.Array(key);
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

}  // namespace

Balance Balance::Read(const engine::DataReader& reader) {
    Balance balance;
    balance.MoveSpeed = reader.Float("MoveSpeed");
    balance.CarryCapacity = reader.Int("CarryCapacity");
    balance.WorkSpeed = reader.Float("WorkSpeed");
    balance.CashSiphonDelay = reader.Float("CashSiphonDelay");
    balance.SiphonDuration = reader.Float("SiphonDuration");
    balance.StartingCash = reader.Int("StartingCash");
    balance.PlayerSpeedIncremental = reader.Float("PlayerSpeedIncremental");
    balance.PlayerCapacityIncremental = reader.Int("PlayerCapacityIncremental");
    balance.PlayerEarningIncremental = reader.Float("PlayerEarningIncremental");
    balance.HiresSpeedIncremental = reader.Float("HiresSpeedIncremental");
    balance.HiresCapacityIncremental = reader.Int("HiresCapacityIncremental");
    balance.LevelUpXPRequiered = ReadLevelTable(reader);
    const std::size_t levels = balance.LevelUpXPRequiered.size();
    balance.LevelUpCurrencyRewards =
        ReadPerLevel<Rewards>(reader, "LevelUpCurrencyRewards", levels);
    balance.LevelUpUnlocks = ReadPerLevel<Unlocks>(reader, "LevelUpUnlocks", levels);
    balance.IAPShopLevelRequirement = reader.Int("IAPShopLevelRequirement");
    return balance;
}

}  // namespace farmshop

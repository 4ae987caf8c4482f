#pragma once
// The game's global tuning (data/balance.json): the player's base speed and capacity, payment
// timing, starting cash, upgrade steps, the level table with its rewards and unlocks, and the gem
// shop's level and daily chests.
// Read-only at run time; reached through the game session.
//
//   int needed = balance.LevelUpXPRequiered[level - 1];   // only while level < TopLevel()
//
// Loading guarantees a non-empty level table of positive entries, and rewards and unlocks for
// every level that can be left.
#include <array>
#include <vector>

#include "engine/storage/DataReader.h"
#include "game/economy/Currencies.h"
#include "game/economy/Rewards.h"
#include "game/economy/Unlocks.h"

namespace farmshop {

struct Balance {
    float MoveSpeed = 0.0f;
    int CarryCapacity = 0;
    // Not read by the game logic.
    float WorkSpeed = 0.0f;
    // Seconds of standing on a payment point before paying starts.
    float CashSiphonDelay = 0.0f;
    // Seconds a full payment into a payment point takes.
    float SiphonDuration = 0.0f;
    int StartingCash = 0;
    float PlayerSpeedIncremental = 0.0f;
    int PlayerCapacityIncremental = 0;
    float PlayerEarningIncremental = 0.0f;
    float HiresSpeedIncremental = 0.0f;
    // Not read by the game logic.
    int HiresCapacityIncremental = 0;
    // The XP needed to leave level n is at index n - 1.
    std::vector<int> LevelUpXPRequiered;
    // Paid and announced when leaving level n, at index n - 1.
    std::vector<Rewards> LevelUpCurrencyRewards;
    std::vector<Unlocks> LevelUpUnlocks;
    // The level from which the HUD's shop button works.
    int IAPShopLevelRequirement = 0;
    // What each of the gem shop's daily chests gives, in the order they are opened (cash and
    // coins, the two the chest's reward panel shows).
    static constexpr int DailyChestCount = 3;
    std::array<Currencies, DailyChestCount> DailyChestRewards{};

    // The level the player cannot leave: one past the level table.
    int TopLevel() const { return static_cast<int>(LevelUpXPRequiered.size()) + 1; }

    // The root object of data/balance.json; throws DataFileError naming the field.
    static Balance Read(const engine::DataReader& reader);
};

}  // namespace farmshop

/*
 * Fills a shop record field by field, holding each number to a range, and maps an upgrade line to
 * its cap through a table of getter pointers.
 */
#include "game/economy/ShopData.h"

#include <array>

#include "game/economy/DataLimits.h"

namespace farmshop {
namespace {

// In StatIncreaseType order.
constexpr std::array<int (ShopData::*)() const, StatIncreaseTypeCount> kUpgradeCaps = {
    &ShopData::MaxSpeedUpgradeAmount,   &ShopData::MaxCapacityUpgradeAmount,
    &ShopData::MaxEarningUpgradeAmount, &ShopData::MaxHireSpeedAmount,
    &ShopData::MaxHireCapacityAmount,   &ShopData::MaxHiredAmount,
};

}  // namespace

ShopData ShopData::Read(const engine::DataReader& reader, int topLevel) {
    ShopData shop;
    shop._id = reader.String("Id");
    // Bounded by topLevel because the unlock needs this level to be reached exactly.
    shop._levelToUnlock = reader.IntIn("LevelToUnlock", 1, topLevel);
    shop._shopName = reader.String("ShopName");
    shop._startingCash = reader.IntIn("StartingCash", 0, kMaxDataAmount);
    shop._buildCost = reader.IntIn("BuildCost", 0, kMaxDataAmount);
    shop._rewardedXP = reader.IntIn("RewardedXP", 0, kMaxDataAmount);
    shop._startsBuilt = reader.Bool("StartsBuilt");
    shop._startsLocked = reader.Bool("StartsLocked");
    // A cap of 0 is valid: the line then counts as maxed out from the start and needs no prices.
    shop._maxSpeedUpgradeAmount = reader.IntIn("MaxSpeedUpgradeAmount", 0, kMaxDataCount);
    shop._maxCapacityUpgradeAmount = reader.IntIn("MaxCapacityUpgradeAmount", 0, kMaxDataCount);
    shop._maxEarningUpgradeAmount = reader.IntIn("MaxEarningUpgradeAmount", 0, kMaxDataCount);
    shop._maxHireSpeedAmount = reader.IntIn("MaxHireSpeedAmount", 0, kMaxDataCount);
    shop._maxHireCapacityAmount = reader.IntIn("MaxHireCapacityAmount", 0, kMaxDataCount);
    shop._maxHiredAmount = reader.IntIn("MaxHiredAmount", 0, kMaxDataCount);
    return shop;
}

int ShopData::MaxUpgradeAmount(StatIncreaseType type) const {
    const auto line = static_cast<std::size_t>(type);
    // HiredAmount is 5 and reaches MaxHiredAmount through the last entry; a value of 6 or more, or
    // a negative one turned huge by the unsigned cast, gets 0 instead of reading past the table.
    return line < kUpgradeCaps.size() ? (this->*kUpgradeCaps[line])() : 0;
}

}  // namespace farmshop

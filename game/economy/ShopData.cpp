#include "game/economy/ShopData.h"

namespace farmshop {

ShopData ShopData::Read(const engine::DataReader& reader) {
    ShopData shop;
    shop._id = reader.String("Id");
    shop._levelToUnlock = reader.Int("LevelToUnlock");
    shop._shopName = reader.String("ShopName");
    shop._startingCash = reader.Int("StartingCash");
    shop._buildCost = reader.Int("BuildCost");
    shop._rewardedXP = reader.Int("RewardedXP");
    shop._startsBuilt = reader.Bool("StartsBuilt");
    shop._startsLocked = reader.Bool("StartsLocked");
    shop._maxSpeedUpgradeAmount = reader.Int("MaxSpeedUpgradeAmount");
    shop._maxCapacityUpgradeAmount = reader.Int("MaxCapacityUpgradeAmount");
    shop._maxEarningUpgradeAmount = reader.Int("MaxEarningUpgradeAmount");
    shop._maxHireSpeedAmount = reader.Int("MaxHireSpeedAmount");
    shop._maxHireCapacityAmount = reader.Int("MaxHireCapacityAmount");
    shop._maxHiredAmount = reader.Int("MaxHiredAmount");
    return shop;
}

}  // namespace farmshop

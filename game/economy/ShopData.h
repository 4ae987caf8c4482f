#pragma once
// One shop's designer record (data/shops.json): when it unlocks, what building it costs and
// pays, how it starts, and the caps of its six upgrade lines.
//
//   ShopData shop = ShopData::Read(engine::DataFile::Parse(json, "test").Reader(), 10);
#include <string>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"
#include "game/economy/StatIncreaseType.h"

namespace farmshop {

class ShopData : public IRegisterable {
public:
    // One entry of data/shops.json, unlocking at a level up to `topLevel` (Balance::TopLevel);
    // throws DataFileError naming the field.
    static ShopData Read(const engine::DataReader& reader, int topLevel);

    const std::string& Id() const override { return _id; }
    // The shop unlocks when the player reaches exactly this level.
    int LevelToUnlock() const { return _levelToUnlock; }
    const std::string& ShopName() const { return _shopName; }
    // Cash laid on the shop's cash stack when it is first unlocked.
    int StartingCash() const { return _startingCash; }
    int BuildCost() const { return _buildCost; }
    int RewardedXP() const { return _rewardedXP; }
    bool StartsBuilt() const { return _startsBuilt; }
    // When false, the shop is unlocked on every restore.
    bool StartsLocked() const { return _startsLocked; }
    int MaxSpeedUpgradeAmount() const { return _maxSpeedUpgradeAmount; }
    int MaxCapacityUpgradeAmount() const { return _maxCapacityUpgradeAmount; }
    int MaxEarningUpgradeAmount() const { return _maxEarningUpgradeAmount; }
    int MaxHireSpeedAmount() const { return _maxHireSpeedAmount; }
    int MaxHireCapacityAmount() const { return _maxHireCapacityAmount; }
    int MaxHiredAmount() const { return _maxHiredAmount; }
    // The cap of one upgrade line: one of the six above.
    int MaxUpgradeAmount(StatIncreaseType type) const;

private:
    ShopData() = default;

    std::string _id;
    int _levelToUnlock = 0;
    std::string _shopName;
    int _startingCash = 0;
    int _buildCost = 0;
    int _rewardedXP = 0;
    bool _startsBuilt = false;
    bool _startsLocked = false;
    int _maxSpeedUpgradeAmount = 0;
    int _maxCapacityUpgradeAmount = 0;
    int _maxEarningUpgradeAmount = 0;
    int _maxHireSpeedAmount = 0;
    int _maxHireCapacityAmount = 0;
    int _maxHiredAmount = 0;
};

}  // namespace farmshop

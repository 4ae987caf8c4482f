#pragma once
// One shop's upgrade price tables (data/upgrades.json, found by the shop's id): for each of the
// six upgrade lines a cash price and a premium-currency ("skip-it") price per number of upgrades
// already bought on that line.
//
//   int price = prices.SpeedUpgradeCashPrices()[shop.UpgradeSpeed];   // only below the cap
//
// Loading guarantees a price for every count below the line's cap in the shop's ShopData; a
// count at the cap is a maxed-out line and has no price.
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"
#include "game/economy/RegisterableCollection.h"
#include "game/economy/ShopData.h"

namespace farmshop {

class UpgradePrices : public IRegisterable {
public:
    // One entry of data/upgrades.json. Its Id must name a shop of `shops`, and every table must
    // cover that shop's cap for its line. Throws DataFileError naming the field.
    static UpgradePrices Read(const engine::DataReader& reader,
                              const RegisterableCollection<ShopData>& shops);

    // The id of the shop these prices belong to.
    const std::string& Id() const override { return _id; }

    const std::vector<int>& SpeedUpgradeCashPrices() const { return _speedUpgradeCashPrices; }
    const std::vector<int>& CapacityUpgradesCashPrices() const {
        return _capacityUpgradesCashPrices;
    }
    const std::vector<int>& EarningUpgradesCashPrices() const { return _earningUpgradesCashPrices; }
    const std::vector<int>& HiredSpeedUpgradeCashPrices() const {
        return _hiredSpeedUpgradeCashPrices;
    }
    const std::vector<int>& HiredCapacityUpgradesCashPrices() const {
        return _hiredCapacityUpgradesCashPrices;
    }
    const std::vector<int>& HiredAmountCashPrice() const { return _hiredAmountCashPrice; }

    const std::vector<int>& SpeedUpgradeSkipitPrices() const { return _speedUpgradeSkipitPrices; }
    const std::vector<int>& CapacityUpgradesSkipitPrices() const {
        return _capacityUpgradesSkipitPrices;
    }
    const std::vector<int>& EarningUpgradesSkipitPrices() const {
        return _earningUpgradesSkipitPrices;
    }
    const std::vector<int>& HiredSpeedUpgradeSkipitPrices() const {
        return _hiredSpeedUpgradeSkipitPrices;
    }
    const std::vector<int>& HiredCapacityUpgradesSkipitPrices() const {
        return _hiredCapacityUpgradesSkipitPrices;
    }
    const std::vector<int>& HiredAmountSkipitPrice() const { return _hiredAmountSkipitPrice; }

private:
    UpgradePrices() = default;

    std::string _id;
    std::vector<int> _speedUpgradeCashPrices;
    std::vector<int> _capacityUpgradesCashPrices;
    std::vector<int> _earningUpgradesCashPrices;
    std::vector<int> _hiredSpeedUpgradeCashPrices;
    std::vector<int> _hiredCapacityUpgradesCashPrices;
    std::vector<int> _hiredAmountCashPrice;
    std::vector<int> _speedUpgradeSkipitPrices;
    std::vector<int> _capacityUpgradesSkipitPrices;
    std::vector<int> _earningUpgradesSkipitPrices;
    std::vector<int> _hiredSpeedUpgradeSkipitPrices;
    std::vector<int> _hiredCapacityUpgradesSkipitPrices;
    std::vector<int> _hiredAmountSkipitPrice;
};

}  // namespace farmshop

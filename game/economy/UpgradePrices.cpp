#include "game/economy/UpgradePrices.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"

namespace farmshop {
namespace {

// A price table that must hold a price for every count below its line's cap.
std::vector<int> ReadPrices(const engine::DataReader& reader, std::string_view key,
                            const ShopData& shop, int cap, std::string_view capName) {
    engine::DataReader array = reader.Array(key);
    if (array.Size() < static_cast<std::size_t>(std::max(cap, 0))) {
        array.Fail(
            fmt::format("has {} prices but shop '{}' allows {} upgrades on this line ({} "
                        "in shops.json); add the missing prices or lower the cap",
                        array.Size(), shop.Id(), cap, capName));
    }
    return ReadInts(array);
}

}  // namespace

UpgradePrices UpgradePrices::Read(const engine::DataReader& reader,
                                  const RegisterableCollection<ShopData>& shops) {
    UpgradePrices prices;
    engine::DataReader id = reader.Child("Id");
    prices._id = id.AsString();
    const ShopData* shop = shops.Find(prices._id);
    if (shop == nullptr) {
        id.Fail(fmt::format("no shop '{}' in shops.json", prices._id));
    }
    const int speed = shop->MaxSpeedUpgradeAmount();
    const int capacity = shop->MaxCapacityUpgradeAmount();
    const int earning = shop->MaxEarningUpgradeAmount();
    const int hireSpeed = shop->MaxHireSpeedAmount();
    const int hireCapacity = shop->MaxHireCapacityAmount();
    const int hired = shop->MaxHiredAmount();

    prices._speedUpgradeCashPrices =
        ReadPrices(reader, "SpeedUpgradeCashPrices", *shop, speed, "MaxSpeedUpgradeAmount");
    prices._capacityUpgradesCashPrices = ReadPrices(reader, "CapacityUpgradesCashPrices", *shop,
                                                    capacity, "MaxCapacityUpgradeAmount");
    prices._earningUpgradesCashPrices =
        ReadPrices(reader, "EarningUpgradesCashPrices", *shop, earning, "MaxEarningUpgradeAmount");
    prices._hiredSpeedUpgradeCashPrices =
        ReadPrices(reader, "HiredSpeedUpgradeCashPrices", *shop, hireSpeed, "MaxHireSpeedAmount");
    prices._hiredCapacityUpgradesCashPrices = ReadPrices(
        reader, "HiredCapacityUpgradesCashPrices", *shop, hireCapacity, "MaxHireCapacityAmount");
    prices._hiredAmountCashPrice =
        ReadPrices(reader, "HiredAmountCashPrice", *shop, hired, "MaxHiredAmount");

    prices._speedUpgradeSkipitPrices =
        ReadPrices(reader, "SpeedUpgradeSkipitPrices", *shop, speed, "MaxSpeedUpgradeAmount");
    prices._capacityUpgradesSkipitPrices = ReadPrices(reader, "CapacityUpgradesSkipitPrices", *shop,
                                                      capacity, "MaxCapacityUpgradeAmount");
    prices._earningUpgradesSkipitPrices = ReadPrices(reader, "EarningUpgradesSkipitPrices", *shop,
                                                     earning, "MaxEarningUpgradeAmount");
    prices._hiredSpeedUpgradeSkipitPrices =
        ReadPrices(reader, "HiredSpeedUpgradeSkipitPrices", *shop, hireSpeed, "MaxHireSpeedAmount");
    prices._hiredCapacityUpgradesSkipitPrices = ReadPrices(
        reader, "HiredCapacityUpgradesSkipitPrices", *shop, hireCapacity, "MaxHireCapacityAmount");
    prices._hiredAmountSkipitPrice =
        ReadPrices(reader, "HiredAmountSkipitPrice", *shop, hired, "MaxHiredAmount");
    return prices;
}

}  // namespace farmshop

#include "game/economy/UpgradePrices.h"

#include <string_view>

#include <fmt/format.h>

#include "game/economy/DataArrays.h"
#include "game/economy/DataLimits.h"

namespace farmshop {
namespace {

// Where a line's data lives: its two price tables in data/upgrades.json and the name of its cap
// in data/shops.json.
struct LineSource {
    std::string_view cashKey;
    std::string_view premiumKey;
    std::string_view maxKey;
};

// In StatIncreaseType order.
constexpr std::array<LineSource, StatIncreaseTypeCount> kLineSources = {{
    {"SpeedUpgradeCashPrices", "SpeedUpgradeSkipitPrices", "MaxSpeedUpgradeAmount"},
    {"CapacityUpgradesCashPrices", "CapacityUpgradesSkipitPrices", "MaxCapacityUpgradeAmount"},
    {"EarningUpgradesCashPrices", "EarningUpgradesSkipitPrices", "MaxEarningUpgradeAmount"},
    {"HiredSpeedUpgradeCashPrices", "HiredSpeedUpgradeSkipitPrices", "MaxHireSpeedAmount"},
    {"HiredCapacityUpgradesCashPrices", "HiredCapacityUpgradesSkipitPrices",
     "MaxHireCapacityAmount"},
    {"HiredAmountCashPrice", "HiredAmountSkipitPrice", "MaxHiredAmount"},
}};

// A price table that must hold a price for every count below its line's cap. A level may be
// free: the popups show it as such.
std::vector<int> ReadPrices(const engine::DataReader& reader, std::string_view key,
                            const ShopData& shop, int cap, std::string_view capName) {
    engine::DataReader array = reader.Array(key);
    if (array.Size() < static_cast<std::size_t>(cap)) {
        array.Fail(
            fmt::format("has {} prices but shop '{}' allows {} upgrades on this line ({} "
                        "in shops.json); add the missing prices or lower the cap",
                        array.Size(), shop.Id(), cap, capName));
    }
    return ReadInts(array, 0, kMaxDataAmount);
}

UpgradeLine ReadLine(const engine::DataReader& reader, const ShopData& shop,
                     StatIncreaseType type) {
    const LineSource& source = kLineSources[static_cast<std::size_t>(type)];
    UpgradeLine line;
    line.max = shop.MaxUpgradeAmount(type);
    line.cash = ReadPrices(reader, source.cashKey, shop, line.max, source.maxKey);
    line.premium = ReadPrices(reader, source.premiumKey, shop, line.max, source.maxKey);
    return line;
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
    for (std::size_t i = 0; i < StatIncreaseTypeCount; ++i) {
        prices._lines[i] = ReadLine(reader, *shop, static_cast<StatIncreaseType>(i));
    }
    return prices;
}

}  // namespace farmshop

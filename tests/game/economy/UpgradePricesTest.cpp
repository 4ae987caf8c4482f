/*
 * Checks that each upgrade line is put together from its own cash table, premium table and cap.
 * Both tests write the expected values as LineCase rows and pass them to ExpectLines, which looks
 * each line up by its type. The first test loads the real economy data from the resolved data
 * root, so its rows must change whenever the shop_market prices or caps do. The second parses two
 * JSON strings and builds the shop collection first, because UpgradePrices::Read takes it as an
 * argument.
 */
#include "game/economy/UpgradePrices.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameFolders.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataFolder.h"
#include "game/economy/EconomyData.h"

namespace farmshop {
namespace {

struct LineCase {
    StatIncreaseType type;
    std::vector<int> cash;
    std::vector<int> premium;
    int max;
};

void ExpectLines(const UpgradePrices& prices, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        // The number of the type is attached to each failure, since the checks sit in a loop and
        // would not tell which line broke.
        SCOPED_TRACE(static_cast<int>(c.type));
        const UpgradeLine& line = prices.Line(c.type);
        EXPECT_EQ(line.cash, c.cash);
        EXPECT_EQ(line.premium, c.premium);
        EXPECT_EQ(line.max, c.max);
    }
}

TEST(UpgradePrices, EveryLineOfTheShippedMarketHasItsPricesAndCap) {
    const EconomyData data =
        EconomyData::Load(engine::ResolveDataRoot(GameFolders(), std::nullopt));
    const UpgradePrices* market = data.ShopUpgradePrices.Find("shop_market");
    // Has to stop the test here, because the pointer is dereferenced below.
    ASSERT_NE(market, nullptr);

    ExpectLines(
        *market,
        {
            {StatIncreaseType::MoveSpeed, {40, 80, 150, 260, 420}, {2, 4, 6, 8, 10}, 5},
            {StatIncreaseType::CarryCapacity, {50, 100, 180, 300, 480}, {2, 4, 6, 8, 10}, 5},
            {StatIncreaseType::EarningMultiplyer, {60, 120, 220, 360, 560}, {3, 5, 7, 9, 12}, 5},
            {StatIncreaseType::HiredMoveSpeed, {80, 160, 300}, {3, 6, 9}, 3},
            {StatIncreaseType::HiredCapacity, {90, 180, 320}, {3, 6, 9}, 3},
            {StatIncreaseType::HiredAmount, {100, 250}, {5, 10}, 2},
        });
}

// The shipped lines share caps and some premium tables, so a line reading another line's key
// would pass there; here every table and cap is different.
TEST(UpgradePrices, EachLineReadsItsOwnKeysAndCap) {
    const char* shopJson = R"({"Id": "shop_test", "LevelToUnlock": 1, "ShopName": "Test",
        "StartingCash": 0, "BuildCost": 0, "RewardedXP": 0, "StartsBuilt": true,
        "StartsLocked": false, "MaxSpeedUpgradeAmount": 1, "MaxCapacityUpgradeAmount": 2,
        "MaxEarningUpgradeAmount": 3, "MaxHireSpeedAmount": 4, "MaxHireCapacityAmount": 5,
        "MaxHiredAmount": 6})";
    // No price occurs twice, so a wrong value names the key it came from: 44 in the capacity line
    // could only be from HiredSpeedUpgradeSkipitPrices. The endings of the keys vary (Upgrade or
    // Upgrades, Price or Prices) and must be kept as they stand.
    const char* pricesJson = R"({"Id": "shop_test",
        "SpeedUpgradeCashPrices": [10], "SpeedUpgradeSkipitPrices": [11],
        "CapacityUpgradesCashPrices": [20, 21], "CapacityUpgradesSkipitPrices": [22, 23],
        "EarningUpgradesCashPrices": [30, 31, 32], "EarningUpgradesSkipitPrices": [33, 34, 35],
        "HiredSpeedUpgradeCashPrices": [40, 41, 42, 43],
        "HiredSpeedUpgradeSkipitPrices": [44, 45, 46, 47],
        "HiredCapacityUpgradesCashPrices": [50, 51, 52, 53, 54],
        "HiredCapacityUpgradesSkipitPrices": [55, 56, 57, 58, 59],
        "HiredAmountCashPrice": [60, 61, 62, 63, 64, 65],
        "HiredAmountSkipitPrice": [66, 67, 68, 69, 70, 71]})";
    std::vector<ShopData> shopList;
    // The parsed file is a temporary that ends with this statement, so Read has to finish with its
    // Reader before then.
    shopList.push_back(ShopData::Read(engine::DataFile::Parse(shopJson, "test shop").Reader(), 1));
    const RegisterableCollection<ShopData> shops(std::move(shopList));
    const UpgradePrices prices =
        UpgradePrices::Read(engine::DataFile::Parse(pricesJson, "test prices").Reader(), shops);

    ExpectLines(
        prices,
        {
            {StatIncreaseType::MoveSpeed, {10}, {11}, 1},
            {StatIncreaseType::CarryCapacity, {20, 21}, {22, 23}, 2},
            {StatIncreaseType::EarningMultiplyer, {30, 31, 32}, {33, 34, 35}, 3},
            {StatIncreaseType::HiredMoveSpeed, {40, 41, 42, 43}, {44, 45, 46, 47}, 4},
            {StatIncreaseType::HiredCapacity, {50, 51, 52, 53, 54}, {55, 56, 57, 58, 59}, 5},
            {StatIncreaseType::HiredAmount, {60, 61, 62, 63, 64, 65}, {66, 67, 68, 69, 70, 71}, 6},
        });
}

}  // namespace
}  // namespace farmshop

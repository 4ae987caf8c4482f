/*
 * Loads the shipped economy data as a baseline, then checks that the loader turns bad input into a
 * DataFileError naming the file and field. The two rejection tables share one path: LoadError
 * copies the shipped files to a temporary folder, edits one of them, loads the copy and hands back
 * the error text, in which the test looks for the expected message. Because the cases build on
 * shipped data, the indexes, ids and entry counts in the messages must be kept in step with it.
 * The remaining tests cover moving the data, record lookup, icons and the top level.
 */
#include "game/economy/EconomyData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameFolders.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFileError.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

// Nothing here writes to this folder: the damage is done to copies in a temporary one.
std::filesystem::path ShippedData() {
    return engine::ResolveDataRoot(GameFolders(), std::nullopt);
}

// LoadError copies exactly these names, so a data file that the loader needs must be listed here,
// or the loads in both tables would stop at a missing file instead of at the intended damage. A
// case's file must be listed too, since otherwise no edit is made.
const char* const DataFiles[] = {"sprites.json",  "balance.json",         "art.json",
                                 "items.json",    "storages.json",        "workers.json",
                                 "builds.json",   "shops.json",           "upgrades.json",
                                 "missions.json", "offline_earnings.json"};

TEST(EconomyData, ShippedDataLoadsWithEveryProduct) {
    const EconomyData data = EconomyData::Load(ShippedData());
    std::vector<std::string> names;
    for (const ItemData& item : data.Items.Items()) {
        names.push_back(item.Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Wheat", "Corn", "Bread", "Eggs", "Pumpkins", "Hay",
                                               "Milk"}));
    for (const StorageData& shelf : data.Storages.Items()) {
        // Compares addresses, not contents: a shelf must refer to the very record held in
        // data.Items, not to an equal copy.
        EXPECT_EQ(data.Items.Find(shelf.StoredItem().Id()), &shelf.StoredItem()) << shelf.Id();
    }
    for (const ShopData& shop : data.Shops.Items()) {
        EXPECT_NE(data.ShopUpgradePrices.Find(shop.Id()), nullptr) << shop.Id();
        // Strictly below the top level: with a top level of 10, a shop may unlock at 9 at the
        // latest, although the loader's own range accepts 10.
        EXPECT_LT(shop.LevelToUnlock(), data.GameBalance.TopLevel()) << shop.Id();
    }
}

TEST(EconomyData, MovingTheDataKeepsRecordsInPlace) {
    EconomyData data = EconomyData::Load(ShippedData());
    // Taken before the move. The records must stay at this address, because shelves refer to items
    // and would otherwise be left pointing at something gone.
    const ItemData* wheat = data.Items.Get("wheat");
    const EconomyData moved = std::move(data);
    EXPECT_EQ(moved.Items.Get("wheat"), wheat);
    EXPECT_EQ(&moved.Storages.Get("shelf_wheat")->StoredItem(), wheat);
}

// A damage function edits the parsed JSON in place, so a case can remove keys or array entries as
// well as replace values.
struct BadFileCase {
    const char* file;
    std::function<void(Json&)> damage;
    const char* message;
};

// Copies the shipped data into a folder named "data", damages one file and loads it.
std::string LoadError(const BadFileCase& c) {
    engine::TempFolder temp;
    // Error messages show this folder's name in front of the file, as in "data/balance.json", so
    // renaming it would break the expected texts.
    const std::filesystem::path root = temp / "data";
    std::filesystem::create_directory(root);
    for (const char* name : DataFiles) {
        // Parsing into ordered JSON keeps the keys in file order when the text is written back, so
        // the copy lists its fields as the shipped file does.
        Json json = Json::parse(engine::ReadText(ShippedData() / name));
        if (std::string(name) == c.file) {
            c.damage(json);
        }
        engine::WriteText(root / name, json.dump(2));
    }
    try {
        // The result is dropped, since the outcome of interest is the exception. An exception of
        // another type passes through the handler and fails the test.
        EconomyData::Load(root);
    } catch (const engine::DataFileError& error) {
        return error.what();
    }
    // No expected message is a part of this text, so a file that loads despite its damage shows up
    // as a failure, with this as the text received.
    return "(loaded)";
}

// Besides missing, empty and mistyped fields, the cases cover duplicate ids, unknown enum names,
// lists that must match in length and ids that must exist in another file. A fault between two
// files is reported where the reference or price list stands: raising MaxHiredAmount to 3 in
// shops.json gives an error against upgrades.json, whose list has 2 prices.
TEST(EconomyData, RejectsDamagedFilesNamingFileAndField) {
    // Several edits rely on the shipped contents. Removing index 8 of LevelUpUnlocks drops the
    // last of nine entries, and for the Target messages to fit, mission 0 must target an item,
    // mission 1 a shop, and mission 2 a shop or a build.
    const BadFileCase cases[] = {
        {"balance.json", [](Json& j) { j["LevelUpXPRequiered"] = Json::array(); },
         "data/balance.json: field 'LevelUpXPRequiered': is empty"},
        {"balance.json", [](Json& j) { j["LevelUpXPRequiered"][0] = 2.5; },
         "data/balance.json: field 'LevelUpXPRequiered[0]': expected a 32-bit integer"},
        {"balance.json", [](Json& j) { j["LevelUpCurrencyRewards"].erase(0); },
         "data/balance.json: field 'LevelUpCurrencyRewards': has 8 entries but LevelUpXPRequiered "
         "has 9"},
        {"balance.json", [](Json& j) { j["LevelUpUnlocks"].erase(8); },
         "data/balance.json: field 'LevelUpUnlocks': has 8 entries but LevelUpXPRequiered has 9"},
        {"balance.json", [](Json& j) { j["LevelUpCurrencyRewards"][1]["amount"].erase(0); },
         "data/balance.json: field 'LevelUpCurrencyRewards[1].amount': has 1 entries but "
         "rewardType has 2"},
        {"balance.json", [](Json& j) { j["LevelUpUnlocks"][1]["value"].push_back("Extra"); },
         "data/balance.json: field 'LevelUpUnlocks[1].value': has 3 entries but unlockType has 2"},
        {"balance.json", [](Json& j) { j["LevelUpUnlocks"][0]["unlockType"][0] = "Shop"; },
         "data/balance.json: field 'LevelUpUnlocks[0].unlockType[0]': unknown name 'Shop'; "
         "expected one of shop, IAP, Missions, Map, Floors"},
        {"balance.json", [](Json& j) { j.erase("StartingCash"); },
         "data/balance.json: field 'StartingCash': missing"},
        {"items.json", [](Json& j) { j["Items"][3]["Id"] = "wheat"; },
         "data/items.json: field 'Items[3].Id': id 'wheat' is listed twice (first at Items[0])"},
        {"items.json", [](Json& j) { j["Items"][0]["ItemPrice"] = "5"; },
         "data/items.json: field 'Items[0].ItemPrice': expected a 32-bit integer"},
        {"storages.json", [](Json& j) { j["Storages"][0]["StoredItem"] = "apples"; },
         "data/storages.json: field 'Storages[0].StoredItem': no item 'apples' in items.json"},
        {"builds.json", [](Json& j) { j["Builds"][1]["Id"] = j["Builds"][0]["Id"]; },
         "data/builds.json: field 'Builds[1].Id': id 'build_shelf_wheat' is listed twice"},
        {"workers.json", [](Json& j) { j["Workers"][0].erase("NormalWalkSpeed"); },
         "data/workers.json: field 'Workers[0].NormalWalkSpeed': missing"},
        {"shops.json", [](Json& j) { j["Shops"][1].erase("LevelToUnlock"); },
         "data/shops.json: field 'Shops[1].LevelToUnlock': missing"},
        {"shops.json", [](Json& j) { j["Shops"][0]["MaxHiredAmount"] = 3; },
         "data/upgrades.json: field 'UpgradePrices[0].HiredAmountCashPrice': has 2 prices but "
         "shop 'shop_market' allows 3 upgrades on this line (MaxHiredAmount"},
        {"upgrades.json",
         [](Json& j) { j["UpgradePrices"][1]["SpeedUpgradeSkipitPrices"].erase(4); },
         "data/upgrades.json: field 'UpgradePrices[1].SpeedUpgradeSkipitPrices': has 4 prices but "
         "shop 'shop_bakery' allows 5"},
        {"upgrades.json", [](Json& j) { j["UpgradePrices"].erase(5); },
         "data/upgrades.json: field 'UpgradePrices': has no entry for shop 'shop_dairy'"},
        {"upgrades.json", [](Json& j) { j["UpgradePrices"][0]["Id"] = "shop_moon"; },
         "data/upgrades.json: field 'UpgradePrices[0].Id': no shop 'shop_moon' in shops.json"},
        {"art.json", [](Json& j) { j["ShopUnlockSprite"] = nullptr; },
         "data/art.json: field 'ShopUnlockSprite': expected a string"},
        {"missions.json", [](Json& j) { j["Missions"][0]["Kind"] = "Steal"; },
         "data/missions.json: field 'Missions[0].Kind': unknown name 'Steal'; expected one of "
         "Sell, Build, Hire, Upgrade, CollectCash"},
        {"missions.json", [](Json& j) { j["Missions"][0]["Target"] = "apples"; },
         "field 'Missions[0].Target': names no item of items.json"},
        {"missions.json", [](Json& j) { j["Missions"][0].erase("Target"); },
         "field 'Missions[0].Target'"},
        {"missions.json", [](Json& j) { j["Missions"][2]["Target"] = "build_moon"; },
         "field 'Missions[2].Target': names no shop of shops.json nor build of builds.json"},
        {"missions.json", [](Json& j) { j["Missions"][1]["Target"] = "shop_moon"; },
         "field 'Missions[1].Target': names no shop of shops.json"},
        {"missions.json", [](Json& j) { j["Missions"][1]["Text"] = ""; },
         "field 'Missions[1].Text': is empty"},
        {"missions.json", [](Json& j) { j["Missions"][1]["Id"] = j["Missions"][0]["Id"]; },
         "field 'Missions[1].Id': id 'sell_wheat_10' is listed twice (first at Missions[0])"},
        {"missions.json", [](Json& j) { j["Missions"][0].erase("Reward"); },
         "field 'Missions[0].Reward'"},
    };
    for (const BadFileCase& c : cases) {
        const std::string error = LoadError(c);
        // A substring search, not equality: an expected message may leave out the path in front or
        // the tail of the error, such as the value found.
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "expected: " << c.message << "\n     got: " << error;
    }
}

// One field of one file set to a value outside its range; the shipped level table has 9
// entries, so levels run from 1 to 10.
struct OutOfRange {
    const char* file;
    // Array positions are plain path steps here but bracketed in the error: /LevelUpXPRequiered/2
    // is reported as LevelUpXPRequiered[2].
    const char* field;  // a JSON pointer
    // Json instead of a number, since some cases set a string, an array or a fraction.
    Json value;
    const char* message;
};

// Limits are tried from both sides with values just outside, such as 0 where 1 is the least or 11
// where 10 is the most. The value 2147483647 still fits a 32-bit integer, so it has to be caught
// by the range check, not by the type check.
TEST(EconomyData, RejectsEveryFieldOutsideItsRangeNamingFileAndField) {
    // Some limits differ between similar fields. A speed of 0 is refused because it must be above
    // 0, while a delay may be 0 and is refused at -1. The mission at index 2 accepts a required
    // amount of exactly 1, so 2 is already too many. MinimumAwayMinutes stops at 180, which is
    // three hours, so 181 is the first value refused.
    const OutOfRange cases[] = {
        {"balance.json", "/MoveSpeed", 0,
         "data/balance.json: field 'MoveSpeed': expected a number above 0 and at most 100, got 0"},
        {"balance.json", "/WorkSpeed", -1, "field 'WorkSpeed': expected a number above 0"},
        {"balance.json", "/CarryCapacity", 0,
         "field 'CarryCapacity': expected an integer from 1 to 10000, got 0"},
        {"balance.json", "/CashSiphonDelay", -1,
         "field 'CashSiphonDelay': expected a number from 0 to 3600, got -1"},
        {"balance.json", "/SiphonDuration", 7200, "field 'SiphonDuration': expected a number"},
        {"balance.json", "/StartingCash", -1,
         "field 'StartingCash': expected an integer from 0 to 1000000000, got -1"},
        {"balance.json", "/PlayerSpeedIncremental", -0.5, "field 'PlayerSpeedIncremental'"},
        {"balance.json", "/PlayerCapacityIncremental", 2147483647,
         "field 'PlayerCapacityIncremental': expected an integer from 0 to 10000"},
        {"balance.json", "/PlayerEarningIncremental", 11,
         "field 'PlayerEarningIncremental': expected a number from 0 to 10, got 11"},
        {"balance.json", "/HiresSpeedIncremental", -1, "field 'HiresSpeedIncremental'"},
        {"balance.json", "/HiresCapacityIncremental", -1, "field 'HiresCapacityIncremental'"},
        {"balance.json", "/LevelUpXPRequiered/2", 0,
         "field 'LevelUpXPRequiered[2]': expected an integer from 1 to 1000000000, got 0"},
        {"balance.json", "/LevelUpCurrencyRewards/1/amount/1", 0,
         "field 'LevelUpCurrencyRewards[1].amount[1]': expected an integer from 1"},
        {"balance.json", "/IAPShopLevelRequirement", 11,
         "field 'IAPShopLevelRequirement': expected an integer from 1 to 10, got 11"},
        {"balance.json", "/DailyChestRewards/2/Cash", -1,
         "field 'DailyChestRewards[2].Cash': expected an integer from 0 to 1000000000, got -1"},
        {"balance.json", "/DailyChestRewards", Json::array({Json::object()}),
         "field 'DailyChestRewards': has 1 entries; the shop has 3 daily chests, one reward each"},
        {"art.json", "/BoosterRewardSprite", "icons/rewards/boost",
         "data/art.json: field 'BoosterRewardSprite': no sprite 'icons/rewards/boost' in "
         "sprites.json"},
        {"items.json", "/Items/2/ItemPrice", 0,
         "data/items.json: field 'Items[2].ItemPrice': expected an integer from 1 to 1000000000"},
        {"items.json", "/Items/0/Sprite", "",
         "field 'Items[0].Sprite': no sprite '' in sprites.json"},
        {"storages.json", "/Storages/1/StorageCapacity", 0,
         "data/storages.json: field 'Storages[1].StorageCapacity': expected an integer from 1 to "
         "10000, got 0"},
        {"storages.json", "/Storages/0/MaxProductsPerClient", 2147483647,
         "field 'Storages[0].MaxProductsPerClient': expected an integer from 1 to 10000"},
        {"storages.json", "/Storages/0/DelayBetweenClients", -1,
         "field 'Storages[0].DelayBetweenClients': expected a number from 0"},
        {"workers.json", "/Workers/1/NormalWalkSpeed", 0,
         "data/workers.json: field 'Workers[1].NormalWalkSpeed': expected a number above 0"},
        {"workers.json", "/Workers/0/NormalCarryCapacity", 0,
         "field 'Workers[0].NormalCarryCapacity': expected an integer from 1"},
        {"builds.json", "/Builds/3/BuildCost", -1,
         "data/builds.json: field 'Builds[3].BuildCost': expected an integer from 0 to 1000000000"},
        {"builds.json", "/Builds/0/RewardedXP", 2147483647, "field 'Builds[0].RewardedXP'"},
        {"shops.json", "/Shops/1/LevelToUnlock", 0,
         "data/shops.json: field 'Shops[1].LevelToUnlock': expected an integer from 1 to 10, got "
         "0"},
        {"shops.json", "/Shops/2/LevelToUnlock", 11, "field 'Shops[2].LevelToUnlock'"},
        {"shops.json", "/Shops/1/StartingCash", -1, "field 'Shops[1].StartingCash'"},
        {"shops.json", "/Shops/1/BuildCost", 2147483647, "field 'Shops[1].BuildCost'"},
        {"shops.json", "/Shops/1/RewardedXP", -1, "field 'Shops[1].RewardedXP'"},
        {"shops.json", "/Shops/0/MaxSpeedUpgradeAmount", -1,
         "field 'Shops[0].MaxSpeedUpgradeAmount': expected an integer from 0 to 10000"},
        {"shops.json", "/Shops/0/MaxHiredAmount", 2147483647, "field 'Shops[0].MaxHiredAmount'"},
        {"upgrades.json", "/UpgradePrices/0/SpeedUpgradeCashPrices/0", -1,
         "data/upgrades.json: field 'UpgradePrices[0].SpeedUpgradeCashPrices[0]': expected an "
         "integer from 0 to 1000000000, got -1"},
        {"upgrades.json", "/UpgradePrices/3/HiredAmountSkipitPrice/1", 2147483647,
         "field 'UpgradePrices[3].HiredAmountSkipitPrice[1]'"},
        {"sprites.json", "/Sprites/wheat/0/Shape", "Cube",
         "data/sprites.json: field 'Sprites.wheat[0].Shape'"},
        {"missions.json", "/Missions/0/RequiredAmount", 0,
         "data/missions.json: field 'Missions[0].RequiredAmount': expected an integer from 1 to "
         "1000000000, got 0"},
        {"missions.json", "/Missions/2/RequiredAmount", 2,
         "field 'Missions[2].RequiredAmount': expected an integer from 1 to 1, got 2"},
        {"missions.json", "/Missions/0/Reward/Premium", -1, "field 'Missions[0].Reward.Premium'"},
        {"missions.json", "/Missions/0/Reward/XP", 2147483647, "field 'Missions[0].Reward.XP'"},
        {"offline_earnings.json", "/CapHours", 0,
         "data/offline_earnings.json: field 'CapHours': expected an integer from 1 to 168, got 0"},
        {"offline_earnings.json", "/RateShare", 1.5, "field 'RateShare'"},
        // A minimum absence past the cap would never pay.
        {"offline_earnings.json", "/MinimumAwayMinutes", 181,
         "field 'MinimumAwayMinutes': expected an integer from 0 to 180, got 181"},
        {"offline_earnings.json", "/RateWindowMinutes", 0, "field 'RateWindowMinutes'"},
    };
    for (const OutOfRange& c : cases) {
        // The lambda holds c by reference, which works because LoadError calls it before
        // returning, within this pass of the loop. The JSON pointer is resolved with operator[],
        // which adds an absent object key instead of throwing, so a misspelled path would surface
        // as a failed match below and not as a JSON exception.
        const std::string error =
            LoadError({c.file, [&c](Json& j) { j[Json::json_pointer(c.field)] = c.value; }});
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.file << c.field << "\nexpected: " << c.message << "\n     got: " << error;
    }
}

TEST(EconomyData, NamesAMissingFile) {
    engine::TempFolder temp;
    const std::filesystem::path root = temp / "data";
    std::filesystem::create_directory(root);
    // Nine files are missing here, so the expected message also fixes an order: art.json has to be
    // looked for before the other eight.
    for (const char* name : {"sprites.json", "balance.json"}) {
        engine::WriteText(root / name, engine::ReadText(ShippedData() / name));
    }
    try {
        EconomyData::Load(root);
        FAIL() << "loaded without art.json";
    } catch (const engine::DataFileError& error) {
        // rfind with a start of 0 tests for a prefix: a result of 0 means the error text begins
        // with the file's path.
        EXPECT_EQ(std::string(error.what()).rfind("data/art.json: no such file", 0), 0u)
            << error.what();
    }
}

// Get and Find differ in how they treat an unknown id: both give null, but Get logs an error. The
// final count of 1 shows that Find added none.
TEST(RegisterableCollection, FindsRecordsByIdAndLogsUnknownIds) {
    const ItemDataCollection items({ItemData("wheat", "Wheat", 5), ItemData("corn", "Corn", 8)});
    // The lookup gives a pointer into the collection's own list, not a copy.
    EXPECT_EQ(items.Get("corn"), &items.Items()[1]);
    engine::LogCapture log;
    EXPECT_EQ(items.Get("apples"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to get item with id: apples from Registerable Collection, "
                             "but it cannot be found!"));
    EXPECT_EQ(items.Find("pears"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(RegisterableCollection, KeepsTheFirstOfTwoRecordsWithOneId) {
    const ItemDataCollection items({ItemData("wheat", "Wheat", 5), ItemData("wheat", "Rye", 6)});
    // The capture starts after the collection is built, so the error counted here comes from the
    // lookups, and two of them log it once between them.
    engine::LogCapture log;
    EXPECT_EQ(items.Get("wheat")->Name(), "Wheat");
    EXPECT_EQ(items.Get("wheat")->Name(), "Wheat");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(ArtLibrary, GivesIconsForTheFourRewardsAndForShopUnlocksOnly) {
    const ArtLibrary art{.CashRewardSprite = "cash",
                         .PremiumRewardSprite = "premium",
                         .SkiptitRewardSprite = "skipit",
                         .BoosterRewardSprite = "booster",
                         .ShopUnlockSprite = "shop"};
    EXPECT_EQ(art.GetRewardSprite(RewardType::Cash), "cash");
    EXPECT_EQ(art.GetRewardSprite(RewardType::Premium), "premium");
    EXPECT_EQ(art.GetRewardSprite(RewardType::SkipIt), "skipit");
    EXPECT_EQ(art.GetRewardSprite(RewardType::Booster), "booster");
    // The value 7 matches none of the four rewards; the lookup must answer with no sprite instead
    // of a wrong one.
    EXPECT_EQ(art.GetRewardSprite(static_cast<RewardType>(7)), std::nullopt);
    EXPECT_EQ(art.GetUnlockSprite(UnlockType::shop), "shop");
    for (UnlockType other :
         {UnlockType::IAP, UnlockType::Missions, UnlockType::Map, UnlockType::Floors}) {
        EXPECT_EQ(art.GetUnlockSprite(other), std::nullopt);
    }
}

TEST(Balance, TopLevelIsOnePastTheLevelTable) {
    Balance balance;
    // Five entries take a player from level 1 to level 6, one entry per step.
    balance.LevelUpXPRequiered = {1, 2, 3, 4, 5};
    EXPECT_EQ(balance.TopLevel(), 6);
}

}  // namespace
}  // namespace farmshop

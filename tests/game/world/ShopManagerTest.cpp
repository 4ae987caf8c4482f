/*
 * Drives one shop through selling, building, upgrades, hiring and saving. On top of a shared
 * scene, the fixture records what the shop announces: the ids of built shops and sold items, and
 * the number of sales the stats report. Each test first restores the map, then acts through the
 * desk, the siphon or direct calls, and where an effect takes time it runs frames before checking.
 * Sale tests stock the shelf before they wait, since it is stock that brings a customer.
 */
#include "game/world/ShopManager.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/HiredEmployee.h"
#include "tests/game/world/ShopTestScene.h"

namespace farmshop {
namespace {

class ShopManagerTest : public ::testing::Test, public testing::ShopTestScene {
protected:
    explicit ShopManagerTest(testing::ShopOptions options = {}) : ShopTestScene(options) {
        shop.OnShopBuiltEvent.Subscribe([this](const std::string& id) { builtIds.push_back(id); });
        shop.ItemSoldEvent.Subscribe(
            [this](Customer&, const ItemData& item) { soldItems.push_back(item.Id()); });
        // Counts sales as the stats report them, apart from the shop's own event, so a sale
        // missing from either one shows.
        Stats().SoldEvent.Subscribe([this](const ItemData&) { ++statsSold; });
    }

    // Runs frames until the shop has a customer at the head of its queue, at most 20 seconds.
    Customer* WaitForHead() {
        // Each pass advances the world by one frame. After 20 seconds without a customer the
        // caller gets null, so it has to check the result before using it.
        for (float waited = 0.0f; waited < 20.0f && !shop.CurrentCustomer(); waited += Frame) {
            Frames(1);
        }
        return shop.CurrentCustomer();
    }

    bool ShowsBuilt() const { return built->ActiveSelf() && !dilapidated->ActiveSelf(); }

    std::vector<std::string> builtIds;
    std::vector<std::string> soldItems;
    int statsSold = 0;
};

TEST_F(ShopManagerTest, OneDeskFillSellsTheWholeBasketOfTheQueueHead) {
    RestoreBuilt();
    ShopStorage& shelf = rig.Shelf(0);
    Stock(shelf, 3);
    Customer* customer = WaitForHead();
    ASSERT_NE(customer, nullptr);
    // Read before the sale, because selling brings the customer's count down to 0.
    const int basket = customer->BuyCount();
    int paid = 0;
    customer->PaidEvent.Subscribe([&](Customer&) { ++paid; });

    // The cashier's fill: half a second at interaction speed 1.
    desk->CharacterEnter(*player);
    // Ends 0.05 s past the first fill, and the character leaves before a second could end at 1 s,
    // so everything sold comes from one fill.
    Seconds(0.55f);
    desk->CharacterExit(*player);

    EXPECT_EQ(paid, basket);
    EXPECT_EQ(soldItems, std::vector<std::string>(static_cast<std::size_t>(basket), "apple"));
    EXPECT_EQ(statsSold, basket);
    // An apple sells for 7, so a basket of 2 would bring 14, while the coin sound plays once for
    // the whole basket.
    EXPECT_EQ(cashStack->StoredCash(), 7 * basket);
    EXPECT_EQ(Played("cCoin"), 1);
    EXPECT_EQ(customer->BuyCount(), 0);
    EXPECT_EQ(shop.CurrentCustomer(), nullptr);
    EXPECT_TRUE(shop.BuyingNpcsAtFrontDesk().empty());
}

TEST_F(ShopManagerTest, EverySalePunchesTheBillsAgainFromTheirRestScale) {
    RestoreBuilt();
    Stock(rig.Shelf(0), 3);
    ASSERT_NE(WaitForHead(), nullptr);
    engine::Transform& bills = cashStack->CashParent();

    shop.SellItems();
    Frames(3);
    // The scale three frames into the first punch, to be compared with the second punch at the
    // same age.
    const float punched = bills.LocalScale().x;
    EXPECT_GT(punched, 1.0f);
    // A second punch mid-punch starts over: it neither stacks on the first nor drifts the rest.
    cashStack->Punch();
    Frames(3);
    EXPECT_FLOAT_EQ(bills.LocalScale().x, punched);
    Seconds(CashStack::SalePunchSeconds);
    EXPECT_EQ(bills.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(cashStack->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ShopManagerTest, DeskFillWithoutACustomerDoesNothing) {
    RestoreBuilt();
    desk->CharacterEnter(*player);
    // Long enough for several half-second fills, so a sale made without a customer would show up.
    Seconds(2.5f);

    EXPECT_EQ(cashStack->StoredCash(), 0);
    EXPECT_EQ(Played("cCoin"), 0);
    EXPECT_TRUE(soldItems.empty());
}

TEST_F(ShopManagerTest, EarningsUpgradesRaiseWhatCustomersPay) {
    RestoreBuilt();
    ShopStorage& shelf = rig.Shelf(0);
    shop.IncreaseUpgrade(StatIncreaseType::EarningMultiplyer);
    shop.IncreaseUpgrade(StatIncreaseType::EarningMultiplyer);
    // Each of the two upgrades adds 0.1. The value is the share added on top of the price, not the
    // whole factor of 1.2.
    EXPECT_FLOAT_EQ(shop.MultiplayerValue(), 0.2f);
    Stock(shelf, 3);
    Customer* customer = WaitForHead();
    ASSERT_NE(customer, nullptr);
    const int basket = customer->BuyCount();

    shop.SellItems();

    // Each item's price becomes whole cash before it is added: three items bring 24, where
    // rounding their sum of 25.2 would give 25.
    EXPECT_EQ(cashStack->StoredCash(), 8 * basket);  // 7 x 1.2 = 8.4
}

TEST_F(ShopManagerTest, PayingItsSiphonBuildsTheShopAndGrantsTheXP) {
    Restore();
    Frames(2);
    ASSERT_FALSE(shop.Built());
    ASSERT_FALSE(ShowsBuilt());
    // The build takes 50 of this, which leaves the 30 checked below.
    Stats().AddCash(80);

    siphon->SetPaying(true);
    Seconds(3.5f);  // 2 s of paying, then the XP gain shows over 1 s

    EXPECT_TRUE(shop.Built());
    EXPECT_EQ(builtIds, std::vector<std::string>{"shop_farm"});
    EXPECT_TRUE(ShowsBuilt());
    EXPECT_FALSE(siphon->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(built->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Stats().Cash(), 30);
    EXPECT_EQ(Stats().XP(), 20);
    EXPECT_EQ(Played("purchase"), 1);
    EXPECT_EQ(Played("build"), 1);
}

TEST_F(ShopManagerTest, BuildPopsTheBuiltLookUnlessRestored) {
    Restore();
    // With false the built look starts below full size and grows. Three frames catch it on the
    // way, and half a second more is enough to reach 1.
    shop.Build(false);
    Frames(3);
    EXPECT_LT(built->GetTransform().LocalScale().x, 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(built->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ShopManagerTest, RestoredBuiltShopAnnouncesItselfWithoutThePop) {
    RestoreBuilt();
    Frames(3);

    EXPECT_TRUE(shop.Built());
    EXPECT_EQ(builtIds, std::vector<std::string>{"shop_farm"});
    EXPECT_EQ(Played("purchase"), 1);
    // The build sound belongs to a build that happens during play, so a restore leaves it out
    // while the purchase sound is still heard.
    EXPECT_EQ(Played("build"), 0);
    EXPECT_TRUE(ShowsBuilt());
    EXPECT_FLOAT_EQ(built->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(siphon->GetGameObject().ActiveSelf());
}

TEST_F(ShopManagerTest, SavesAndRestoresItsRecord) {
    Restore();
    Frames(2);
    // The counts differ except for the two of 2 (CarryCapacity and HiredAmount), so swapping any
    // other pair of counters in the record would fail the checks.
    const std::vector<std::pair<StatIncreaseType, int>> bought = {
        {StatIncreaseType::MoveSpeed, 1},         {StatIncreaseType::CarryCapacity, 2},
        {StatIncreaseType::EarningMultiplyer, 3}, {StatIncreaseType::HiredMoveSpeed, 4},
        {StatIncreaseType::HiredCapacity, 5},     {StatIncreaseType::HiredAmount, 2},
    };
    for (const auto& [type, count] : bought) {
        for (int i = 0; i < count; ++i) {
            shop.IncreaseUpgrade(type);
        }
    }
    cashStack->AddCash(17, nullptr);
    // Less than the build costs, so paying stops part way and the record has to carry a partial
    // payment.
    Stats().AddCash(10);
    siphon->SetPaying(true);
    Seconds(1.0f);
    ASSERT_EQ(siphon->CurrenciesReceived().Cash, 10);
    // Goes through text, so the second shop gets only what survives being written out and read
    // back.
    const std::string saved = DataContainer::ToString(shop.Serialize());

    // The first map is removed and a frame run before the second is built in the same world. The
    // checks then reach the new shop through next, not through the fixture's members.
    world.Destroy(rig.GetMap().GetGameObject());
    Frames(1);
    testing::BuiltShop next(world);
    Build(next, shopOptions);
    next.Restore(DataContainer::FromString(saved));

    const ShopManager& restored = next.Shop();
    for (const auto& [type, count] : bought) {
        EXPECT_EQ(restored.UpgradeCount(type), count) << static_cast<int>(type);
    }
    EXPECT_EQ(restored.GetCashStack()->StoredCash(), 17);
    EXPECT_EQ(restored.BuildCashSiphon()->CurrenciesReceived().Cash, 10);
    EXPECT_FALSE(restored.Built());
    EXPECT_TRUE(restored.IsUnlocked());
}

// The counters' keys are in every save ever written: older saves must read the same, and older
// builds must read what this one writes. The counts stay within the lines' caps of 5 and the
// shop's 3 workers.
TEST_F(ShopManagerTest, CountersReadAndWriteTheirSavedKeys) {
    struct Key {
        const char* name;
        StatIncreaseType type;
        int count;
    };
    const Key keys[] = {
        {"SpeedUpgrades", StatIncreaseType::MoveSpeed, 1},
        {"CapacityUpgrades", StatIncreaseType::CarryCapacity, 2},
        {"EarningUpgrades", StatIncreaseType::EarningMultiplyer, 4},
        {"HireSpeedUpgrades", StatIncreaseType::HiredMoveSpeed, 5},
        {"HireCapacityUpgrades", StatIncreaseType::HiredCapacity, 3},
        {"HiredUpgrades", StatIncreaseType::HiredAmount, 2},
    };
    DataContainer record;
    for (const Key& key : keys) {
        record.Set(key.name, key.count);
    }
    Restore(record);
    const DataContainer saved = shop.Serialize();

    for (const Key& key : keys) {
        EXPECT_EQ(shop.UpgradeCount(key.type), key.count) << key.name;
        // The fallback of -1 is no valid count, so a missing key cannot pass for a saved one.
        EXPECT_EQ(saved.Get(key.name, -1), key.count) << key.name;
    }
}

TEST_F(ShopManagerTest, RecordWithoutItsKeysRestoresAFreshShop) {
    DataContainer record;
    record.Set("IsUnlocked", true);
    Restore(record);

    // Relies on the enumerators running from 0 to HiredAmount without gaps; a type added after
    // HiredAmount would go unchecked.
    for (int type = 0; type <= static_cast<int>(StatIncreaseType::HiredAmount); ++type) {
        EXPECT_EQ(shop.UpgradeCount(static_cast<StatIncreaseType>(type)), 0);
    }
    EXPECT_FALSE(shop.Built());
    EXPECT_EQ(cashStack->StoredCash(), 0);
    EXPECT_TRUE(siphonSpot->GetGameObject().ActiveSelf());
}

TEST_F(ShopManagerTest, HiringActivatesTheFirstEmployeesInOrder) {
    Restore();
    const std::vector<engine::Ref<HiredEmployee>>& employees = shop.Employees();
    ASSERT_EQ(employees.size(), 3u);
    for (const engine::Ref<HiredEmployee>& employee : employees) {
        EXPECT_FALSE(employee->GetGameObject().ActiveSelf());
    }

    shop.IncreaseUpgrade(StatIncreaseType::HiredAmount);
    shop.IncreaseUpgrade(StatIncreaseType::HiredAmount);
    shop.IncreaseUpgrade(StatIncreaseType::HiredCapacity);
    // Applies the raised counts to the employees: two hires switch on the first two of three, and
    // with one capacity upgrade the second carries 3.
    shop.RefreshEmployees();

    EXPECT_TRUE(employees[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(employees[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(employees[2]->GetGameObject().ActiveSelf());
    EXPECT_EQ(employees[1]->CarryCapacity(), 3);
    EXPECT_EQ(employees[1]->Shop(), &shop);
    EXPECT_NE(employees[1]->CurrentState(), nullptr);
}

class StartsBuiltShopTest : public ShopManagerTest {
protected:
    StartsBuiltShopTest()
        : ShopManagerTest({.startsBuilt = true, .buildCost = 0, .rewardedXP = 0}) {}
};

TEST_F(StartsBuiltShopTest, FreshShopIsBuiltAndShownOnceTheMapHasRestoredIt) {
    // Plain Restore() leaves the shop unbuilt in the tests above, so here the built state comes
    // from the startsBuilt option.
    Restore();

    EXPECT_TRUE(shop.IsUnlocked());
    EXPECT_TRUE(shop.Built());
    EXPECT_TRUE(ShowsBuilt());
    EXPECT_EQ(builtIds, std::vector<std::string>{"shop_farm"});
}

}  // namespace
}  // namespace farmshop

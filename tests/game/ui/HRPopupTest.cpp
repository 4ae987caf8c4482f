/*
 * Checks the popup in which a shop hires workers and upgrades them. The shared scene supplies the
 * shop, player, workers and balance, and each test restores the shop from a record, gives it
 * money, opens the popup and taps a row. Results are then read from the shop, the workers and the
 * remaining currency, not just from the popup.
 */
#include "game/ui/HRPopup.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/game/ui/ShopPopupScene.h"

namespace farmshop {
namespace {

using testing::ShopPopupScene;

class HRPopupTest : public ShopPopupScene {
protected:
    void Open() { OpenFor<HRPopupRequest>(*shop); }
    UpgradeContainer& Row(StatIncreaseType type) const {
        return ShopPopupScene::Row(*hrPopup, type);
    }
    // The two staff rows must appear and disappear together. The check in the middle reports a
    // mismatch, and either row can then answer for both.
    bool StaffRowsShown() const {
        const bool speed = Shown(&Row(StatIncreaseType::HiredMoveSpeed));
        EXPECT_EQ(Shown(&Row(StatIncreaseType::HiredCapacity)), speed);
        return speed;
    }
};

TEST_F(HRPopupTest, HiringActivatesAWorkerAndRevealsTheStaffRows) {
    RestoreShop();
    Stats().AddCash(120);
    const float speed = player->MoveSpeed();
    Open();
    EXPECT_FALSE(StaffRowsShown()) << "no staff to upgrade yet";
    EXPECT_FALSE(Worker(0).GetGameObject().ActiveSelf());

    ASSERT_TRUE(Tap(Row(StatIncreaseType::HiredAmount).CashButton()));

    // 120 in cash less a hiring price of 100.
    EXPECT_EQ(Stats().Cash(), 20);
    EXPECT_EQ(shop->UpgradeHiredAmount(), 1);
    EXPECT_TRUE(Worker(0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Worker(1).GetGameObject().ActiveSelf());
    EXPECT_EQ(statChanges, std::vector<StatIncreaseType>{StatIncreaseType::HiredAmount});
    // Hiring is a staff matter, so the player's own speed may not change.
    EXPECT_EQ(player->MoveSpeed(), speed);
    EXPECT_FALSE(hrPopup->IsOpen());
    Frames(30);

    Open();
    EXPECT_TRUE(StaffRowsShown());
}

TEST_F(HRPopupTest, StaffUpgradeReachesTheHiredWorkers) {
    // Set before the shop is restored. With a step of 1, one upgrade takes the worker from
    // carrying 2 to carrying 3.
    balance->HiresCapacityIncremental = 1;
    DataContainer record;
    // Restores the shop with one worker already hired, so the staff rows are there to tap.
    record.Set(ShopManager::HiredUpgradeKey, 1);
    RestoreShop(record);
    Stats().AddPremiumCurrency(5);
    Open();
    ASSERT_EQ(Worker(0).CarryCapacity(), 2);

    ASSERT_TRUE(Tap(Row(StatIncreaseType::HiredCapacity).SkiptItButton()));

    EXPECT_EQ(Stats().PremiumCurrency(), 0);
    EXPECT_EQ(shop->UpgradeHireCapacity(), 1);
    EXPECT_EQ(Worker(0).CarryCapacity(), 3);
    EXPECT_FALSE(hrPopup->IsOpen());
}

TEST_F(HRPopupTest, FullyStaffedShopShowsTheMaxSignOnTheHireRow) {
    DataContainer record;
    record.Set(ShopManager::HiredUpgradeKey, 2);
    RestoreShop(record);
    // Plenty of cash, so a missing cash button on the hire row can only come from the limit of two
    // workers and not from a lack of money.
    Stats().AddCash(1000);
    Open();
    const UpgradeContainer& hire = Row(StatIncreaseType::HiredAmount);

    EXPECT_TRUE(Shown(hire.MaxSign()));
    EXPECT_FALSE(Shown(hire.CashButton()));
    EXPECT_TRUE(Shown(Row(StatIncreaseType::HiredMoveSpeed).CashButton()));
    EXPECT_EQ(Row(StatIncreaseType::HiredMoveSpeed).CashCost()->Text(), "70");
}

}  // namespace
}  // namespace farmshop

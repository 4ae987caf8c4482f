/*
 * Checks how the cash earned per minute is measured while the game runs, which shops count, and
 * how the measurement passes through a save. The scene restores a shop that is already paid for
 * and built, makes a real sale in it, and then plays on frame by frame. The rate is a mean over
 * finished minutes in a window of limited length, so the tests depend on simulated time and on the
 * order of stocking, selling and waiting.
 */
#include "game/world/OfflineEarnings.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/world/ShopTestScene.h"

namespace farmshop {
namespace {

// The window of 3 minutes is the value the second test relies on. The object is passed on by
// address, and at namespace scope it outlives every scene.
const OfflineEarningsData kData{.CapHours = 3,
                                .RateShare = 0.5f,
                                .DoublePrice = 10,
                                .MinimumAwayMinutes = 5,
                                .RateWindowMinutes = 3};

// The shop of ShopTestScene, built, with `hired` workers, and the earnings watching it.
class EarningsScene : public testing::ShopTestScene {
public:
    // Restores a record in which the building cost is fully paid and marked complete, so the shop
    // starts out built and no test has to play through paying for it.
    EarningsScene(bool cashier, int hired) : ShopTestScene({.cashier = cashier}) {
        earnings = &world.CreateGameObject("Offline Earnings").AddComponent<OfflineEarnings>();
        earnings->Configure({.data = &kData, .shops = {shop}});
        DataContainer payment;
        payment.Set(Siphon::CashReceivedKey, Currencies{.Cash = shopOptions.buildCost});
        payment.Set(Siphon::CompletedKey, true);
        DataContainer record;
        record.Set(ShopManager::BuiltKey, true);
        record.Set(ShopManager::BuildCashSiphonKey, payment);
        record.Set(ShopManager::HiredUpgradeKey, hired);
        Restore(record);
    }

    // Stocks a shelf with three apples and waits for the first sale, rung up by the cashier, or
    // by the farmer where there is none.
    void StockAndSell() {
        // Both waits below have a limit, so a shop that does not sell fails the checks instead of
        // looping for good. A failed check leaves this helper but not the test that called it.
        Stock(rig.Shelf(0), 3);
        for (float waited = 0.0f; waited < 20.0f && !shop.CurrentCustomer(); waited += Frame) {
            Frames(1);
        }
        ASSERT_NE(shop.CurrentCustomer(), nullptr);
        // Without a cashier the farmer has to stand at the desk for the sale, and steps away
        // afterwards so as not to go on serving.
        if (!shop.Cashier()) {
            desk->CharacterEnter(*player);
        }
        for (float waited = 0.0f; waited < 5.0f && cashStack->StoredCash() == 0; waited += Frame) {
            Frames(1);
        }
        if (!shop.Cashier()) {
            desk->CharacterExit(*player);
        }
        ASSERT_GT(cashStack->StoredCash(), 0);
    }
    // Frames until the earnings have measured `minutes` whole minutes since they started.
    void PlayUntilMinute(int minutes) {
        // Counts 3600 frames to the minute and keeps the count between calls, so asking for minute
        // 2 after minute 1 plays one minute more.
        while (played < minutes * 3600) {
            Frames(1);
            ++played;
        }
    }

    OfflineEarnings* earnings = nullptr;
    int played = 0;
};

TEST(OfflineEarnings, CountsOnlySalesOfShopsThatTradeWithoutTheFarmer) {
    struct Case {
        const char* what;
        bool cashier;
        int hired;
        bool counted;
    };
    const Case cases[] = {
        {"a cashier and a worker", true, 1, true},
        {"a cashier but nobody to fill the shelves", true, 0, false},
        {"workers but the farmer at the till", false, 2, false},
    };
    for (const Case& c : cases) {
        EarningsScene scene(c.cashier, c.hired);
        scene.StockAndSell();
        EXPECT_EQ(scene.earnings->CashPerMinute(), 0.0f) << c.what << ": no whole minute yet";
        scene.PlayUntilMinute(1);
        // The shelf's three apples, in however many baskets.
        const int sold = scene.cashStack->StoredCash();
        // One finished minute is divided by one, so the rate is the whole takings; after the quiet
        // second minute the same cash is spread over two.
        EXPECT_EQ(scene.earnings->CashPerMinute(), c.counted ? static_cast<float>(sold) : 0.0f)
            << c.what;
        scene.PlayUntilMinute(2);
        EXPECT_EQ(scene.earnings->CashPerMinute(), c.counted ? sold / 2.0f : 0.0f)
            << c.what << ": a quiet minute halves the mean";
    }
}

TEST(OfflineEarnings, KeepsItsWindowOfMinutesAcrossASave) {
    EarningsScene scene(true, 1);
    DataContainer old;
    // With a window of three the 900 is dropped: (10 + 20 + 30) / 3 = 20. Had it stayed, the mean
    // would be far higher.
    old.SetList(OfflineEarnings::SalesMinutesKey, std::vector<int>{900, 10, 20, 30});
    old.Set(OfflineEarnings::MinuteCashKey, 7);
    old.Set(OfflineEarnings::MinuteSecondsKey, 59.5f);
    scene.earnings->Deserialize(old);
    EXPECT_EQ(scene.earnings->CashPerMinute(), 20.0f) << "the oldest minute is past the window";

    OfflineEarnings& restored =
        scene.world.CreateGameObject("Next run").AddComponent<OfflineEarnings>();
    // Given no shops, so no new sale can add to the 7 that the open minute brings with it.
    restored.Configure({.data = &kData});
    const DataContainer saved = scene.earnings->Serialize();
    EXPECT_FALSE(saved.ContainsKey(OfflineEarnings::SavedAtKey)) << "no clock, no stamp";
    restored.Deserialize(saved);
    EXPECT_EQ(restored.CashPerMinute(), 20.0f);
    // The open minute stands at 59.5 s and 31 frames add a little over half a second, just enough
    // to finish it. Its 7 then pushes out the 10, and the mean becomes 19.
    scene.Frames(31);  // the minute under way ends with the cash it had
    EXPECT_EQ(restored.CashPerMinute(), (20.0f + 30.0f + 7.0f) / 3.0f);
    EXPECT_EQ(restored.Pending().cash, 0) << "a record without its time pays nothing";
}

}  // namespace
}  // namespace farmshop

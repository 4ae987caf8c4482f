/*
 * Drives the upgrade popup by tapping its rows and checks what comes out in the player's money,
 * the shop's upgrade counters and the popup's own state. A test first prepares money and counters,
 * then Open() sends a request for the shop, and Row() finds the row to read or tap. A purchase
 * shows up in the shop's counter, in statChanges and in the currency events counted by the
 * fixture. Closing takes several frames, so a test that opens the popup again lets frames pass in
 * between.
 */
#include "game/ui/UpgradePopup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ui/ShopPopupScene.h"

namespace farmshop {
namespace {

using testing::ShopPopupScene;

class UpgradePopupTest : public ShopPopupScene {
protected:
    // Counts notifications and not amounts, so a test can prove that nothing was announced, which
    // an unchanged balance alone would not show.
    UpgradePopupTest() {
        Stats().CashChangedEvent.Subscribe([this](int, int) { ++cashEvents; });
        Stats().PremiumCurrencyChangedEvent.Subscribe([this](int, int) { ++premiumEvents; });
    }

    void Open() { OpenFor<UpgradePopupRequest>(*shop); }
    UpgradeContainer& Row(StatIncreaseType type) const {
        return ShopPopupScene::Row(*upgradePopup, type);
    }

    int cashEvents = 0;
    int premiumEvents = 0;
};

TEST_F(UpgradePopupTest, BuysALevelThroughARowButtonAndCloses) {
    struct Case {
        const char* name;
        StatIncreaseType type;
        bool premium;
        int cash;
        int premiumCurrency;
        int cashAfter;
        int premiumAfter;
        float speedGain;
        int capacityGain;
        int cashEvents;
    };
    // Each case raises a different stat, because the shop keeps its counters between cases and the
    // count below expects exactly 1. The first speed level costs 40 of 100 cash and leaves 60, the
    // first capacity level costs 3 of 5 premium and leaves 2, and the first earnings level costs
    // nothing.
    const std::vector<Case> cases = {
        {"speed for cash", StatIncreaseType::MoveSpeed, false, 100, 0, 60, 0, 0.5f, 0, 1},
        {"capacity for premium", StatIncreaseType::CarryCapacity, true, 0, 5, 0, 2, 0.0f, 2, 0},
        {"free earnings level", StatIncreaseType::EarningMultiplyer, false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One player serves all cases, so the purse is emptied and refilled to exact amounts. The
        // event counter is reset only afterwards, since this preparation raises cash events of its
        // own.
        Stats().RemoveCash(Stats().Cash());
        Stats().AddCash(c.cash);
        Stats().RemovePremiumCurrency(Stats().PremiumCurrency());
        Stats().AddPremiumCurrency(c.premiumCurrency);
        cashEvents = 0;
        statChanges.clear();
        // The player's stats are taken before the purchase and compared as gains, which keeps the
        // table free of base values and of what earlier cases added.
        const float speed = player->MoveSpeed();
        const int capacity = player->CarryCapacity();
        Open();
        UpgradeContainer& row = Row(c.type);

        // ASSERT stops here if the tap finds no button, as the checks below would then say nothing
        // about buying.
        ASSERT_TRUE(Tap(c.premium ? row.SkiptItButton() : row.CashButton()));

        EXPECT_EQ(Stats().Cash(), c.cashAfter);
        EXPECT_EQ(Stats().PremiumCurrency(), c.premiumAfter);
        EXPECT_EQ(cashEvents, c.cashEvents) << "a price of 0 changes nothing";
        EXPECT_EQ(shop->UpgradeCount(c.type), 1);
        EXPECT_EQ(statChanges, std::vector<StatIncreaseType>{c.type});
        EXPECT_FLOAT_EQ(player->MoveSpeed() - speed, c.speedGain);
        EXPECT_EQ(player->CarryCapacity() - capacity, c.capacityGain);
        EXPECT_FALSE(upgradePopup->IsOpen());
        EXPECT_EQ(LitTabs(row), 1) << "the strip shows the new level while the popup closes";
        // IsOpen() is already false at this point, but the closing still has to play out before
        // the manager has let go of the popup and the next case can open it again.
        Frames(30);
        EXPECT_FALSE(popups->IsShowingOrQueuedPopupOfType<UpgradePopup>());
    }
}

TEST_F(UpgradePopupTest, ShowsTheNextLevelsPricesWithoutTheAdvertisementButton) {
    // With one level owned the row must offer the second one, at 80 cash, and not repeat the 40 of
    // the first.
    shop->IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    Open();
    const UpgradeContainer& row = Row(StatIncreaseType::MoveSpeed);

    EXPECT_EQ(row.CashCost()->Text(), "80");
    EXPECT_EQ(row.SkipitCost()->Text(), "4");
    EXPECT_TRUE(Shown(row.CashButton()));
    EXPECT_FALSE(Shown(row.RewardedButton()));
    EXPECT_FALSE(Shown(row.SkiptItButton())) << "the player has no premium currency";
    EXPECT_FALSE(Shown(row.MaxSign()));
    EXPECT_EQ(LitTabs(row), 1);
}

TEST_F(UpgradePopupTest, EachRowSaysWhatItsNextLevelGivesFromTheSessionsBalance) {
    // Changed before opening and away from the scene's own value, so the row can only get its 20%
    // from this balance: 0.2 times 100. The other rows keep the steps 0.5 and 2 that the purchases
    // above also gain.
    balance->PlayerEarningIncremental = 0.2f;
    Open();
    EXPECT_EQ(Row(StatIncreaseType::MoveSpeed).EffectText()->Text(), "+0.5 speed");
    EXPECT_EQ(Row(StatIncreaseType::CarryCapacity).EffectText()->Text(), "+2 carry");
    EXPECT_EQ(Row(StatIncreaseType::EarningMultiplyer).EffectText()->Text(), "+20% earnings");
    EXPECT_TRUE(Shown(Row(StatIncreaseType::MoveSpeed).EffectText()));
}

TEST_F(UpgradePopupTest, RefusesWhatThePlayerCannotAfford) {
    // 39 is one short of the 40 that the first speed level costs, which tests the price at its
    // very edge.
    Stats().AddCash(39);
    Stats().AddPremiumCurrency(1);
    // Clears what the two additions above have counted, so that the sum further down covers the
    // refused purchases alone.
    cashEvents = premiumEvents = 0;
    Open();
    const UpgradeContainer& row = Row(StatIncreaseType::MoveSpeed);
    ASSERT_TRUE(Shown(row.SkiptItButton())) << "shown for any premium currency, even too little";

    // Both taps have to reach their buttons. This shows that the refusal comes from the price and
    // not from a button that ignores clicks.
    EXPECT_TRUE(Tap(row.CashButton()));
    EXPECT_TRUE(Tap(row.SkiptItButton()));

    EXPECT_EQ(Stats().Cash(), 39);
    EXPECT_EQ(Stats().PremiumCurrency(), 1);
    EXPECT_EQ(cashEvents + premiumEvents, 0);
    EXPECT_EQ(shop->UpgradeSpeed(), 0);
    EXPECT_TRUE(statChanges.empty());
    EXPECT_TRUE(upgradePopup->IsOpen());
}

TEST_F(UpgradePopupTest, RowAtItsMaximumShowsOnlyTheMaxSign) {
    // Two levels fill the speed line. The ample money that follows leaves the maximum as the sole
    // reason to refuse a purchase.
    shop->IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    shop->IncreaseUpgrade(StatIncreaseType::MoveSpeed);
    Stats().AddCash(1000);
    Stats().AddPremiumCurrency(100);
    Open();
    const UpgradeContainer& row = Row(StatIncreaseType::MoveSpeed);
    const engine::RectTransform& cashRect =
        *row.CashButton()->GetGameObject().GetComponent<engine::RectTransform>();

    EXPECT_TRUE(Shown(row.MaxSign()));
    const auto* caption = row.MaxSign()->GetGameObject().GetComponentInChildren<engine::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), "MAX");
    EXPECT_FALSE(Shown(row.EffectText())) << "a maxed line promises nothing more";
    EXPECT_FALSE(Shown(row.CashButton()));
    EXPECT_FALSE(Shown(row.SkiptItButton()));
    EXPECT_FALSE(Shown(row.RewardedButton()));
    EXPECT_EQ(LitTabs(row), 2);
    // Clicks the spot where the hidden cash button lies, and nothing may take the click. The
    // direct call after it goes around the buttons, so the popup itself has to refuse although
    // 1000 cash would cover a level.
    EXPECT_EQ(events.Click(cashRect.ScreenRect().Center()), nullptr);
    upgradePopup->TryBuyUpgradeWithCash(StatIncreaseType::MoveSpeed);
    EXPECT_EQ(shop->UpgradeSpeed(), 2);
    EXPECT_EQ(Stats().Cash(), 1000);
    EXPECT_TRUE(upgradePopup->IsOpen());
    // The maximum belongs to a single line, so the capacity row still sells.
    EXPECT_TRUE(Shown(Row(StatIncreaseType::CarryCapacity).CashButton()));
}

// A saved counter outside the line is clamped by the shop's restore, so the popup never looks a
// price up outside the table.
TEST_F(UpgradePopupTest, SavedCounterOutsideTheLineOffersThePriceOfTheClampedCounter) {
    struct Case {
        int saved;
        bool maxed;
        int afterPurchase;
    };
    // A saved -1 counts as 0, so one purchase leads to 1. A saved 2 is already the maximum, and
    // 1'000'000 is cut to 2, so buying leaves both at 2.
    for (const Case& c : {Case{-1, false, 1}, Case{2, true, 2}, Case{1'000'000, true, 2}}) {
        SCOPED_TRACE(c.saved);
        DataContainer record;
        record.Set(ShopManager::SpeedUpgradeKey, c.saved);
        RestoreShop(record);
        Stats().AddCash(1000);
        // Capturing starts before the popup opens, because a price lookup outside the table would
        // be logged while the rows are filled.
        engine::LogCapture capture;
        Open();
        const UpgradeContainer& row = Row(StatIncreaseType::MoveSpeed);

        EXPECT_EQ(Shown(row.MaxSign()), c.maxed);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
        upgradePopup->TryBuyUpgradeWithCash(StatIncreaseType::MoveSpeed);
        EXPECT_EQ(shop->UpgradeSpeed(), c.afterPurchase);
        // A successful purchase closes the popup by itself while a refused one leaves it open.
        // Closing here brings both kinds of case to the same state before the next restore.
        upgradePopup->TryClose();
        Frames(30);
    }
}

TEST_F(UpgradePopupTest, RewardedButtonOnlyRecordsTheRowThatTheAdvertisementGrants) {
    Open();
    UpgradeContainer& row = Row(StatIncreaseType::CarryCapacity);
    // The handler is called directly because the rewarded button is not shown and could not be
    // tapped.
    row.OnRewardedButtonClicked();
    EXPECT_EQ(upgradePopup->AdStatType(), StatIncreaseType::CarryCapacity);
    EXPECT_EQ(shop->UpgradeCapacity(), 0);
    EXPECT_TRUE(upgradePopup->IsOpen());

    // These two calls play the advertisement's part. The level arrives without a price, on the row
    // recorded by the click, and the popup closes as after a purchase.
    upgradePopup->AdLoaded();
    upgradePopup->AdComplete();
    EXPECT_EQ(shop->UpgradeCapacity(), 1);
    EXPECT_EQ(statChanges, std::vector<StatIncreaseType>{StatIncreaseType::CarryCapacity});
    EXPECT_EQ(cashEvents + premiumEvents, 0);
    EXPECT_FALSE(upgradePopup->IsOpen());
}

TEST_F(UpgradePopupTest, EveryOpeningShowsTheShopOfItsRequest) {
    ShopManager& other = world.CreateGameObject("OtherShop").AddComponent<ShopManager>();
    ShopManager::Settings settings;
    settings.element.id = "shop_other";
    // The second shop shares data and prices with the first, so the upgrade counters are what
    // tells the two apart in the rows.
    settings.shopData = shop->GetShopData();
    settings.upgradePrices = shop->GetUpgradePrices();
    other.Configure(std::move(settings));
    other.IncreaseUpgrade(StatIncreaseType::EarningMultiplyer);
    Stats().AddCash(100);

    OpenFor<UpgradePopupRequest>(other);
    EXPECT_EQ(upgradePopup->Shop(), &other);
    EXPECT_EQ(LitTabs(Row(StatIncreaseType::EarningMultiplyer)), 1);
    upgradePopup->TryClose();
    Frames(30);

    Open();
    EXPECT_EQ(upgradePopup->Shop(), shop);
    EXPECT_EQ(LitTabs(Row(StatIncreaseType::EarningMultiplyer)), 0);
    // Buying after the switch must raise the counter of the shop now shown. Both end at 1, the
    // other shop's coming from the increase made before it was ever opened.
    ASSERT_TRUE(Tap(Row(StatIncreaseType::EarningMultiplyer).CashButton()));
    EXPECT_EQ(shop->UpgradeEarning(), 1);
    EXPECT_EQ(other.UpgradeEarning(), 1);
}

}  // namespace
}  // namespace farmshop

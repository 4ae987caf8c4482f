// The bot in the farm as the game boots it: what it buys in a shop popup, through its taps alone.
// A purchase closes the popup, so each visit buys one line at most.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/RootLifetimeScope.h"
#include "app/SessionReport.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/StatIncreaseType.h"
#include "game/save/DataContainer.h"
#include "game/scene/MapManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/WelcomeBackPopup.h"
#include "game/world/CashStack.h"
#include "game/world/Map.h"
#include "game/world/OfflineEarnings.h"
#include "game/world/ShopManager.h"
#include "services/core/TimeHelper.h"
#include "services/core/TimeService.h"
#include "tests/app/BootedFarm.h"

namespace farmshop {
namespace {

enum class Desk { Upgrades, Hiring };

struct PopupCase {
    std::string name;
    Desk desk;
    int cash;
    // The market's first prices: speed 40, capacity 50, earnings 60, hire 100.
    std::array<int, 6> bought;  // by StatIncreaseType
    int cashLeft;
};

class AutoplayBotInPopup : public BootedFarm, public testing::WithParamInterface<PopupCase> {
protected:
    ShopManager& Market() {
        return static_cast<ShopManager&>(*Session().GetMap()->GetElement("shop_market"));
    }
};

TEST_P(AutoplayBotInPopup, BuysTheCheapestAffordableLineElseClosesThePopup) {
    const PopupCase& test = GetParam();
    GetPlayer().Stats().AddCash(test.cash);
    PopupManager& popups = *Session().GetPopupManager();
    if (test.desk == Desk::Upgrades) {
        ShopPopupRequest::Request<UpgradePopupRequest>(popups, {}, Market());
    } else {
        ShopPopupRequest::Request<HRPopupRequest>(popups, {}, Market());
    }
    ASSERT_TRUE(popups.IsShowingPopup());
    game.AttachBot();

    int frames = 0;
    for (; frames < 10 * 60 && popups.IsShowingPopup(); ++frames) {
        Frames(1);
    }
    EXPECT_FALSE(popups.IsShowingPopup()) << "the bot never closed the popup";
    // Its rows wire their buttons as it opens: a tap must wait for the popup to settle.
    EXPECT_GE(frames, 48) << "tapped before the popup had been open for 0.8 s";
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(Market().UpgradeCount(static_cast<StatIncreaseType>(type)),
                  test.bought[static_cast<std::size_t>(type)])
            << "line " << type;
    }
    EXPECT_EQ(GetPlayer().Stats().Cash(), test.cashLeft);
}

// Speed, capacity, earnings, staff speed, staff capacity, hire.
INSTANTIATE_TEST_SUITE_P(
    Market, AutoplayBotInPopup,
    testing::Values(PopupCase{"NothingAffordable", Desk::Upgrades, 30, {0, 0, 0, 0, 0, 0}, 30},
                    // Speed, capacity and earnings are all affordable; speed costs least.
                    PopupCase{"CheapestOfSeveral", Desk::Upgrades, 100, {1, 0, 0, 0, 0, 0}, 60},
                    // The staff lines are cheaper, but only shown once somebody is hired.
                    PopupCase{"HiresFirst", Desk::Hiring, 100, {0, 0, 0, 0, 0, 1}, 0}),
    [](const testing::TestParamInfo<PopupCase>& test) { return test.param.name; });

using AutoplayBotTest = BootedFarm;

// Removals have no floor, so a wallet can sink to the int minimum: the bot's sums and differences
// of cash must not overflow (the sanitizers stop the test if one does). With the starting cash
// taken off its pile, the bot goes from the unaffordable first build straight to the desks,
// weighing what is left after that build.
TEST_F(AutoplayBotTest, PlaysOnWithAWalletAtTheIntMinimum) {
    PlayerStats& stats = GetPlayer().Stats();
    stats.RemoveCash(std::numeric_limits<int>::max());
    stats.RemoveCash(1);
    ASSERT_EQ(stats.Cash(), std::numeric_limits<int>::min());
    Session().GetMapManager()->GetCashStack()->Deserialize(DataContainer());
    game.AttachBot();
    Frames(30 * 60);
    EXPECT_TRUE(Session().Initialized());
}

// A save of two hours ago whose staffed shops took 120 a minute: the bot collects the pay, plain,
// and the run's report counts it.
TEST_F(AutoplayBotTest, CollectsTheWelcomeBackPayAndTheReportCountsIt) {
    const TimeService& time = world.Module<RootLifetimeScope>().Scope().Resolve<TimeService>();
    const std::int64_t now = TimeHelper::TotalSeconds(time.CurrentDateTimeOffset().dateTime);
    DataContainer record;
    record.Set(OfflineEarnings::SavedAtKey,
               DataContainer::DateTime{std::chrono::seconds{now - 2 * 3600}});
    record.SetList(OfflineEarnings::SalesMinutesKey, std::vector<int>{120});
    OfflineEarnings& earnings = *Session().GetOfflineEarnings();
    earnings.Deserialize(record);
    const int pay = earnings.Pending().cash;
    ASSERT_GT(pay, 0);
    PopupManager& popups = *Session().GetPopupManager();
    popups.RequestPopup(
        std::make_shared<WelcomeBackPopupRequest>(RequesterOf(Session()), earnings));
    GetPlayer().Stats().AddPremiumCurrency(earnings.DoublePrice());
    const int cash = GetPlayer().Stats().Cash();
    game.AttachBot();

    for (int frames = 0; frames < 5 * 60 && popups.IsShowingPopup(); ++frames) {
        Frames(1);
    }
    EXPECT_FALSE(popups.IsShowingPopup()) << "the bot never collected";
    EXPECT_EQ(GetPlayer().Stats().Cash(), cash + pay);
    EXPECT_EQ(GetPlayer().Stats().PremiumCurrency(), earnings.DoublePrice()) << "gems kept";
    EXPECT_EQ(CollectSessionReport(world, game.Tally())["offline_earnings"], pay);
}

}  // namespace
}  // namespace farmshop

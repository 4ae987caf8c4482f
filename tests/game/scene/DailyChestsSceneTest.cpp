/*
 * Plays through the gem shop's row of three daily chests by moving a boot clock and a wall clock
 * and reading what the chests show. One chest can be claimed per local day, the row starts again
 * after the last, and progress survives a restart. Helpers that read or tap a chest first open the
 * shop if it is closed, which takes frames, so they work straight after a start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ui/Label.h"
#include "game/economy/PlayerStats.h"
#include "game/ui/ChestSuccessPopup.h"
#include "game/ui/DailyChest.h"
#include "game/ui/DailyChestsContainer.h"
#include "game/ui/IAPShopPopup.h"
#include "game/ui/PopupManager.h"
#include "tests/game/scene/TimedFarmSceneTest.h"

namespace farmshop {
namespace {

using namespace std::chrono_literals;
using State = DailyChest::State;

// The gem shop's daily chests in the farm scene as GameScene builds it, on a time service whose
// device clocks the test sets: 13:00 local time at the start, eleven hours before midnight.
class DailyChestsSceneTest : public TimedFarmSceneTest {
protected:
    DailyChestsSceneTest()
        : TimedFarmSceneTest({.boot = 90'000,
                              .wall = std::chrono::sys_days{std::chrono::year{2024} / 3 / 10} + 11h,
                              .utcOffset = 2h}) {}

    // A restart leaves the shop closed, so each access checks and opens it again, with the focus
    // on the chests.
    DailyChestsContainer& Chests() {
        PopupManager& popups = *Session().GetPopupManager();
        IAPShopPopup& shop = *popups.GetPopupOfType<IAPShopPopup>();
        if (!shop.IsOpen()) {
            popups.RequestPopup(
                std::make_shared<IAPShopPopupRequest>(RequesterOf(Session()), FocusType::Chests));
            Frames(30);
        }
        return *shop.Parts().dailyChestsContainer;
    }
    DailyChest& Chest(int index) {
        return *Chests().Parts().dailyChests.at(static_cast<std::size_t>(index));
    }
    // Runs one frame first, so the row can catch up with a clock the test has just moved.
    std::vector<State> Row() {
        Frames(1);
        std::vector<State> row;
        for (int i = 0; i < DailyChestsContainer::ChestCount; ++i) {
            row.push_back(Chest(i).Shown());
        }
        return row;
    }
    std::string Countdown() { return Chests().Parts().countdownText->Text(); }
    // The tap's result is ignored on purpose of use with locked chests; tests judge it by the
    // cash.
    void TapClaim(int index) { Tap(*Chest(index).Parts().claimButton, 2); }
    // The boot clock runs on, and the wall clock with it.
    void Wait(std::chrono::seconds span) {
        // Both clocks move by the same span, which may be negative. A test that wants them to
        // disagree changes wall directly.
        boot += span.count();
        wall += span;
        Frames(1);
    }
};

TEST_F(DailyChestsSceneTest, OneChestADayPaysItsDesignedRewardAndIsKeptAcrossARestart) {
    StartGame();
    const Currencies first = economy->GameBalance.DailyChestRewards[0];
    const int cash = Stats().Cash();
    const int coin = Stats().Coin();
    EXPECT_EQ(Row(), (std::vector{State::Ready, State::Locked, State::Locked}));
    EXPECT_EQ(Countdown(), DailyChestsContainer::ReadyText);

    TapClaim(0);
    EXPECT_EQ(Stats().Cash(), cash + first.Cash);
    EXPECT_EQ(Stats().Coin(), coin + first.Coin);
    const ChestSuccessPopup& panel = *Chests().GetChestSuccessPopup();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.Parts().cashAmountText->Text(), std::to_string(first.Cash));
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Locked, State::Locked}));
    // From 13:00 to local midnight.
    EXPECT_EQ(Countdown(), "Next chest in 11h 00m");
    // The panel has to be gone before the next tap, or the unchanged cash would prove nothing
    // about the second chest.
    Frames(200);  // the reward panel closes on its own
    TapClaim(1);
    EXPECT_EQ(Stats().Cash(), cash + first.Cash) << "the second chest waits for tomorrow";

    // It is now 16:00, which leaves the 8 hours shown after the restart.
    Wait(3h);
    StartGame();
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Locked, State::Locked}));
    EXPECT_EQ(Countdown(), "Next chest in 08h 00m");
    // Lands exactly on midnight, the first moment at which the second chest may be ready.
    Wait(8h);
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Ready, State::Locked}));
}

TEST_F(DailyChestsSceneTest, TheRowStartsOverAfterItsLastChest) {
    StartGame();
    int paid = Stats().Cash();
    // Claims at 13:00 on three days in a row; the last wait leads to the fourth day, when the
    // first chest is ready again.
    for (int day = 0; day < DailyChestsContainer::ChestCount; ++day) {
        TapClaim(day);
        paid += economy->GameBalance.DailyChestRewards[static_cast<std::size_t>(day)].Cash;
        Frames(200);
        Wait(24h);
    }
    EXPECT_EQ(Stats().Cash(), paid);
    EXPECT_EQ(Row(), (std::vector{State::Ready, State::Locked, State::Locked}));
    // Returns to the third day, on which the row must not start over yet.
    Wait(-24h);
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Opened, State::Opened}))
        << "the day of the last chest shows the whole row opened";
}

TEST_F(DailyChestsSceneTest, MovingTheWallClockGainsNothingOnTheBootClock) {
    StartGame();
    TapClaim(0);
    // Only the wall clock jumps. If the day were taken from it, the second chest would be ready
    // now.
    wall += 48h;
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Locked, State::Locked}));
    Wait(1min);
    StartGame();  // the same boot: the stored calibration holds
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Locked, State::Locked}));

    ASSERT_TRUE(commands.Run("SetTimeAntiCheatEnabled", {"false"}));
    // The wall clock is two days ahead, yet only one more chest becomes ready.
    EXPECT_EQ(Row(), (std::vector{State::Opened, State::Ready, State::Locked}))
        << "the wall clock, once chosen, is believed";
}

TEST_F(DailyChestsSceneTest, WithoutATimeServiceTheChestsStayShut) {
    // StartSession, unlike StartGame in the other tests, brings the scene up without the time
    // service. With no known day even the first chest is locked, and the countdown stays empty.
    StartSession();
    const int cash = Stats().Cash();
    EXPECT_EQ(Row(), (std::vector{State::Locked, State::Locked, State::Locked}));
    TapClaim(0);
    EXPECT_EQ(Stats().Cash(), cash);
    EXPECT_EQ(Countdown(), "");
}

}  // namespace
}  // namespace farmshop

/*
 * Checks what the game pays for time spent away, with both device clocks in the test's hands. The
 * constructor stores a save that has a sales rate but no time; a first run and its quit add the
 * time, the test moves the clocks, and the next run works out the pay and offers it in the welcome
 * popup. The boot clock counts the time since the device started and the wall clock can be set by
 * the user, so the tests move them apart to see which one is believed. Amounts are compared with
 * PayFor, which applies the same economy data.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/save/DataContainer.h"
#include "game/scene/SaveSlots.h"
#include "game/ui/PopupManager.h"
#include "game/ui/WelcomeBackPopup.h"
#include "game/world/FormatNumber.h"
#include "game/world/OfflineEarnings.h"
#include "tests/game/scene/TimedFarmSceneTest.h"

namespace farmshop {
namespace {

using namespace std::chrono_literals;

// What the staffed shops of the stored save took a minute.
constexpr int kRate = 120;

// The farm scene as GameScene builds it, on a time service whose device clocks the test moves,
// over a store holding a save from before the time was kept: its shops' rate, but no time.
class OfflineEarningsSceneTest : public TimedFarmSceneTest {
protected:
    OfflineEarningsSceneTest()
        : TimedFarmSceneTest({.boot = 50'000,
                              .wall = std::chrono::sys_days{std::chrono::year{2024} / 5 / 2} + 9h,
                              .utcOffset = 1h}) {
        DataContainer earnings;
        earnings.SetList(OfflineEarnings::SalesMinutesKey, std::vector<int>{kRate});
        DataContainer player;
        player.Set(OfflineEarnings::Key, earnings);
        SaveSlots slots(store);
        // The first of the two records is empty; only the player's matters here. The wait makes
        // sure both are written before a run reads them.
        slots.Store({DataContainer::ToString(DataContainer()), DataContainer::ToString(player)});
        slots.WaitForDisk();
    }

    // A run of the game, with the time the popup needs to open.
    void StartGame() {
        // Names the base class because this method hides its namesake; without that it would call
        // itself forever.
        TimedFarmSceneTest::StartGame();
        Frames(30);
    }
    // A run from the stored save, quit after a second: the quit save stamps the time.
    void PlayAndQuit() {
        StartGame();
        ASSERT_FALSE(Popup().IsOpen()) << "no time to pay for";
        Frames(60);
        EndSession();
    }
    OfflineEarnings& Earnings() { return *Session().GetOfflineEarnings(); }
    WelcomeBackPopup& Popup() {
        return *Session().GetPopupManager()->GetPopupOfType<WelcomeBackPopup>();
    }
    // Rate per minute times share times minutes, with the fraction cut off. Were the share 0.5,
    // two hours would give 120 * 0.5 * 7200 / 60 = 7200.
    static int PayFor(std::chrono::seconds paid) {
        return static_cast<int>(kRate * economy->OfflineEarnings.RateShare *
                                static_cast<float>(paid.count()) / 60.0f);
    }
};

TEST_F(OfflineEarningsSceneTest, PaysForTheTimeAwayByTheClockThatCannotBeMoved) {
    // The cases rely on a cap of at least two hours, so that the first is paid in full, and of at
    // most ten, so that the third reaches it.
    const std::chrono::seconds cap = std::chrono::hours{economy->OfflineEarnings.CapHours};
    struct Case {
        const char* what;
        bool restart;  // the device restarted while away, so its boot clock began again
        std::chrono::seconds boot;
        std::chrono::seconds wall;
        int cash;
        bool warned;
    };
    // While the device keeps running the boot clock decides: ten minutes are paid although the
    // wall clock says ten hours. After a restart only the wall clock is left, so it is used up to
    // the cap and with a warning, and a clock that went back pays nothing. Four minutes away are
    // too short to be paid at all.
    const Case cases[] = {
        {"two hours away", false, 2h, 2h, PayFor(2h), false},
        {"ten minutes away with the device clock put ten hours on", false, 10min, 10h,
         PayFor(10min), false},
        {"a restart, the clock ten hours on", true, 0s, 10h, PayFor(cap), true},
        {"a restart, the clock put an hour back", true, 0s, -1h, 0, true},
        {"a few minutes away", false, 4min, 4min, 0, false},
    };
    for (const Case& c : cases) {
        PlayAndQuit();
        // A restart sets the clock to 100 s whatever it read before, so the boot value of those
        // cases is not used.
        boot = c.restart ? 100 : boot + c.boot.count();
        wall += c.wall;
        engine::LogCapture log;
        StartGame();
        EXPECT_EQ(Earnings().Pending().cash, c.cash) << c.what;
        // The popup opens exactly when there is something to pay.
        EXPECT_EQ(Popup().IsOpen(), c.cash > 0) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warned ? 1u : 0u) << c.what;
        if (Popup().IsOpen()) {
            EXPECT_EQ(Popup().Parts().amountText->Text(), FormatNumber(c.cash)) << c.what;
        }
    }
}

TEST_F(OfflineEarningsSceneTest, CollectPaysIntoTheWalletOnceAndShowsTheTimeAway) {
    PlayAndQuit();
    // Two hours on both clocks, so they agree and no doubt arises about the time.
    boot += 7200;
    wall += 2h;
    StartGame();
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().Parts().awayText->Text(), "You were away for 02h 00m");
    const int cash = Stats().Cash();
    Tap(*Popup().Parts().collectButton, 60);
    EXPECT_EQ(Stats().Cash(), cash + PayFor(2h));
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Earnings().PaidThisRun(), PayFor(2h));
    // Pressed again after the popup has closed, to show that the payment cannot be repeated.
    Tap(*Popup().Parts().collectButton);
    EXPECT_EQ(Stats().Cash(), cash + PayFor(2h)) << "paid once";

    EndSession();
    // Neither clock has moved since the quit, so nothing is due, and the sum paid counts from zero
    // in the new run.
    StartGame();
    EXPECT_FALSE(Popup().IsOpen()) << "no time passed since the quit save";
    EXPECT_EQ(Earnings().PaidThisRun(), 0);
}

TEST_F(OfflineEarningsSceneTest, DoublingCostsItsGemsAndIsGreyedWithoutThem) {
    const int price = economy->OfflineEarnings.DoublePrice;
    for (const bool enough : {true, false}) {
        StartGame();
        // One gem too few is the closest case that must still be refused.
        Stats().AddPremiumCurrency(enough ? price : price - 1);
        Frames(60);
        EndSession();
        boot += 3600;
        wall += 1h;
        StartGame();
        ASSERT_TRUE(Popup().IsOpen());
        const engine::Button& doubleButton = *Popup().Parts().doubleButton;
        EXPECT_EQ(doubleButton.IsInteractable(), enough);
        // The colour is checked apart from the button's state, as a button could refuse presses
        // and still look available.
        EXPECT_EQ(doubleButton.GetGameObject().GetComponent<engine::Image>()->Color(),
                  enough ? WelcomeBackPopup::DoubleColour : WelcomeBackPopup::GreyedColour);
        const int cash = Stats().Cash();
        const int gems = Stats().PremiumCurrency();
        Tap(doubleButton, 60);
        if (enough) {
            // Double means twice the pay in total, not the pay plus twice as much again.
            EXPECT_EQ(Stats().Cash(), cash + 2 * PayFor(1h));
            EXPECT_EQ(Stats().PremiumCurrency(), gems - price);
            EXPECT_FALSE(Popup().IsOpen());
        } else {
            EXPECT_EQ(Stats().Cash(), cash) << "the greyed button pays nothing";
            EXPECT_EQ(Stats().PremiumCurrency(), gems);
            EXPECT_TRUE(Popup().IsOpen());
        }
        // Leaves no gems behind, since the next pass relies on holding no more than it adds.
        Stats().RemovePremiumCurrency(Stats().PremiumCurrency());
    }
}

}  // namespace
}  // namespace farmshop

/*
 * Drives a payment point frame by frame against the player's wallet and checks what it received,
 * which events it raised and what its tag shows. The fixture's constructor builds a site with a
 * siphon below it and a spot below that, and subscribes two counters to the siphon's events. Each
 * test calls Start to restore and unlock that setup, then puts money in the wallet, if it needs
 * some, and sets off the payment, either directly through SetPaying or by letting the player stand
 * on the spot. Amounts are whole coins, so several checks allow a coin of rounding.
 */
#include "game/world/Siphon.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/session/MapElement.h"
#include "game/world/SiphonSpot.h"
#include "tests/game/world/SiphonTestSession.h"

namespace farmshop {
namespace {

// A payment point of a plain unlocked element, with a tag to read.
class SiphonTest : public ::testing::Test, public testing::SiphonTestSession {
protected:
    // Parts are configured from the inside out: the spot needs its labels and fill first, and the
    // siphon needs the finished spot. The counters subscribe here, before Start, so they also see
    // an event raised while restoring.
    SiphonTest() {
        site = &world.CreateGameObject("Site").AddComponent<MapElement>();
        site->Configure(Element("site"));
        engine::GameObject& siphonObject = world.CreateGameObject("Siphon", &site->GetTransform());
        engine::GameObject& spotObject =
            world.CreateGameObject("SiphonSpot", &siphonObject.GetTransform());
        spot = &spotObject.AddComponent<SiphonSpot>();
        amountText = &Child(spotObject, "Amount").AddComponent<engine::Label>();
        xpText = &Child(spotObject, "XP").AddComponent<engine::Label>();
        fill = &Child(spotObject, "Fill").AddComponent<engine::RectTransform>();
        // The fill begins with its upper anchor at height 0, and the paid share raises it: 30 of
        // 100 paid reads as 0.3 in AnchorMax().y.
        fill->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        spot->Configure({.requiredAmountText = *amountText,
                         .fillSpriteRenderer = *fill,
                         .rewardedXPAmountText = *xpText});
        siphon = &siphonObject.AddComponent<Siphon>();
        siphon->Configure({.siphonSpot = *spot});
        siphon->PaymentCompletedEvent.Subscribe([this](Siphon&) { ++completions; });
        siphon->PaymentInterruptedEvent.Subscribe([this](Siphon&) { ++interruptions; });
    }

    engine::GameObject& Child(engine::GameObject& parent, std::string name) {
        return world.CreateGameObject(std::move(name), &parent.GetTransform());
    }

    // Restores the siphon as the owner does, then starts the session.
    void Start(Currencies price, DataContainer record = DataContainer()) {
        // The site is restored and unlocked before it is handed to the siphon as its owner. The 10
        // passed after the price is the XP reward, shown on the tag as "+10".
        site->Deserialize(DataContainer());
        site->Unlock();
        siphon->Deserialize(site, "Wheat Shelf", "", price, 10, record);
        Frames(2);  // the session starts; a fresh spot takes entries from its second update
    }

    // Frames until the routine stops paying (at most `limit`), counting them.
    int PayUntilStopped(int limit) {
        // An unchanged amount alone does not mark the end, because a frame may owe less than one
        // coin and pay 0, so an event must have been counted too. Starting from -1 keeps the first
        // round from matching a siphon that has received 0.
        int frames = 0;
        for (int lastReceived = -1; frames < limit; ++frames) {
            const int received = siphon->CurrenciesReceived().Cash;
            if (received == lastReceived && (completions > 0 || interruptions > 0)) {
                break;
            }
            lastReceived = received;
            Frames(1);
        }
        return frames;
    }

    MapElement* site = nullptr;
    Siphon* siphon = nullptr;
    SiphonSpot* spot = nullptr;
    engine::Label* amountText = nullptr;
    engine::Label* xpText = nullptr;
    engine::RectTransform* fill = nullptr;
    int completions = 0;
    int interruptions = 0;
};

TEST_F(SiphonTest, PaysTheFreshPriceOverSiphonDurationInSteadySmallAmounts) {
    Start({.Cash = 100});
    Stats().AddCash(1000);
    std::vector<int> payments;
    siphon->CurrenciesReceivedChangedEvent.Subscribe(
        [&](Siphon& paid) { payments.push_back(paid.CurrenciesReceived().Cash); });

    siphon->SetPaying(true);
    // The full price takes 2 s, or 120 frames; the ten extra frames would show a payment running
    // past the price.
    Frames(130);

    // About 0.83 is owed per frame: the remainder carries, so whole payments of 0 and 1 alternate.
    int previous = 0;
    // Paying 100 coins over 120 frames leaves about 20 frames that pay nothing, hence the bound of
    // 15 below. Those frames must raise the changed event as well, or they would not be recorded.
    int zeros = 0;
    for (int received : payments) {
        ASSERT_TRUE(received - previous == 0 || received - previous == 1) << received;
        zeros += received == previous ? 1 : 0;
        previous = received;
    }
    EXPECT_GT(zeros, 15);
    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 100);
    EXPECT_EQ(Stats().Cash(), 900);
    EXPECT_TRUE(siphon->Completed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Played("siphon"), 1);
}

TEST_F(SiphonTest, CompletesAfterAboutTheSiphonDuration) {
    Start({.Cash = 100});
    Stats().AddCash(1000);
    siphon->SetPaying(true);

    Seconds(1.0f);
    EXPECT_NEAR(siphon->CurrenciesReceived().Cash, 50, 1);
    const int frames = 60 + PayUntilStopped(200);

    // The 2 s payment takes 120 frames, and PayUntilStopped needs one more to see the amount
    // unchanged, which gives 121.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(frames, 121, 3);
}

TEST_F(SiphonTest, RunningOutOfMoneyInterruptsAndKeepsWhatWasPaid) {
    Start({.Cash = 100});
    Stats().AddCash(30);
    siphon->SetPaying(true);

    PayUntilStopped(200);
    // The 30 coins last about 36 frames at 50 a second. Further frames after the stop check that
    // the interruption is not reported again and nothing more is taken.
    Frames(10);

    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 30);
    EXPECT_EQ(Stats().Cash(), 0);
    EXPECT_FALSE(siphon->Completed());
    EXPECT_EQ(siphon->Serialize().GetStorable(Siphon::CashReceivedKey, Currencies{}, false).Cash,
              30);
}

TEST_F(SiphonTest, ResumedPaymentRunsOverTheUnpaidShareOfTheDuration) {
    Start({.Cash = 100});
    Stats().AddCash(30);
    siphon->SetPaying(true);
    PayUntilStopped(200);
    Stats().AddCash(1000);

    // At the fresh price's 50 coins a second, half a second would bring only 25, so the expected
    // 36 tells a shortened run from one that merely carries on at the old rate.
    siphon->SetPaying(true);
    Seconds(0.5f);

    // 30 of 100 paid: the run lasts 0.7 x 2 s, so it pays 100 / 1.4 s, about 35.7 in 0.5 s.
    EXPECT_NEAR(siphon->CurrenciesReceived().Cash, 30 + 36, 1);
}

TEST_F(SiphonTest, PremiumCurrencyPriceIsNeverPaidByTheRoutine) {
    Start({.PremiumCurrency = 5});
    Stats().AddPremiumCurrency(10);
    // With cash in the wallet too, an empty wallet cannot be the reason that nothing is paid.
    Stats().AddCash(10);

    siphon->SetPaying(true);
    Frames(120);

    EXPECT_EQ(siphon->CurrenciesReceived(), Currencies{});
    EXPECT_EQ(Stats().PremiumCurrency(), 10);
    EXPECT_FALSE(siphon->Completed());
    EXPECT_EQ(Played("siphon"), 0);
}

TEST_F(SiphonTest, ZeroSiphonDurationPaysAtOnceInsteadOfDividingByZero) {
    // Set before Start, so the siphon never runs with the fixture's 2 s.
    balance->SiphonDuration = 0.0f;
    Start({.Cash = 100});
    Stats().AddCash(40);

    siphon->SetPaying(true);
    Frames(2);

    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 40);
    // The first run took all 40 coins at once. The second owes the other 60 and finds 100, so 40
    // stay in the wallet.
    Stats().AddCash(100);
    siphon->SetPaying(true);
    Frames(2);
    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 100);
    EXPECT_EQ(Stats().Cash(), 40);
    EXPECT_EQ(completions, 1);
}

TEST_F(SiphonTest, NegativeWalletFromADamagedSaveTakesNothingBack) {
    Start({.Cash = 100}, [] {
        DataContainer record;
        record.Set(Siphon::CashReceivedKey, Currencies{.Cash = 20});
        return record;
    }());
    // The wallet starts at 0, so this leaves -5. A payment capped at the wallet's amount without a
    // floor of 0 would be -5 too, lowering the 20 received to 15 and refunding the wallet.
    Stats().RemoveCash(5);  // a wallet below 0, as a damaged save can bring

    siphon->SetPaying(true);
    Frames(5);

    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 20);
    EXPECT_EQ(Stats().Cash(), -5);
}

TEST_F(SiphonTest, StandingOnTheSpotStartsPayingAndLeavingStopsIt) {
    Start({.Cash = 100});
    Stats().AddCash(1000);
    spot->CharacterEnter(*player);

    Seconds(0.4f);
    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 0);  // still standing out the delay
    Seconds(0.6f);
    const int received = siphon->CurrenciesReceived().Cash;
    // Half of the first second goes to the delay, so about 25 coins are paid by now; the bound of
    // 10 leaves room for a late start.
    EXPECT_GT(received, 10);
    EXPECT_FLOAT_EQ(spot->NormalizedProgress(), 1.0f);

    spot->CharacterExit(*player);
    Frames(30);

    EXPECT_EQ(siphon->CurrenciesReceived().Cash, received);
    EXPECT_EQ(Stats().Cash(), 1000 - received);
    EXPECT_FLOAT_EQ(spot->NormalizedProgress(), 0.0f);
}

TEST_F(SiphonTest, RunningOutOnTheSpotDropsItsProgressAndPaysNothingMore) {
    Start({.Cash = 100});
    Stats().AddCash(30);
    spot->CharacterEnter(*player);

    // Long enough for the 0.5 s delay, about 0.6 s of paying 30 coins and another complete fill of
    // the spot. A second payment attempt would show as a second sound or interruption.
    Seconds(3.0f);

    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(siphon->CurrenciesReceived().Cash, 30);
    // It filled again, but the empty wallet starts no payment.
    EXPECT_FLOAT_EQ(spot->NormalizedProgress(), 1.0f);
    EXPECT_EQ(Played("siphon"), 1);
}

TEST_F(SiphonTest, PlayerWithoutCashCannotRegisterOnACashPrice) {
    Start({.Cash = 100});

    spot->CharacterEnter(*player);

    EXPECT_TRUE(spot->InteractingCharacters().empty());
}

TEST_F(SiphonTest, PaidSpotHidesAndTagShowsWhatRemains) {
    Start({.Cash = 100});
    EXPECT_EQ(amountText->Text(), "100");
    EXPECT_EQ(xpText->Text(), "+10");
    Stats().AddCash(30);
    siphon->SetPaying(true);
    PayUntilStopped(200);

    EXPECT_EQ(amountText->Text(), "70");
    EXPECT_FLOAT_EQ(fill->AnchorMax().y, 0.3f);

    Stats().AddCash(100);
    siphon->SetPaying(true);
    PayUntilStopped(200);
    EXPECT_FALSE(spot->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace farmshop

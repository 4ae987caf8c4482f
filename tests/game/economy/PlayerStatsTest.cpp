/*
 * Exercises the player's balances, level progress and saved record. The fixture restores stats
 * from an empty record and collects their events in vectors, while Seconds ticks the world, which
 * is what moves an XP gain forward. AddXP announces the amount at once, then adds it to XP over
 * one second; the level is checked when that gain ends, and a level-up takes the table's price off
 * XP. Tests must therefore advance the world before they expect a change in XP or Level.
 */
#include "game/economy/PlayerStats.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

using Change = std::pair<int, int>;

Balance LevelTable(std::vector<int> xp) {
    Balance balance;
    balance.LevelUpXPRequiered = std::move(xp);
    return balance;
}

// Stats restored from an empty record (level 1) with XP table [10, 20]: the top level is 3.
class PlayerStatsTest : public testing::Test {
protected:
    PlayerStatsTest() {
        // Restoring comes first because it sets the level to 1; without it the level stays at 0
        // and a gain does not raise it.
        stats.Deserialize(DataContainer());
        stats.CashChangedEvent.Subscribe([this](int now, int was) { cash.emplace_back(now, was); });
        stats.LevelChangedEvent.Subscribe(
            [this](int now, int was) { levels.emplace_back(now, was); });
        stats.LevelUpEffectsEvent.Subscribe(
            [this](int now, int was) { effects.emplace_back(now, was); });
        stats.XPGainedEvent.Subscribe([this](int amount) { gains.push_back(amount); });
    }

    // Steps of 0.25 are exact in binary, so four make exactly one second. A length that is not a
    // multiple rounds up: 0.3 ticks twice.
    void Seconds(float seconds) {
        for (float left = seconds; left > 1e-6f; left -= 0.25f) {
            world.Tick(0.25f);
        }
    }

    engine::World world;
    // Not const, since a test swaps the table after stats is built, and stats has to see the
    // change.
    Balance balance = LevelTable({10, 20});
    PlayerStats stats{balance, world};
    std::vector<Change> cash;
    std::vector<Change> levels;
    std::vector<Change> effects;
    std::vector<int> gains;
};

TEST_F(PlayerStatsTest, RemovingMoreCashThanHeldGoesNegative) {
    stats.AddCash(30);
    stats.RemoveCash(50);
    EXPECT_EQ(stats.Cash(), -20);
    EXPECT_EQ(cash, (std::vector<Change>{{30, 0}, {-20, 30}}));
}

TEST_F(PlayerStatsTest, IgnoresAmountsOfZeroOrLess) {
    std::vector<Change> coin;
    std::vector<Change> premium;
    stats.CoinChangedEvent.Subscribe([&](int now, int was) { coin.emplace_back(now, was); });
    stats.PremiumCurrencyChangedEvent.Subscribe(
        [&](int now, int was) { premium.emplace_back(now, was); });
    for (int amount : {0, -5}) {
        stats.AddCash(amount);
        stats.RemoveCash(amount);
        stats.AddCoin(amount);
        stats.RemoveCoin(amount);
        stats.AddPremiumCurrency(amount);
        stats.RemovePremiumCurrency(amount);
        stats.AddXP(amount);
    }
    Seconds(1.0f);
    EXPECT_TRUE(cash.empty() && coin.empty() && premium.empty() && gains.empty());
    EXPECT_EQ(stats.Cash() + stats.Coin() + stats.PremiumCurrency() + stats.XP(), 0);
}

TEST_F(PlayerStatsTest, AddCurrenciesRaisesOnlyForChangedAmountsAndStartsOneXPGain) {
    std::vector<Change> coin;
    stats.CoinChangedEvent.Subscribe([&](int now, int was) { coin.emplace_back(now, was); });
    stats.AddCurrencies({.Cash = 10, .Coin = 0, .XP = 5});
    EXPECT_EQ(cash, (std::vector<Change>{{10, 0}}));
    EXPECT_TRUE(coin.empty());
    EXPECT_EQ(gains, (std::vector<int>{5}));
    Seconds(1.0f);
    EXPECT_EQ(stats.XP(), 5);
}

TEST_F(PlayerStatsTest, RemoveCurrenciesRefusesXPWithAWarning) {
    stats.AddCurrencies({.Cash = 20, .PremiumCurrency = 3, .XP = 4});
    Seconds(1.0f);
    engine::LogCapture log;
    // Cash and premium are still taken, 20 - 5 and 3 - 1, while the XP part is refused and XP
    // stays at 4.
    stats.RemoveCurrencies({.Cash = 5, .PremiumCurrency = 1, .XP = 4});
    EXPECT_EQ(stats.Cash(), 15);
    EXPECT_EQ(stats.PremiumCurrency(), 2);
    EXPECT_EQ(stats.XP(), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "XP removal is not allowed."));
}

TEST_F(PlayerStatsTest, AnimatesXPOverOneSecondThenStops) {
    stats.AddXP(8);
    EXPECT_EQ(stats.XP(), 0);
    Seconds(0.5f);
    EXPECT_GT(stats.XP(), 0);
    EXPECT_LT(stats.XP(), 8);
    Seconds(0.5f);
    EXPECT_EQ(stats.XP(), 8);
    Seconds(1.0f);
    EXPECT_EQ(stats.XP(), 8);
    EXPECT_TRUE(levels.empty());
}

TEST_F(PlayerStatsTest, FinishesOnTimeWithFrameStepsThatDoNotSumToOneSecond) {
    stats.AddXP(9);
    // Sixty float steps of 1/60 may add up to slightly less than one second; the gain has to be
    // whole after the sixtieth all the same.
    for (int frame = 0; frame < 60; ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(stats.XP(), 9);
}

TEST_F(PlayerStatsTest, ChecksTheLevelOnlyWhenTheAnimationEnds) {
    stats.AddXP(12);
    Seconds(0.75f);
    EXPECT_EQ(stats.Level(), 1);
    Seconds(0.25f);
    EXPECT_EQ(stats.Level(), 2);
    EXPECT_EQ(stats.XP(), 2);
    EXPECT_EQ(levels, (std::vector<Change>{{2, 1}}));
    EXPECT_EQ(effects, (std::vector<Change>{{2, 1}}));
}

TEST_F(PlayerStatsTest, RaisesOneLevelPerGainUpToTheTopLevel) {
    // 35 - 10 leaves 25, already above the 20 for the next level, yet one gain raises one level at
    // most. The gain of 1 then brings the next check: 26 - 20 = 6.
    stats.AddXP(35);
    Seconds(1.0f);
    EXPECT_EQ(stats.Level(), 2);
    EXPECT_EQ(stats.XP(), 25);

    stats.AddXP(1);
    Seconds(1.0f);
    EXPECT_EQ(stats.Level(), 3);
    EXPECT_EQ(stats.XP(), 6);

    // At the top level no table entry is left, so XP just piles up: 6 + 100.
    stats.AddXP(100);
    Seconds(1.0f);
    EXPECT_EQ(stats.Level(), 3);
    EXPECT_EQ(stats.XP(), 106);
    EXPECT_EQ(levels, (std::vector<Change>{{2, 1}, {3, 2}}));
}

TEST_F(PlayerStatsTest, OverlappingGainsEachAddTheirWholeAmount) {
    stats.AddXP(5);
    Seconds(0.5f);
    stats.AddXP(6);
    Seconds(0.5f);
    // The first gain ended here and found 5 and part of the second, below 10.
    EXPECT_EQ(stats.Level(), 1);
    // The second gain ends 1.5 seconds in and brings XP to 11, so this check succeeds.
    Seconds(0.5f);
    EXPECT_EQ(stats.Level(), 2);
    EXPECT_EQ(stats.XP(), 5 + 6 - 10);
    Seconds(1.0f);
    EXPECT_EQ(stats.XP(), 1);
}

TEST_F(PlayerStatsTest, LevelUpDuringAnotherGainKeepsTheConsumedXPConsumed) {
    stats.AddXP(12);
    Seconds(0.5f);
    stats.AddXP(5);
    Seconds(0.5f);
    EXPECT_EQ(stats.Level(), 2);
    // The level-up took 10 while the second gain was half done. The rest of that gain must be
    // added to the reduced XP; writing back a total computed at its start would bring the 10 back.
    Seconds(0.5f);
    EXPECT_EQ(stats.XP(), 12 + 5 - 10);
}

TEST_F(PlayerStatsTest, LevelEventsCarryTheNewLevelThenTheOld) {
    balance.LevelUpXPRequiered = {3, 4, 5, 6};
    // One gain per level: XP goes 10 - 3 = 7, 17 - 4 = 13, 23 - 5 = 18, 28 - 6 = 22, ending at
    // level 5, one past the four entries.
    for (int level = 2; level <= 5; ++level) {
        stats.AddXP(10);
        Seconds(1.0f);
        EXPECT_EQ(stats.Level(), level);
    }
    EXPECT_EQ(stats.Level(), balance.TopLevel());
    EXPECT_EQ(levels.back(), (Change{5, 4}));
    EXPECT_EQ(effects.back(), (Change{5, 4}));
}

TEST_F(PlayerStatsTest, SavesXPStillBeingAnimated) {
    stats.AddXP(40);
    Seconds(0.25f);
    // Makes sure the gain is still running, as otherwise the saved 40 would say nothing about
    // pending XP.
    ASSERT_LT(stats.XP(), 40);
    EXPECT_EQ(stats.Serialize().Get("XP", 0), 40);
}

TEST_F(PlayerStatsTest, AnnouncesSoldItems) {
    const ItemData wheat("wheat", "Wheat", 5);
    std::vector<std::string> sold;
    stats.SoldEvent.Subscribe([&](const ItemData& item) { sold.push_back(item.Id()); });
    stats.AddSoldItem(wheat);
    EXPECT_EQ(sold, (std::vector<std::string>{"wheat"}));
    EXPECT_EQ(stats.Cash(), 0);
}

TEST_F(PlayerStatsTest, RoundTripsEveryFieldWithoutEvents) {
    stats.AddCash(120);
    stats.AddCoin(7);
    stats.AddPremiumCurrency(3);
    // 14 XP pays 10 for level 2 and leaves 4, so level and XP both differ from their defaults.
    stats.AddXP(14);
    Seconds(1.0f);
    const DataContainer saved = stats.Serialize();
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.Data()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Cash", "Coin", "PremiumCurrency", "XP", "LevelIndex"}));

    PlayerStats restored(balance, world);
    int events = 0;
    restored.CashChangedEvent.Subscribe([&](int, int) { ++events; });
    restored.LevelChangedEvent.Subscribe([&](int, int) { ++events; });
    restored.Deserialize(DataContainer::FromString(DataContainer::ToString(saved)));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(restored.Cash(), 120);
    EXPECT_EQ(restored.Coin(), 7);
    EXPECT_EQ(restored.PremiumCurrency(), 3);
    EXPECT_EQ(restored.XP(), 4);
    EXPECT_EQ(restored.Level(), 2);
}

struct RecordCase {
    const char* name;
    SaveMap record;
    int cash;
    int xp;
    int level;
};

TEST_F(PlayerStatsTest, RestoresPartialOlderAndDamagedRecordsWithDefaults) {
    // LevelIndex holds the level itself: 3 restores level 3. A missing or mistyped level, or one
    // below 1, gives 1, and a bad field does not spoil the others.
    const RecordCase cases[] = {
        {"empty", {}, 0, 0, 1},
        {"older, without level", {{"Cash", 50}, {"XP", 3}}, 50, 3, 1},
        {"level of another kind", {{"Cash", 5}, {"LevelIndex", 2.0f}}, 5, 0, 1},
        {"level below 1", {{"LevelIndex", 0}}, 0, 0, 1},
        {"cash of another kind", {{"Cash", "lots"}, {"LevelIndex", 3}}, 0, 0, 3},
    };
    engine::LogCapture log;
    for (const RecordCase& c : cases) {
        SaveMap record = c.record;
        PlayerStats restored(balance, world);
        restored.Deserialize(DataContainer(record));
        EXPECT_EQ(restored.Cash(), c.cash) << c.name;
        EXPECT_EQ(restored.XP(), c.xp) << c.name;
        EXPECT_EQ(restored.Level(), c.level) << c.name;
    }
}

TEST_F(PlayerStatsTest, RestoringDropsXPStillBeingAnimated) {
    stats.AddXP(50);
    Seconds(0.25f);
    // If the pending gain outlived the restore, the second that follows would add to XP and raise
    // the level.
    stats.Deserialize(DataContainer());
    Seconds(1.0f);
    EXPECT_EQ(stats.XP(), 0);
    EXPECT_EQ(stats.Level(), 1);
}

TEST(PlayerStats, StartsAtZeroAndLevelsOnlyOnceRestored) {
    engine::World world;
    const Balance balance = LevelTable({10});
    PlayerStats stats(balance, world);
    // Level 0 means not restored yet. 15 XP is past the 10 in the table, but no level-up happens
    // and nothing is taken off.
    EXPECT_EQ(stats.Level(), 0);
    stats.AddXP(15);
    world.Tick(0.25f);
    world.Tick(0.25f);
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_EQ(stats.Level(), 0);
    EXPECT_EQ(stats.XP(), 15);
}

}  // namespace
}  // namespace farmshop

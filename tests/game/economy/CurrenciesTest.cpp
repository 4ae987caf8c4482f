/*
 * Checks the currency record as a value type: which currency it reports as held, how its
 * arithmetic behaves, and its trip through the save container. Expected records are built with
 * designated initializers, so a field left out of one is asserted to be zero or false, not
 * ignored. The saving tests go through DataContainer, both directly and as a record nested in a
 * parent.
 */
#include "game/economy/Currencies.h"

#include <climits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace farmshop {
namespace {

using Type = Currencies::Type;

struct HeldCase {
    const char* name;
    Currencies value;
    Type type;
    int amount;
};

// Zero and negative amounts count as not held, so {Cash = -5, Coin = 3} reports Coin with 3. Cash
// is reported ahead of the rest and WatchVideo comes after XP; being a flag, it reports an amount
// of 1.
TEST(Currencies, ReportsTheFirstCurrencyHeld) {
    const HeldCase cases[] = {
        {"coin after zero cash", {.Cash = 0, .Coin = 7}, Type::Coin, 7},
        {"xp before watch video", {.WatchVideo = true, .XP = 10}, Type::XP, 10},
        {"watch video alone", {.WatchVideo = true}, Type::WatchVideo, 1},
        {"nothing", {}, Type::None, 0},
        {"negative cash is not held", {.Cash = -5, .Coin = 3}, Type::Coin, 3},
        {"premium before xp", {.PremiumCurrency = 4, .XP = 9}, Type::PremiumCurrency, 4},
        {"cash first", {.Cash = 1, .Coin = 2, .PremiumCurrency = 3, .XP = 4}, Type::Cash, 1},
    };
    for (const HeldCase& c : cases) {
        EXPECT_EQ(c.value.CurrencyType(), c.type) << c.name;
        EXPECT_EQ(c.value.CurrencyAmount(), c.amount) << c.name;
    }
}

TEST(Currencies, SumsAndDifferencesDropWatchVideoWhileMultiplesKeepIt) {
    const Currencies a{.Cash = 10, .Coin = 2, .PremiumCurrency = 1, .WatchVideo = true, .XP = 5};
    const Currencies b{.Cash = 30, .Coin = 1, .PremiumCurrency = 1, .WatchVideo = true, .XP = 1};

    EXPECT_EQ(a + b, (Currencies{.Cash = 40, .Coin = 3, .PremiumCurrency = 2, .XP = 6}));
    EXPECT_EQ(a - b, (Currencies{.Cash = -20, .Coin = 1, .PremiumCurrency = 0, .XP = 4}));
    EXPECT_EQ(
        3 * a,
        (Currencies{.Cash = 30, .Coin = 6, .PremiumCurrency = 3, .WatchVideo = true, .XP = 15}));
}

TEST(Currencies, WrapsLikeThirtyTwoBitIntegers) {
    const Currencies most{.Cash = INT_MAX, .Coin = INT_MIN, .XP = INT_MAX};
    EXPECT_EQ(most + Currencies{.Cash = 1},
              (Currencies{.Cash = INT_MIN, .Coin = INT_MIN, .XP = INT_MAX}));
    EXPECT_EQ(most - Currencies{.Coin = 1},
              (Currencies{.Cash = INT_MAX, .Coin = INT_MAX, .XP = INT_MAX}));
    // 2 * 2147483647 is 4294967294, which reads as -2 when kept in 32 bits.
    EXPECT_EQ((2 * most).Cash, -2);
}

TEST(Currencies, SavesAllFiveKeysInOrderAndReadsThemBack) {
    const Currencies value{
        .Cash = 1, .Coin = -2, .PremiumCurrency = 3, .WatchVideo = true, .XP = 4};
    const DataContainer saved = value.Serialize();
    std::vector<std::string> keys;
    for (const auto& [key, entry] : saved.Data()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Cash", "Coin", "PremiumCurrency", "WatchVideo", "XP"}));

    DataContainer restored = DataContainer::FromString(DataContainer::ToString(saved));
    Currencies back;
    back.Deserialize(restored);
    EXPECT_EQ(back, value);
}

TEST(Currencies, ReadsAbsentKeysAsZeroAndMistypedOnesAsDefaultWithAnError) {
    DataContainer record;
    record.Set("Cash", 12);
    record.Set("Coin", 1.5f);
    engine::LogCapture log;
    // The nonzero starting values show that Deserialize overwrites fields whose keys are absent:
    // XP goes from 99 to 0. The float under Coin accounts for the one error; the three absent keys
    // log none.
    Currencies value{.WatchVideo = true, .XP = 99};
    value.Deserialize(record);
    EXPECT_EQ(value, (Currencies{.Cash = 12}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(Currencies, NestedRecordFallsBackToAResetDefault) {
    DataContainer parent;
    parent.Set("Price", Currencies{.Cash = 250});
    parent.Set("Broken", 5);
    const Currencies fallback{.Cash = 7, .WatchVideo = true};

    EXPECT_EQ(parent.GetStorable("Price", fallback, true), (Currencies{.Cash = 250}));
    // With true as the last argument, a value of the wrong kind gives an empty record, not the
    // fallback's 7 cash; with false, an absent key gives the fallback unchanged.
    EXPECT_EQ(parent.GetStorable("Broken", fallback, true), Currencies{});
    EXPECT_EQ(parent.GetStorable("Absent", fallback, false), fallback);
}

}  // namespace
}  // namespace farmshop

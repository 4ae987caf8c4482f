/*
 * Implements the arithmetic on amounts, the choice of the one currency that stands for an amount,
 * and its saved form. The operators work field by field through wrapping helpers, because overflow
 * of a plain signed int is undefined behaviour in C++. CurrencyAmount asks CurrencyType which
 * field to return, so the two agree. Serialize and Deserialize must keep using the same keys.
 */
#include "game/economy/Currencies.h"

#include "game/economy/Int32Arithmetic.h"

namespace farmshop {

// {.Cash = 10, .XP = 5} gives Cash, and {.Cash = -3, .XP = 5} gives XP. The order of these tests
// decides, not the enum's numbers, where WatchVideo comes before XP.
Currencies::Type Currencies::CurrencyType() const {
    if (Cash > 0) {
        return Type::Cash;
    }
    if (Coin > 0) {
        return Type::Coin;
    }
    if (PremiumCurrency > 0) {
        return Type::PremiumCurrency;
    }
    if (XP > 0) {
        return Type::XP;
    }
    if (WatchVideo) {
        return Type::WatchVideo;
    }
    return Type::None;
}

int Currencies::CurrencyAmount() const {
    switch (CurrencyType()) {
        case Type::Cash:
            return Cash;
        case Type::Coin:
            return Coin;
        case Type::PremiumCurrency:
            return PremiumCurrency;
        case Type::XP:
            return XP;
        case Type::WatchVideo:
            return 1;
        case Type::None:
            break;
    }
    return 0;
}

DataContainer Currencies::Serialize() const {
    DataContainer data;
    data.Set("Cash", Cash);
    data.Set("Coin", Coin);
    data.Set("PremiumCurrency", PremiumCurrency);
    data.Set("WatchVideo", WatchVideo);
    data.Set("XP", XP);
    return data;
}

// Every field is overwritten, with 0 or false as the fallback, so nothing of the previous value is
// meant to survive.
void Currencies::Deserialize(DataContainer data) {
    Cash = data.Get("Cash", 0);
    Coin = data.Get("Coin", 0);
    PremiumCurrency = data.Get("PremiumCurrency", 0);
    WatchVideo = data.Get("WatchVideo", false);
    XP = data.Get("XP", 0);
}

Currencies operator+(const Currencies& a, const Currencies& b) {
    return {.Cash = WrappingAdd(a.Cash, b.Cash),
            .Coin = WrappingAdd(a.Coin, b.Coin),
            .PremiumCurrency = WrappingAdd(a.PremiumCurrency, b.PremiumCurrency),
            .WatchVideo = false,
            .XP = WrappingAdd(a.XP, b.XP)};
}

// A price of 250 cash less 300 paid leaves -50, which CurrencyType() then reports as None.
Currencies operator-(const Currencies& a, const Currencies& b) {
    return {.Cash = WrappingSubtract(a.Cash, b.Cash),
            .Coin = WrappingSubtract(a.Coin, b.Coin),
            .PremiumCurrency = WrappingSubtract(a.PremiumCurrency, b.PremiumCurrency),
            .WatchVideo = false,
            .XP = WrappingSubtract(a.XP, b.XP)};
}

Currencies operator*(int factor, const Currencies& c) {
    return {.Cash = WrappingMultiply(factor, c.Cash),
            .Coin = WrappingMultiply(factor, c.Coin),
            .PremiumCurrency = WrappingMultiply(factor, c.PremiumCurrency),
            .WatchVideo = c.WatchVideo,
            .XP = WrappingMultiply(factor, c.XP)};
}

}  // namespace farmshop

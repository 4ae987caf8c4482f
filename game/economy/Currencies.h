#pragma once
// An amount of the game's currencies taken together: a price, a payment, an amount received so
// far, a reward. A plain value, built with designated initialisers:
//
//   Currencies price{.Cash = 250};
//   Currencies reward{.Cash = 10, .XP = 5};
//   Currencies left = price - paid;          // may go negative
//   data.Set("Price", price);                // saved as a nested record
//
// Sums, differences and multiples never carry the WatchVideo flag except a multiple, which keeps
// its operand's. Arithmetic wraps like 32-bit integers and never checks or clamps.
#include <cstdint>

#include "game/save/DataContainer.h"

namespace farmshop {

static_assert(sizeof(int) == sizeof(std::int32_t), "amounts are saved as 32-bit integers");

struct Currencies {
    enum class Type { None = 0, Cash = 1, Coin = 2, PremiumCurrency = 3, WatchVideo = 4, XP = 5 };

    int Cash = 0;
    int Coin = 0;
    int PremiumCurrency = 0;
    bool WatchVideo = false;
    int XP = 0;

    // The first currency held, tested in the order Cash, Coin, PremiumCurrency, XP, WatchVideo;
    // negative amounts are not held.
    Type CurrencyType() const;
    // The amount of CurrencyType(): 1 for WatchVideo alone, 0 for None.
    int CurrencyAmount() const;

    DataContainer Serialize() const;
    void Deserialize(DataContainer data);

    friend Currencies operator+(const Currencies& a, const Currencies& b);
    friend Currencies operator-(const Currencies& a, const Currencies& b);
    friend Currencies operator*(int factor, const Currencies& c);
    friend bool operator==(const Currencies&, const Currencies&) = default;
};

static_assert(Storable<Currencies>);

}  // namespace farmshop

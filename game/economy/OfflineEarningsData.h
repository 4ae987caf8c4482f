#pragma once
// What the shops pay while the game is closed (data/offline_earnings.json), and the pay for one
// absence from it:
//
//   OfflinePay pay = economy.OfflineEarnings.PayFor(cashPerMinute, awaySeconds);
//   if (pay.cash > 0) { ... show the welcome back popup ... }
//
// The rate is what the staffed shops took per minute of play lately; only RateShare of it is paid
// for each minute away, up to CapHours. An absence shorter than MinimumAwayMinutes pays nothing,
// so a quick restart does not greet the player.
#include <cstdint>

#include "engine/storage/DataReader.h"

namespace farmshop {

struct OfflinePay {
    int cash = 0;
    std::int64_t awaySeconds = 0;  // as the clock says, before the cap
    std::int64_t paidSeconds = 0;  // the part of it that earned
};

struct OfflineEarningsData {
    int CapHours = 0;
    float RateShare = 0.0f;
    // Premium currency for doubling the pay.
    int DoublePrice = 0;
    int MinimumAwayMinutes = 0;
    // Minutes of play the live rate is the mean of.
    int RateWindowMinutes = 0;

    std::int64_t CapSeconds() const { return std::int64_t{CapHours} * 3600; }
    // Nothing for an absence below the minimum. A clock that went back pays nothing and one
    // beyond the cap pays the cap, each with a warning: either may be a moved clock.
    OfflinePay PayFor(float cashPerMinute, std::int64_t awaySeconds) const;

    // The root object of data/offline_earnings.json; throws DataFileError naming the field.
    static OfflineEarningsData Read(const engine::DataReader& reader);
};

}  // namespace farmshop

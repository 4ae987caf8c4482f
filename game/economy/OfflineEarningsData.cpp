/*
 * Works out the cash for one absence and reads the settings that govern it, with range checks.
 */
#include "game/economy/OfflineEarningsData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/DataLimits.h"

namespace farmshop {

OfflinePay OfflineEarningsData::PayFor(float cashPerMinute, std::int64_t awaySeconds) const {
    OfflinePay pay{.awaySeconds = awaySeconds};
    // Tested before the minimum, which would also catch negative values but without the warning.
    if (awaySeconds < 0) {
        engine::Log::Warning(
            "The clock reads {} s before the last save; nothing is paid for the time away",
            -awaySeconds);
        return pay;
    }
    if (awaySeconds < std::int64_t{MinimumAwayMinutes} * 60) {
        return pay;
    }
    if (awaySeconds > CapSeconds()) {
        engine::Log::Warning("{} s away is more than the {} h paid for; the cap is paid",
                             awaySeconds, CapHours);
    }
    pay.paidSeconds = std::min(awaySeconds, CapSeconds());
    // At 60 cash per minute, RateShare 0.5 and 10 h away under an 8 h cap, 28800 s are paid: 14400
    // cash.
    const double cash =
        double{cashPerMinute} * RateShare * static_cast<double>(pay.paidSeconds) / 60.0;
    // Clamped while still a double, since converting one beyond the int range is undefined.
    pay.cash = static_cast<int>(std::clamp(std::floor(cash), 0.0, double{kMaxDataAmount}));
    return pay;
}

OfflineEarningsData OfflineEarningsData::Read(const engine::DataReader& reader) {
    constexpr int kWeekHours = 7 * 24;
    OfflineEarningsData data;
    data.CapHours = reader.IntIn("CapHours", 1, kWeekHours);
    data.RateShare = reader.FloatIn("RateShare", 0.0f, 1.0f);
    data.DoublePrice = reader.IntIn("DoublePrice", 0, kMaxDataAmount);
    // CapHours must be read first: it bounds this minimum, to 480 minutes for a cap of 8 h.
    data.MinimumAwayMinutes = reader.IntIn("MinimumAwayMinutes", 0, data.CapHours * 60);
    data.RateWindowMinutes = reader.IntIn("RateWindowMinutes", 1, 24 * 60);
    return data;
}

}  // namespace farmshop

#pragma once
// What the shops earn while the game is closed. In play it measures the live rate: the cash of
// every sale in a staffed shop (a cashier on the till and at least one worker filling shelves, so
// the shop trades without the farmer), by minute of play, the rate being the mean of the last
// RateWindowMinutes whole minutes. Each save stamps the time service's time; at the next start the
// time since that stamp, at the saved rate, gives the pay that waits for the player to collect.
//
//   earnings.Configure({.data = &economy.OfflineEarnings, .timeService = time, .shops = shops});
//   earnings.Deserialize(playerRecord.GetRecord(OfflineEarnings::Key));   // by the session
//   if (earnings.Pending().cash > 0) { ... offer it ... }
//   earnings.Collect(stats, /*doubled=*/false);
//
// Saved with the player's record under "OfflineEarnings": {"SavedAt": date, "SalesMinutes":
// [cash of each whole minute, oldest first], "MinuteCash", "MinuteSeconds" (the minute under
// way)}. A record without "SavedAt" (a save from before this, or a first start) pays nothing.
//
// Traps: the time service's clock ignores a moved device clock only within a boot; after a device
// restart it reads the wall clock afresh, so a clock moved meanwhile counts as time away, which
// the cap bounds (see OfflineEarningsData). A pay left uncollected at quit is lost.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/economy/OfflineEarningsData.h"
#include "game/save/DataContainer.h"

namespace farmshop {

class Customer;
class ItemData;
class PlayerStats;
class ShopManager;
class TimeService;

class OfflineEarnings : public engine::Component {
public:
    static constexpr std::string_view Key = "OfflineEarnings";
    static constexpr std::string_view SavedAtKey = "SavedAt";
    static constexpr std::string_view SalesMinutesKey = "SalesMinutes";
    static constexpr std::string_view MinuteCashKey = "MinuteCash";
    static constexpr std::string_view MinuteSecondsKey = "MinuteSeconds";

    struct Settings {
        const OfflineEarningsData* data = nullptr;  // the economy's
        // Initialised and owned by the application; none: nothing is stamped nor paid.
        const TimeService* timeService = nullptr;
        std::vector<engine::Ref<ShopManager>> shops;
    };

    void Configure(Settings settings) { _settings = std::move(settings); }

    DataContainer Serialize() const;
    // Restores the rate and works out the pay for the time since the record was saved.
    void Deserialize(DataContainer data);

    // Cash a minute the staffed shops took lately; 0 before a whole minute was measured.
    float CashPerMinute() const;
    // The pay waiting to be collected; zero once collected.
    const OfflinePay& Pending() const { return _pending; }
    int DoublePrice() const { return _settings.data ? _settings.data->DoublePrice : 0; }
    bool CanDouble(const PlayerStats& stats) const;
    // Pays the pending cash into the wallet, twice over for DoublePrice premium currency when
    // doubled, and answers the cash paid; 0 (nothing paid nor spent) when nothing waits or the
    // premium currency falls short.
    int Collect(PlayerStats& stats, bool doubled);
    // Cash collected in this run.
    int PaidThisRun() const { return _paidThisRun; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnItemSold(Customer& customer, const ItemData& item);
    static bool Staffed(const ShopManager& shop);
    std::size_t WindowMinutes() const;

    Settings _settings;
    // Saved.
    std::vector<int> _salesMinutes;
    int _minuteCash = 0;
    float _minuteSeconds = 0.0f;

    OfflinePay _pending;
    int _paidThisRun = 0;
    bool _subscribed = false;
};

}  // namespace farmshop

/*
 * Turns sales into a cash history by minute, and that history into a pay for the time away. Start
 * subscribes to the shops' sale events, OnItemSold adds the staffed sales to the minute under way,
 * and Update closes that minute into the history. Serialize writes both with a time stamp;
 * Deserialize reads them back and sets the pending pay, which Collect hands out once. Configure
 * has to come before Deserialize and Start, since both work from the settings.
 */
#include "game/world/OfflineEarnings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/Int32Arithmetic.h"
#include "game/economy/ItemData.h"
#include "game/economy/PlayerStats.h"
#include "game/world/Customer.h"
#include "game/world/HiredEmployee.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "services/core/TimeHelper.h"
#include "services/core/TimeService.h"

namespace farmshop {
namespace {

constexpr float kMinuteSeconds = 60.0f;

// The time service's clock fields, which is how the save writes a date.
DataContainer::DateTime StampOf(const TimeService& time) {
    const std::int64_t seconds = TimeHelper::TotalSeconds(time.CurrentDateTimeOffset().dateTime);
    return DataContainer::DateTime{std::chrono::seconds{seconds}};
}

std::int64_t SecondsOf(DataContainer::DateTime stamp) {
    return std::chrono::duration_cast<std::chrono::seconds>(stamp.time_since_epoch()).count();
}

}  // namespace

DataContainer OfflineEarnings::Serialize() const {
    DataContainer data;
    // Without a time service the record gets no stamp, and Deserialize then restores the rate but
    // pays nothing.
    if (_settings.timeService) {
        data.Set(SavedAtKey, StampOf(*_settings.timeService));
    }
    data.SetList(SalesMinutesKey, _salesMinutes);
    data.Set(MinuteCashKey, _minuteCash);
    data.Set(MinuteSecondsKey, _minuteSeconds);
    return data;
}

void OfflineEarnings::Deserialize(DataContainer data) {
    _salesMinutes = data.GetList<int>(SalesMinutesKey);
    // The list runs oldest first, so the surplus is cut from the front: with a window of 10 and 12
    // saved minutes, the first 2 go.
    if (_salesMinutes.size() > WindowMinutes()) {
        _salesMinutes.erase(_salesMinutes.begin(),
                            _salesMinutes.end() - static_cast<std::ptrdiff_t>(WindowMinutes()));
    }
    _minuteCash = std::max(data.Get(MinuteCashKey, 0), 0);
    const float seconds = data.Get(MinuteSecondsKey, 0.0f);
    // The finite check must come before the clamp, which lets NaN through. A NaN here would fail
    // the "less than a minute" test in Update and close a minute in every frame.
    _minuteSeconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMinuteSeconds) : 0.0f;
    // Cleared before the early returns, so a second restore cannot leave the pay of the first one
    // waiting.
    _pending = {};
    if (!_settings.timeService || !_settings.data || !data.ContainsKey(SavedAtKey)) {
        return;
    }
    // The smallest date stands for "no usable time", so a value that falls back to the default and
    // one that throws end in the same check below.
    constexpr DataContainer::DateTime kUnreadable = DataContainer::DateTime::min();
    DataContainer::DateTime savedAt = kUnreadable;
    try {
        savedAt = data.GetDateTime(SavedAtKey, kUnreadable);
    } catch (const SaveError& error) {
        engine::Log::Warning("The save's time is damaged ({})", error.what());
    }
    if (savedAt == kUnreadable) {
        engine::Log::Warning("Without the save's time nothing is paid for the time away");
        return;
    }
    const std::int64_t away = SecondsOf(StampOf(*_settings.timeService)) - SecondsOf(savedAt);
    // The rate comes from the minutes restored above, so this has to follow them.
    _pending = _settings.data->PayFor(CashPerMinute(), away);
}

float OfflineEarnings::CashPerMinute() const {
    if (_salesMinutes.empty()) {
        return 0.0f;
    }
    // Summed in 64 bits, as a few minutes near the int limit would overflow an int. Minutes
    // without sales count too: 30, 0 and 60 give 90 / 3 = 30.
    const std::int64_t sum =
        std::accumulate(_salesMinutes.begin(), _salesMinutes.end(), std::int64_t{0});
    return static_cast<float>(sum) / static_cast<float>(_salesMinutes.size());
}

bool OfflineEarnings::CanDouble(const PlayerStats& stats) const {
    return stats.PremiumCurrency() >= DoublePrice();
}

int OfflineEarnings::Collect(PlayerStats& stats, bool doubled) {
    // Both refusals come before anything is spent, and the pay stays pending, so a player short of
    // premium currency can still collect it undoubled.
    if (_pending.cash <= 0 || (doubled && !CanDouble(stats))) {
        return 0;
    }
    int cash = _pending.cash;
    if (doubled) {
        stats.RemovePremiumCurrency(DoublePrice());
        cash = SaturatingAdd(cash, cash);
    }
    stats.AddCash(cash);
    _paidThisRun = SaturatingAdd(_paidThisRun, cash);
    // Clearing the pay makes a second call answer 0 instead of paying again.
    _pending = {};
    engine::Log::Info("Offline earnings of {} collected{}", cash, doubled ? ", doubled" : "");
    return cash;
}

void OfflineEarnings::Start() {
    for (const engine::Ref<ShopManager>& ref : _settings.shops) {
        if (ShopManager* shop = ref.Get()) {
            shop->ItemSoldEvent.Subscribe(this, &OfflineEarnings::OnItemSold);
        }
    }
    _subscribed = true;
}

void OfflineEarnings::OnDestroy() {
    // The component can be destroyed before Start ran, and then there is nothing to unsubscribe.
    if (!_subscribed) {
        return;
    }
    for (const engine::Ref<ShopManager>& ref : _settings.shops) {
        if (ShopManager* shop = ref.Get()) {
            shop->ItemSoldEvent.Unsubscribe(this, &OfflineEarnings::OnItemSold);
        }
    }
}

void OfflineEarnings::Update() {
    _minuteSeconds += GetWorld().GetTime().DeltaTime();
    if (_minuteSeconds < kMinuteSeconds) {
        return;
    }
    // Subtracting keeps the remainder for the next minute: 59.5 s plus a frame of 0.75 s leaves
    // 0.25 s. One call closes one minute at most, so a very long frame is worked off over the
    // following ones.
    _minuteSeconds -= kMinuteSeconds;
    // The oldest minute makes room before the new one is added, which keeps a full history at the
    // window's length.
    if (_salesMinutes.size() >= WindowMinutes()) {
        _salesMinutes.erase(_salesMinutes.begin());
    }
    _salesMinutes.push_back(_minuteCash);
    _minuteCash = 0;
}

void OfflineEarnings::OnItemSold(Customer& customer, const ItemData& item) {
    // A customer without a shelf, or a shelf without a shop, gives no shop to judge, and the sale
    // is left out of the rate.
    const ShopStorage* shelf = customer.Shop();
    const ShopManager* shop = shelf ? shelf->Shop() : nullptr;
    if (shop && Staffed(*shop)) {
        _minuteCash = SaturatingAdd(
            _minuteCash, Customer::SalePrice(item.ItemPrice(), shop->MultiplayerValue()));
    }
}

bool OfflineEarnings::Staffed(const ShopManager& shop) {
    const HiredEmployee* cashier = shop.Cashier();
    // A cashier whose object is inactive, itself or through a parent, does not count as being on
    // the till.
    return cashier && cashier->GetGameObject().ActiveInHierarchy() && shop.UpgradeHiredAmount() > 0;
}

std::size_t OfflineEarnings::WindowMinutes() const {
    return static_cast<std::size_t>(_settings.data ? _settings.data->RateWindowMinutes : 1);
}

}  // namespace farmshop

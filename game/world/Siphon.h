#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/economy/Currencies.h"
#include "game/save/DataContainer.h"
#include "game/world/FlyingCurrency.h"

namespace farmshop {

class MapElement;
class Player;
class PlayerStats;
class SiphonSpot;

// A payment point's account and pay loop: the price, what has been paid so far and the XP its
// owner grants once it is paid. While its spot holds the player, the routine drains the price
// from the player's wallet frame by frame, so that a fresh payment takes the balance's
// SiphonDuration, and pops a token at the player every cashSpawnDelay seconds.
//
//   siphon.Deserialize(&site, "Corn Shelf", "", Currencies{.Cash = 45}, 15, record);
//   siphon.PaymentCompletedEvent.Subscribe(this, &BuildSiphon::OnPaymentCompleted);
//
// Traps: only cash and coin prices are paid by the routine; premium currency never is, and a
// video-only price fills AdFillNormalizedProgress and never completes. The owner must restore
// the siphon (Deserialize) before the session completes its initialisation: that binds the spot.
class Siphon : public engine::Component {
public:
    static constexpr std::string_view CashReceivedKey = "CashReceived";
    static constexpr std::string_view CompletedKey = "Completed";

    struct Settings {
        engine::Prefab cashTokenTemplate = FlyingCurrency::Template("Cash");
        engine::Prefab coinTokenTemplate = FlyingCurrency::Template("Coin");
        float cashSpawnDelay = 0.1f;  // seconds between two tokens
        engine::Ref<SiphonSpot> siphonSpot{};
    };

    void Configure(Settings settings);

    // Sets up the price and the spot and restores what was paid; `icon` is an art id, and an
    // empty name or icon leaves the spot's own.
    void Deserialize(MapElement* mapElement, const std::string& displayName,
                     const std::string& icon, Currencies requiredCurrencies, int rewardedXP,
                     DataContainer dataContainer);
    DataContainer Serialize() const;

    void SetRequiredCurrency(Currencies requiredCurrencies, int rewardedXP,
                             bool resetProgressIfCompleted);
    void SetDisplayName(const std::string& displayName);
    void SetIcon(const std::string& icon);
    // Called by the spot: starts a fresh pay run, or stops the running one.
    void SetPaying(bool paying);
    void SetActive(bool active);

    const Currencies& RequiredCurrencies() const { return _requiredCurrencies; }
    const Currencies& CurrenciesReceived() const { return _currenciesReceived; }
    // Cash and premium currency never below 0; no video; coins and XP may go below 0.
    Currencies RemainingRequiredCurrencies() const;
    bool FullyPaid() const;
    int RewardedXP() const { return _rewardedXP; }
    bool Completed() const { return _completed; }
    float AdFillNormalizedProgress() const { return _adFillNormalizedProgress; }
    std::string Icon() const;
    SiphonSpot* GetSiphonSpot() const { return _settings.siphonSpot.Get(); }
    // The build site or shop that is built once the price is paid.
    MapElement* GetMapElement() const { return _mapElement.Get(); }

    engine::Event<Siphon&> RequiredCurrenciesChangedEvent;
    engine::Event<Siphon&> CurrenciesReceivedChangedEvent;
    engine::Event<Siphon&> PaymentCompletedEvent;
    engine::Event<Siphon&> PaymentInterruptedEvent;

private:
    // The currency one pay run takes, where the player holds it, and the token it shows.
    struct PaidCurrency {
        int Currencies::*amount;
        int (PlayerStats::*held)() const;
        engine::Prefab Settings::*token;
    };
    static const PaidCurrency CashPayment;
    static const PaidCurrency CoinPayment;

    engine::Routine CreatePayRoutine();
    engine::Routine PayRoutine(PaidCurrency currency);
    engine::Routine AdFillRoutine();
    // Moves this frame's share of the price from the player to the account.
    void PayStep(PaidCurrency currency, PlayerStats& stats, float duration, float frameTime);
    void SpawnToken(const engine::Prefab& token, Player& player);
    void CompletePayment();

    Settings _settings;
    engine::Ref<MapElement> _mapElement;
    float _remainderPaidCurrency = 0.0f;
    engine::RoutineHandle _payRoutine;
    bool _active = false;
    Currencies _requiredCurrencies;
    Currencies _currenciesReceived;
    int _rewardedXP = 0;
    bool _completed = false;
    float _adFillNormalizedProgress = 0.0f;
};

}  // namespace farmshop

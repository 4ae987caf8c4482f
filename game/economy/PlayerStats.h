#pragma once
// The player's wallet and progression: cash, coins, premium currency, XP and level. The one
// place these change; every change of an amount is announced with (new value, old value).
//
//   PlayerStats stats(economy.GameBalance, world);
//   data.GetStorableInto("Stats", stats);             // restores without raising events
//   stats.CashChangedEvent.Subscribe(this, &PlayerUI::OnCashChanged);
//   stats.AddCash(25);
//   stats.AddXP(10);                                  // shown over one second, then level check
//
// XP gains are animated: XP() rises over one second (eased, rounded to whole points) and each
// gain ends in a level-up check, which raises at most one level and consumes that level's
// threshold. Gains that overlap each add their own amount, so no XP is lost, and Serialize saves
// the XP still on its way. XP changes raise no event; displays read XP() every frame.
//
// Level-up side effects beyond LevelChangedEvent (sound, closing popups, the level-up popup)
// belong to their own subsystems, which subscribe to LevelUpEffectsEvent; it is raised right
// after LevelChangedEvent, so the composition root subscribes them in the order they must run.
//
// Traps: the animation is driven by a frame hook on the world, which must outlive the stats.
// Removals have no floor: callers check that the player can afford a price.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/economy/Balance.h"
#include "game/economy/Currencies.h"
#include "game/economy/ItemData.h"
#include "game/save/IStorable.h"

namespace farmshop {

using StatChangedEventHandler = engine::Event<int, int>::Handler;
using LevelChangedEventHandler = engine::Event<int, int>::Handler;
using ProductSoldEventHandler = engine::Event<const ItemData&>::Handler;

class PlayerStats : public IStorable {
public:
    static constexpr float XPAnimationSeconds = 1.0f;
    // A restored amount beyond this comes from a damaged or edited save: far more than play
    // earns, and far enough from the int limit that sums of a few amounts do not wrap.
    static constexpr int MaxSavedAmount = 1'000'000'000;

    PlayerStats(const Balance& balance, engine::World& world);
    ~PlayerStats() override;
    PlayerStats(const PlayerStats&) = delete;
    PlayerStats& operator=(const PlayerStats&) = delete;

    int Cash() const { return _cash; }
    int Coin() const { return _coin; }
    int PremiumCurrency() const { return _premiumCurrency; }
    // The XP shown now; gains still being animated are not in it yet.
    int XP() const { return _xp; }
    int Level() const { return _level; }

    // Amounts of 0 or less are ignored; removals may leave an amount negative.
    void AddCash(int amount);
    void RemoveCash(int amount);
    void AddCoin(int amount);
    void RemoveCoin(int amount);
    void AddPremiumCurrency(int amount);
    void RemovePremiumCurrency(int amount);
    // Cash, coins, premium currency (one event each that changes), then AddXP.
    void AddCurrencies(const Currencies& currencies);
    // Cash, coins and premium currency; XP cannot be removed and is refused with a warning.
    void RemoveCurrencies(const Currencies& currencies);
    void AddXP(int amount);
    // Announces one sold item; nothing is counted here.
    void AddSoldItem(const ItemData& item);

    // "Cash", "Coin", "PremiumCurrency", "XP" (including XP still being animated), "LevelIndex".
    DataContainer Serialize() const override;
    // Sets the fields without events and drops any XP animation; an absent level reads as 1.
    // Amounts are clamped to 0..MaxSavedAmount and the level to the level table, with one
    // warning for the record.
    void Deserialize(DataContainer data) override;

    engine::Event<int, int> CashChangedEvent;
    engine::Event<int, int> CoinChangedEvent;
    engine::Event<int, int> PremiumCurrencyChangedEvent;
    // (new level, old level).
    engine::Event<int, int> LevelChangedEvent;
    engine::Event<const ItemData&> SoldEvent;
    // (amount) at every XP gain, for the XP-gain particles.
    engine::Event<int> XPGainedEvent;
    // (new level, old level) after LevelChangedEvent: the sound, closing all popups and the
    // level-up popup request.
    engine::Event<int, int> LevelUpEffectsEvent;

private:
    struct XPAnimation {
        int amount = 0;
        int applied = 0;  // the part of amount already in _xp
        float elapsed = 0.0f;

        // Frame steps rarely add up to exactly one second; a tenth of a millisecond short is
        // done, rather than a frame late.
        bool Finished() const { return elapsed >= XPAnimationSeconds - 1e-4f; }
    };

    void ChangeAmount(int& field, int newValue, const engine::Event<int, int>& changed);
    void StepXPAnimations();
    void CheckLevelUp();

    const Balance& _balance;
    engine::World& _world;
    engine::World::HookId _hook = 0;
    int _cash = 0;
    int _coin = 0;
    int _premiumCurrency = 0;
    int _xp = 0;
    int _level = 0;
    std::vector<XPAnimation> _xpAnimations;
};

}  // namespace farmshop

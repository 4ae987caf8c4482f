/*
 * Holds the player's currencies, XP and level, and announces changes through events. Currency
 * changes take effect at once through ChangeAmount, whereas AddXP only queues a gain, which
 * StepXPAnimations feeds into _xp on each Update frame and follows with CheckLevelUp when it ends.
 * Serialize and Deserialize therefore deal with gains still queued: saving adds their unapplied
 * part, and restoring drops them.
 */
#include "game/economy/PlayerStats.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/Int32Arithmetic.h"
#include "game/save/RecordRepairs.h"

namespace farmshop {
namespace {

// The default ease of our tweens: fast at first, settling on the target.
float EaseOutQuad(float t) {
    // t = 0.5 gives 0.75, and t = 1 gives exactly 1, so a finished gain is applied in full.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// Nearest whole number, halves to the even neighbour.
int RoundToInt(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

PlayerStats::PlayerStats(const Balance& balance, engine::World& world)
    : _balance(balance), _world(world) {
    // The hook captures this, so the destructor has to remove it before the object goes away.
    _hook = _world.AddHook(engine::FramePhase::Update, [this] { StepXPAnimations(); });
}

PlayerStats::~PlayerStats() {
    _world.RemoveHook(_hook);
}

void PlayerStats::ChangeAmount(int& field, int newValue, const engine::Event<int, int>& changed) {
    const int oldValue = field;
    // Stored before the event, so a handler that reads the wallet sees the new amount.
    field = newValue;
    changed.Raise(newValue, oldValue);
}

void PlayerStats::AddCash(int amount) {
    if (amount > 0) {
        ChangeAmount(_cash, WrappingAdd(_cash, amount), CashChangedEvent);
    }
}

void PlayerStats::RemoveCash(int amount) {
    if (amount > 0) {
        ChangeAmount(_cash, WrappingSubtract(_cash, amount), CashChangedEvent);
    }
}

void PlayerStats::AddCoin(int amount) {
    if (amount > 0) {
        ChangeAmount(_coin, WrappingAdd(_coin, amount), CoinChangedEvent);
    }
}

void PlayerStats::RemoveCoin(int amount) {
    if (amount > 0) {
        ChangeAmount(_coin, WrappingSubtract(_coin, amount), CoinChangedEvent);
    }
}

void PlayerStats::AddPremiumCurrency(int amount) {
    if (amount > 0) {
        ChangeAmount(_premiumCurrency, WrappingAdd(_premiumCurrency, amount),
                     PremiumCurrencyChangedEvent);
    }
}

void PlayerStats::RemovePremiumCurrency(int amount) {
    if (amount > 0) {
        ChangeAmount(_premiumCurrency, WrappingSubtract(_premiumCurrency, amount),
                     PremiumCurrencyChangedEvent);
    }
}

void PlayerStats::AddCurrencies(const Currencies& currencies) {
    AddCash(currencies.Cash);
    AddCoin(currencies.Coin);
    AddPremiumCurrency(currencies.PremiumCurrency);
    AddXP(currencies.XP);
}

void PlayerStats::RemoveCurrencies(const Currencies& currencies) {
    RemoveCash(currencies.Cash);
    RemoveCoin(currencies.Coin);
    RemovePremiumCurrency(currencies.PremiumCurrency);
    if (currencies.XP > 0) {
        engine::Log::Warning("XP removal is not allowed.");
    }
}

void PlayerStats::AddXP(int amount) {
    if (amount <= 0) {
        return;
    }
    // Queued before the event, so a handler that saves the stats includes this gain; XP() itself
    // moves only in a later step.
    _xpAnimations.push_back({.amount = amount});
    XPGainedEvent.Raise(amount);
}

void PlayerStats::AddSoldItem(const ItemData& item) {
    SoldEvent.Raise(item);
}

void PlayerStats::StepXPAnimations() {
    if (_xpAnimations.empty()) {
        return;
    }
    const float step = _world.GetTime().DeltaTime();
    int finished = 0;
    for (XPAnimation& animation : _xpAnimations) {
        animation.elapsed += step;
        const float t = animation.Finished() ? 1.0f : animation.elapsed / XPAnimationSeconds;
        // The total due so far is rounded, not each step, so rounding errors do not add up: a gain
        // of 10 at t = 0.5 gives 7.5, rounded to 8, and the end adds the last 2.
        const int applied = RoundToInt(static_cast<double>(animation.amount) * EaseOutQuad(t));
        _xp = WrappingAdd(_xp, applied - animation.applied);
        animation.applied = applied;
        finished += animation.Finished() ? 1 : 0;
    }
    if (finished == 0) {
        return;
    }
    std::erase_if(_xpAnimations, [](const XPAnimation& animation) { return animation.Finished(); });
    // After the erase: a level-up handler may start new gains.
    for (int i = 0; i < finished; ++i) {
        // One check per finished gain, so two gains ending in the same frame can raise two levels.
        CheckLevelUp();
    }
}

void PlayerStats::CheckLevelUp() {
    const int level = _level;
    // Level 0, the value before any restore, has no threshold, nor does a level past the table; XP
    // then just accumulates.
    if (level < 1 || level > static_cast<int>(_balance.LevelUpXPRequiered.size())) {
        return;
    }
    const int required = _balance.LevelUpXPRequiered[level - 1];
    if (_xp < required) {
        return;
    }
    // Surplus carries over: 120 XP against a threshold of 100 leaves 20. Both fields change before
    // the events.
    _xp -= required;
    _level = level + 1;
    LevelChangedEvent.Raise(_level, level);
    LevelUpEffectsEvent.Raise(_level, level);
}

DataContainer PlayerStats::Serialize() const {
    int xp = _xp;
    for (const XPAnimation& animation : _xpAnimations) {
        // With 8 of a 10-point gain applied and _xp at 58, 60 is saved.
        xp = WrappingAdd(xp, animation.amount - animation.applied);
    }
    DataContainer data;
    data.Set("Cash", _cash);
    data.Set("Coin", _coin);
    data.Set("PremiumCurrency", _premiumCurrency);
    data.Set("XP", xp);
    data.Set("LevelIndex", _level);
    return data;
}

void PlayerStats::Deserialize(DataContainer data) {
    // Left running, old gains would keep adding to the restored XP.
    _xpAnimations.clear();
    RecordRepairs repairs("player stats");
    _cash = repairs.Clamped("Cash", data.Get("Cash", 0), 0, MaxSavedAmount);
    _coin = repairs.Clamped("Coin", data.Get("Coin", 0), 0, MaxSavedAmount);
    _premiumCurrency =
        repairs.Clamped("PremiumCurrency", data.Get("PremiumCurrency", 0), 0, MaxSavedAmount);
    _xp = repairs.Clamped("XP", data.Get("XP", 0), 0, MaxSavedAmount);
    _level = repairs.Clamped("LevelIndex", data.Get("LevelIndex", 1), 1, _balance.TopLevel());
    repairs.Report();
}

}  // namespace farmshop

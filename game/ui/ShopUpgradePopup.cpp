/*
 * Sells upgrade levels from a cached count and cap per line, which both the display and the
 * purchase read. A refresh fills that cache from the shop; a button press goes through the price
 * and funds checks, pays, and then raises the player's stat and the shop's counter. The grant ends
 * with another refresh, so the cache has to be filled again whenever the shop's counters change by
 * another route.
 */
#include "game/ui/ShopUpgradePopup.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/economy/UpgradePrices.h"
#include "game/session/Session.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradeEffectText.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {

template <class R>
void ShopUpgradePopup<R>::Configure(Settings settings) {
    // Taken out before the rest is moved, so the base popup gets its part and _settings holds a
    // blank one.
    this->ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
    // Shown rows read as level 0 of 0 until the first refresh, so nothing is bought before it.
    for (const Row& row : _settings.rows) {
        // With 0 of 0, PriceAt sees 0 >= 0 and returns no price, so TryBuy stops. An entry left
        // empty would count as a line that is not shown, which TryBuy prices at 0.
        _levels[static_cast<std::size_t>(row.offer.type)] = UpgradeLevel{};
    }
}

template <class R>
void ShopUpgradePopup<R>::OnOpen() {
    PopupFor<R>::OnOpen();
    // Must be set before the refresh, which reads the shop through this handle. Each opening takes
    // the shop of its own request.
    shop = this->Request()->Shop();
    UpdateVisuals();
}

template <class R>
void ShopUpgradePopup<R>::UpdateVisuals() {
    const ShopManager* shopManager = shop.Get();
    if (!shopManager) {
        return;
    }
    const UpgradePrices* prices = shopManager->GetUpgradePrices();
    // Leaves the rows and the cached levels as they were. PriceAt finds no price table either, so
    // the shown lines cannot be bought.
    if (!prices) {
        engine::Log::Error("Shop '{}' has no upgrade prices; check its entry in data/upgrades.json",
                           shopManager->Id());
        return;
    }
    const bool anyoneHired = shopManager->UpgradeHiredAmount() != 0;
    const Session* session = Session::Of(*this);
    // A missing session or balance costs only the effect text; levels and prices are still shown.
    const Balance* balance = session ? session->GetBalance() : nullptr;
    for (const Row& row : _settings.rows) {
        const StatIncreaseType type = row.offer.type;
        const UpgradeLevel level{shopManager->UpgradeCount(type), prices->Line(type).max};
        _levels[static_cast<std::size_t>(type)] = level;
        ShowRow(row, level, balance);
        if (UpgradeContainer* container = row.container.Get();
            container && row.offer.waitsForStaff) {
            // Set in both directions on each refresh, so the row also disappears again when the
            // hired count is 0. Rows that do not wait for staff keep their active state.
            container->GetGameObject().SetActive(anyoneHired);
        }
    }
}

template <class R>
void ShopUpgradePopup<R>::OnClicked(Currencies::Type currency,
                                    const UpgradeContainer& currentContainer) {
    switch (currency) {
        // This press grants nothing by itself: the type is remembered until AdComplete leads to
        // ConfirmCondition.
        case Currencies::Type::WatchVideo:
            TryBuyUpgradeWithAd(currentContainer.UpgradeType());
            break;
        case Currencies::Type::PremiumCurrency:
            TryBuyUpgradeWithSkipIt(currentContainer.UpgradeType());
            break;
        case Currencies::Type::Cash:
            TryBuyUpgradeWithCash(currentContainer.UpgradeType());
            break;
        default:
            break;
    }
}

template <class R>
void ShopUpgradePopup<R>::TryBuyUpgradeWithCash(StatIncreaseType type) {
    TryBuy(type, Currencies::Type::Cash);
}

template <class R>
void ShopUpgradePopup<R>::TryBuyUpgradeWithSkipIt(StatIncreaseType type) {
    TryBuy(type, Currencies::Type::PremiumCurrency);
}

template <class R>
void ShopUpgradePopup<R>::ConfirmCondition() {
    if (ShopManager* shopManager = shop.Get()) {
        GrantLevel(Session::PlayerOf(*this), *shopManager, adStatType);
    }
}

template <class R>
std::optional<typename ShopUpgradePopup<R>::UpgradeLevel> ShopUpgradePopup<R>::Level(
    StatIncreaseType type) const {
    // An out-of-range value, including a negative one turned into a huge unsigned index, gives
    // none instead of reading past the array.
    const auto line = static_cast<std::size_t>(type);
    return line < _levels.size() ? _levels[line] : std::nullopt;
}

template <class R>
void ShopUpgradePopup<R>::ShowRow(const Row& row, UpgradeLevel level,
                                  const Balance* balance) const {
    if (UpgradeLevelTabs* tabs = row.tabs.Get()) {
        tabs->UpdateVisuals(level.current);
    }
    UpgradeContainer* container = row.container.Get();
    if (!container) {
        return;
    }
    const std::optional<int> cash = PriceAt(row.offer.type, Currencies::Type::Cash, level);
    const std::optional<int> skipit =
        PriceAt(row.offer.type, Currencies::Type::PremiumCurrency, level);
    // Both prices are needed. With a cap of 3, three cash entries and two premium entries, level 2
    // has a cash price but no premium one, so the row shows the max sign.
    if (cash && skipit) {
        container->UpdateVisuals(*cash, *skipit, false);
        if (balance) {
            container->ShowEffect(UpgradeEffectText(row.offer.type, *balance));
        }
    } else {
        container->ShowMaxUpgrades();
    }
}

template <class R>
std::optional<int> ShopUpgradePopup<R>::PriceAt(StatIncreaseType type, Currencies::Type currency,
                                                UpgradeLevel level) const {
    const ShopManager* shopManager = shop.Get();
    const UpgradePrices* prices = shopManager ? shopManager->GetUpgradePrices() : nullptr;
    // Tested before the table range, so a full line such as 3 of 3 ends quietly, while a table
    // shorter than its cap is logged below.
    if (!prices || level.current >= level.max) {
        return std::nullopt;
    }
    const UpgradeLine& line = prices->Line(type);
    const std::vector<int>& list = currency == Currencies::Type::Cash ? line.cash : line.premium;
    // A counter below 0 comes only from a damaged save; reading past the table would crash.
    if (level.current < 0 || level.current >= static_cast<int>(list.size())) {
        engine::Log::Error(
            "Shop '{}' has no price for upgrade line {} after {} upgrades; check its entry in "
            "data/upgrades.json and its save record",
            shopManager->Id(), static_cast<int>(type), level.current);
        return std::nullopt;
    }
    // The count of levels already bought is the index of the next one: in a list of 50, 120, 300,
    // a line at level 1 costs 120.
    return list[static_cast<std::size_t>(level.current)];
}

template <class R>
void ShopUpgradePopup<R>::TryBuy(StatIncreaseType type, Currencies::Type currency) {
    Player* player = Session::PlayerOf(*this);
    ShopManager* shopManager = shop.Get();
    if (!player || !shopManager) {
        return;
    }
    int price = 0;  // a line this popup does not show costs nothing
    if (const std::optional<UpgradeLevel> level = Level(type)) {
        const std::optional<int> levelPrice = PriceAt(type, currency, *level);
        if (!levelPrice) {
            return;
        }
        price = *levelPrice;
    }
    PlayerStats& stats = player->Stats();
    const int owned = currency == Currencies::Type::Cash ? stats.Cash() : stats.PremiumCurrency();
    // Nothing has been changed up to here, so a refusal needs no undoing. Owning exactly the price
    // is enough.
    if (owned < price) {
        return;
    }
    if (price > 0) {
        if (currency == Currencies::Type::Cash) {
            stats.RemoveCash(price);
        } else {
            stats.RemovePremiumCurrency(price);
        }
    }
    GrantLevel(player, *shopManager, type);
}

template <class R>
void ShopUpgradePopup<R>::GrantLevel(Player* player, ShopManager& shopManager,
                                     StatIncreaseType type) {
    // ConfirmCondition may pass null, which skips only the stat increase; TryBuy has already ruled
    // it out.
    if (player) {
        player->IncreaseStat(type);
    }
    if (Level(type)) {
        shopManager.IncreaseUpgrade(type);
    }
    LevelGranted(shopManager);
    // Follows the counter and LevelGranted, so the rows and the cached levels include what both
    // changed.
    UpdateVisuals();
    this->TryClose();
}

// The header declares these two as extern templates, so the code of the members defined here comes
// from these lines. Another request class needs a line in both places.
template class ShopUpgradePopup<UpgradePopupRequest>;
template class ShopUpgradePopup<HRPopupRequest>;

}  // namespace farmshop

#include "game/ui/ShopUpgradePopup.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/economy/UpgradePrices.h"
#include "game/session/Session.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

const std::vector<int>* CashPrices(const UpgradePrices& prices, StatIncreaseType type) {
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            return &prices.SpeedUpgradeCashPrices();
        case StatIncreaseType::CarryCapacity:
            return &prices.CapacityUpgradesCashPrices();
        case StatIncreaseType::EarningMultiplyer:
            return &prices.EarningUpgradesCashPrices();
        case StatIncreaseType::HiredMoveSpeed:
            return &prices.HiredSpeedUpgradeCashPrices();
        case StatIncreaseType::HiredCapacity:
            return &prices.HiredCapacityUpgradesCashPrices();
        case StatIncreaseType::HiredAmount:
            return &prices.HiredAmountCashPrice();
    }
    return nullptr;
}

const std::vector<int>* SkipitPrices(const UpgradePrices& prices, StatIncreaseType type) {
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            return &prices.SpeedUpgradeSkipitPrices();
        case StatIncreaseType::CarryCapacity:
            return &prices.CapacityUpgradesSkipitPrices();
        case StatIncreaseType::EarningMultiplyer:
            return &prices.EarningUpgradesSkipitPrices();
        case StatIncreaseType::HiredMoveSpeed:
            return &prices.HiredSpeedUpgradeSkipitPrices();
        case StatIncreaseType::HiredCapacity:
            return &prices.HiredCapacityUpgradesSkipitPrices();
        case StatIncreaseType::HiredAmount:
            return &prices.HiredAmountSkipitPrice();
    }
    return nullptr;
}

}  // namespace

template <class R>
void ShopUpgradePopup<R>::OnOpen() {
    PopupFor<R>::OnOpen();
    shop = this->Request()->Shop();
    UpdateVisuals();
}

template <class R>
void ShopUpgradePopup<R>::OnClicked(std::string_view buttonType,
                                    const UpgradeContainer& currentContainer) {
    if (buttonType == UpgradeContainer::RewardedCode) {
        TryBuyUpgradeWithAd(currentContainer.UpgradeType());
    } else if (buttonType == UpgradeContainer::SkipitCode) {
        TryBuyUpgradeWithSkipIt(currentContainer.UpgradeType());
    } else if (buttonType == UpgradeContainer::CashCode) {
        TryBuyUpgradeWithCash(currentContainer.UpgradeType());
    }
}

template <class R>
void ShopUpgradePopup<R>::TryBuyUpgradeWithCash(StatIncreaseType type) {
    TryBuy(type, Currency::Cash);
}

template <class R>
void ShopUpgradePopup<R>::TryBuyUpgradeWithSkipIt(StatIncreaseType type) {
    TryBuy(type, Currency::SkipIt);
}

template <class R>
void ShopUpgradePopup<R>::ConfirmCondition() {
    if (ShopManager* shopManager = shop.Get()) {
        GrantLevel(Session::PlayerOf(*this), *shopManager, adStatType);
    }
}

template <class R>
void ShopUpgradePopup<R>::ShowRow(UpgradeLevelTabs* tabs, UpgradeContainer* container,
                                  StatIncreaseType type, UpgradeLevel level) const {
    if (tabs) {
        tabs->UpdateVisuals(level.current);
    }
    if (!container) {
        return;
    }
    const std::optional<int> cash = PriceAt(type, Currency::Cash, level);
    const std::optional<int> skipit = PriceAt(type, Currency::SkipIt, level);
    if (cash && skipit) {
        container->UpdateVisuals(*cash, *skipit, false);
    } else {
        container->ShowMaxUpgrades();
    }
}

template <class R>
std::optional<int> ShopUpgradePopup<R>::PriceAt(StatIncreaseType type, Currency currency,
                                                UpgradeLevel level) const {
    const ShopManager* shopManager = shop.Get();
    if (!shopManager || level.current >= level.max) {
        return std::nullopt;
    }
    const UpgradePrices* prices = shopManager->GetUpgradePrices();
    const std::vector<int>* list = !prices                      ? nullptr
                                   : currency == Currency::Cash ? CashPrices(*prices, type)
                                                                : SkipitPrices(*prices, type);
    // A counter below 0 comes only from a damaged save; reading past the table would crash.
    if (!list || level.current < 0 || level.current >= static_cast<int>(list->size())) {
        engine::Log::Error(
            "Shop '{}' has no price for upgrade line {} after {} upgrades; check its entry in "
            "data/upgrades.json and its save record",
            shopManager->Id(), static_cast<int>(type), level.current);
        return std::nullopt;
    }
    return (*list)[level.current];
}

template <class R>
void ShopUpgradePopup<R>::TryBuy(StatIncreaseType type, Currency currency) {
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
    const int owned = currency == Currency::Cash ? stats.Cash() : stats.PremiumCurrency();
    if (owned < price) {
        return;
    }
    if (price > 0) {
        if (currency == Currency::Cash) {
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
    if (player) {
        player->IncreaseStat(type);
    }
    if (Level(type)) {
        shopManager.IncreaseUpgrade(type);
    }
    LevelGranted(shopManager);
    UpdateVisuals();
    this->TryClose();
}

template class ShopUpgradePopup<UpgradePopupRequest>;
template class ShopUpgradePopup<HRPopupRequest>;

}  // namespace farmshop

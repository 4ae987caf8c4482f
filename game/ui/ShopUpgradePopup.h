#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/ui/Popup.h"
#include "game/ui/ScreenSection.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/world/StatIncreaseType.h"

namespace farmshop {

class Player;
class ShopManager;
class UpgradeContainer;
class UpgradeLevelTabs;

// What the shop's two upgrade popups (UpgradePopup, HRPopup) share: they show the shop of their
// request in rows of upgrade lines, and a press on a row's button buys one level of its line with
// cash or premium currency, applies the player's stat increase, raises the shop's counter,
// refreshes the rows and closes the popup. A popup subclass names its three lines (Level) and
// refreshes its own rows (UpdateVisuals).
//
// Traps: a purchase the player cannot afford does nothing at all, not even a message. The
// counters shown are those of the last refresh; every Open refreshes.
template <class R>
class ShopUpgradePopup : public PopupFor<R> {
public:
    ScreenSection GetScreenSection() const final { return ScreenSection::FullScreen; }

    // Copies the shop's counters and maxima and shows them in the tabs and rows.
    virtual void UpdateVisuals() = 0;

    // A row's button, by its code (UpgradeContainer::CashCode and so on); other codes do nothing.
    void OnClicked(std::string_view buttonType, const UpgradeContainer& currentContainer);
    void TryBuyUpgradeWithCash(StatIncreaseType type);
    void TryBuyUpgradeWithSkipIt(StatIncreaseType type);
    // Only records the row a rewarded advertisement would pay for.
    void TryBuyUpgradeWithAd(StatIncreaseType type) { adStatType = type; }
    void AdLoaded() {}
    void AdComplete() { ConfirmCondition(); }
    // Grants one level of the recorded row without payment.
    void ConfirmCondition();

    ShopManager* Shop() const { return shop.Get(); }
    StatIncreaseType AdStatType() const { return adStatType; }

protected:
    struct UpgradeLevel {
        int current = 0;
        int max = 0;
    };
    // Raises the open event, takes the shop from the request and refreshes.
    void OnOpen() override;
    // The line of that type as of the last refresh; none for a type this popup does not show.
    virtual std::optional<UpgradeLevel> Level(StatIncreaseType type) const = 0;
    // Runs after a granted level was counted.
    virtual void LevelGranted(ShopManager&) {}

    // Shows one line in its tabs and its row: the prices of the next level, or the max sign.
    void ShowRow(UpgradeLevelTabs* tabs, UpgradeContainer* container, StatIncreaseType type,
                 UpgradeLevel level) const;

    engine::Ref<ShopManager> shop;
    StatIncreaseType adStatType = StatIncreaseType::MoveSpeed;

private:
    enum class Currency { Cash, SkipIt };

    // The price of the line's next level; none when the line is full or its table has no entry.
    std::optional<int> PriceAt(StatIncreaseType type, Currency currency, UpgradeLevel level) const;
    void TryBuy(StatIncreaseType type, Currency currency);
    void GrantLevel(Player* player, ShopManager& shopManager, StatIncreaseType type);
};

extern template class ShopUpgradePopup<UpgradePopupRequest>;
extern template class ShopUpgradePopup<HRPopupRequest>;

}  // namespace farmshop

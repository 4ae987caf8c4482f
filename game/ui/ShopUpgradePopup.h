#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/economy/Currencies.h"
#include "game/economy/StatIncreaseType.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/ScreenSection.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/UpgradeContainer.h"

namespace farmshop {

struct Balance;
class Player;
class ShopManager;
class UpgradeLevelTabs;

// One row of a shop popup's table of rows.
struct UpgradeOffer {
    StatIncreaseType type;
    std::string_view title;
    bool waitsForStaff = false;  // shown only once the shop has hired somebody
};

// What the shop's two upgrade popups (UpgradePopup, HRPopup) share: they show the shop of their
// request in rows of upgrade lines, built from the popup's table of rows, and a press on a row's
// button buys one level of its line with cash or premium currency, applies the player's stat
// increase, raises the shop's counter, refreshes the rows and closes the popup.
//
// Traps: a purchase the player cannot afford does nothing at all, not even a message. The
// counters shown are those of the last refresh; every Open refreshes.
template <class R>
class ShopUpgradePopup : public PopupFor<R> {
public:
    struct Row {
        UpgradeOffer offer;
        engine::Ref<UpgradeLevelTabs> tabs;
        engine::Ref<UpgradeContainer> container;
    };
    struct Settings {
        Popup::Settings popup;
        std::vector<Row> rows;  // top to bottom
    };

    void Configure(Settings settings);
    ScreenSection GetScreenSection() const final { return ScreenSection::FullScreen; }

    // Copies the shop's counters and the lines' caps and shows them in the tabs and rows.
    void UpdateVisuals();

    // A row's button, by what it pays with; Coin, XP and None do nothing.
    void OnClicked(Currencies::Type currency, const UpgradeContainer& currentContainer);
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

    // A full-screen panel titled `title` with a close button and one row per entry of `table`,
    // in order, each with tabsPerRow tabs. P is the popup class deriving from this one; the
    // table must outlive the prefab.
    template <class P>
    static engine::Prefab TemplateOf(std::string name, std::string title,
                                     std::span<const UpgradeOffer> table, int tabsPerRow);

    // Raises the open event, takes the shop from the request and refreshes.
    void OnOpen() override;
    // Runs after a granted level was counted.
    virtual void LevelGranted(ShopManager&) {}

    engine::Ref<ShopManager> shop;
    StatIncreaseType adStatType = StatIncreaseType::MoveSpeed;

private:
    // The line of that type as of the last refresh; none for a type this popup does not show.
    std::optional<UpgradeLevel> Level(StatIncreaseType type) const;
    // Shows one line in its tabs and its row: the prices of the next level, or the max sign.
    void ShowRow(const Row& row, UpgradeLevel level, const Balance* balance) const;
    // The price of the line's next level; none when the line is full or its table has no entry.
    std::optional<int> PriceAt(StatIncreaseType type, Currencies::Type currency,
                               UpgradeLevel level) const;
    void TryBuy(StatIncreaseType type, Currencies::Type currency);
    void GrantLevel(Player* player, ShopManager& shopManager, StatIncreaseType type);

    Settings _settings;  // its popup part is Popup's, left empty here
    std::array<std::optional<UpgradeLevel>, StatIncreaseTypeCount> _levels;  // by type
};

template <class R>
template <class P>
engine::Prefab ShopUpgradePopup<R>::TemplateOf(std::string name, std::string title,
                                               std::span<const UpgradeOffer> table,
                                               int tabsPerRow) {
    return engine::Prefab(
        std::move(name), [title = std::move(title), table, tabsPerRow](engine::GameObject& root) {
            const PopupFrame frame = AddPopupFrame(root, title, {960.0f, 1200.0f});
            P& popup = root.AddComponent<P>();
            Settings settings{.popup = frame.PopupSettings()};
            for (const UpgradeOffer& offer : table) {
                Row& row = settings.rows.emplace_back(Row{.offer = offer});
                UpgradeContainer& container =
                    UpgradeContainer::AddRow(frame.content->GetTransform(), offer.type,
                                             std::string(offer.title), tabsPerRow, row.tabs);
                container.SetPopup(popup);
                row.container = container;
            }
            popup.Configure(std::move(settings));
        });
}

extern template class ShopUpgradePopup<UpgradePopupRequest>;
extern template class ShopUpgradePopup<HRPopupRequest>;

}  // namespace farmshop

#pragma once
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/ui/ShopUpgradePopup.h"

namespace farmshop {

class UpgradeContainer;
class UpgradeLevelTabs;

// The upgrade desk's popup: the player's walking speed, carry capacity and the shop's earnings,
// one row each, bought for the shop whose desk asked.
//
//   ShopPopupRequest::Request<UpgradePopupRequest>(popups, this, shop);   // by the shop's desk
class UpgradePopup : public ShopUpgradePopup<UpgradePopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<UpgradeLevelTabs> speedTabs;
        engine::Ref<UpgradeLevelTabs> capacityTabs;
        engine::Ref<UpgradeLevelTabs> earningTabs;
        engine::Ref<UpgradeContainer> speedUpgradeContainer;  // rows of types 0, 1 and 2
        engine::Ref<UpgradeContainer> capacityUpgradeContainer;
        engine::Ref<UpgradeContainer> earningUpgradeContainer;
    };

    // A full-screen panel with a close button and the three rows, each with tabsPerRow tabs.
    static engine::Prefab Template(int tabsPerRow = 5);

    void Configure(Settings settings);
    void UpdateVisuals() override;

protected:
    std::optional<UpgradeLevel> Level(StatIncreaseType type) const override;

private:
    Settings _settings;  // its popup part is Popup's, left empty here
    int currentSpeedUpgrade = 0;
    int maxSpeedUpgrade = 0;
    int currentCapacityUpgrade = 0;
    int maxCapacityUpgrade = 0;
    int currentEarningUpgrade = 0;
    int maxEarningUpgrade = 0;
};

}  // namespace farmshop

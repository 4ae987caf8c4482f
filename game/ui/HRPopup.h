#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/ui/ShopUpgradePopup.h"

namespace farmshop {

class UpgradeContainer;
class UpgradeLevelTabs;

// The hiring desk's popup: hiring one more worker, and the speed and carry capacity of the
// shop's workers. The two staff rows appear only once the shop has hired someone. Every purchase
// refreshes the shop's workers, so new hires start and the others take the new values.
class HRPopup : public ShopUpgradePopup<HRPopupRequest> {
public:
    struct Settings {
        Popup::Settings popup;
        engine::Ref<UpgradeLevelTabs> hireSpeedTabs;
        engine::Ref<UpgradeLevelTabs> hireCapacityTabs;
        engine::Ref<UpgradeLevelTabs> hireAmountTabs;
        engine::Ref<UpgradeContainer> hireSpeedUpgradeContainer;  // rows of types 3, 4 and 5
        engine::Ref<UpgradeContainer> hireCapacityUpgradeContainer;
        engine::Ref<UpgradeContainer> hireAmountUpgradeContainer;
        // The staff-speed and staff-capacity rows as a whole.
        engine::Ref<engine::GameObject> upgradeSpeedChoice;
        engine::Ref<engine::GameObject> upgradeCapacityChoice;
    };

    // A full-screen panel with a close button and the three rows, each with tabsPerRow tabs.
    static engine::Prefab Template(int tabsPerRow = 3);

    void Configure(Settings settings);
    void UpdateVisuals() override;

protected:
    std::optional<UpgradeLevel> Level(StatIncreaseType type) const override;
    void LevelGranted(ShopManager& shopManager) override;

private:
    Settings _settings;  // its popup part is Popup's, left empty here
    int currentSpeedUpgrade = 0;
    int maxSpeedUpgrade = 0;
    int currentCapacityUpgrade = 0;
    int maxCapacityUpgrade = 0;
    int currentHiredUpgrade = 0;
    int maxHiredUpgrade = 0;
};

}  // namespace farmshop

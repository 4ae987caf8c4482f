#include "game/ui/UpgradePopup.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "game/economy/ShopData.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/world/ShopManager.h"

namespace farmshop {

engine::Prefab UpgradePopup::Template(int tabsPerRow) {
    return engine::Prefab("UpgradePopup", [tabsPerRow](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Upgrades", {960.0f, 1200.0f});
        UpgradePopup& popup = root.AddComponent<UpgradePopup>();
        Settings settings{.popup = frame.PopupSettings()};
        auto addRow = [&](StatIncreaseType type, std::string title,
                          engine::Ref<UpgradeLevelTabs>& tabs,
                          engine::Ref<UpgradeContainer>& container) {
            UpgradeContainer& row = UpgradeContainer::AddRow(frame.content->GetTransform(), type,
                                                             std::move(title), tabsPerRow, tabs);
            row.SetPopup(popup);
            container = row;
        };
        addRow(StatIncreaseType::MoveSpeed, "Speed", settings.speedTabs,
               settings.speedUpgradeContainer);
        addRow(StatIncreaseType::CarryCapacity, "Capacity", settings.capacityTabs,
               settings.capacityUpgradeContainer);
        addRow(StatIncreaseType::EarningMultiplyer, "Earnings", settings.earningTabs,
               settings.earningUpgradeContainer);
        popup.Configure(std::move(settings));
    });
}

void UpgradePopup::Configure(Settings settings) {
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void UpgradePopup::UpdateVisuals() {
    const ShopManager* shopManager = shop.Get();
    const ShopData* data = shopManager ? shopManager->GetShopData() : nullptr;
    if (!data) {
        return;
    }
    currentSpeedUpgrade = shopManager->UpgradeSpeed();
    maxSpeedUpgrade = data->MaxSpeedUpgradeAmount();
    currentCapacityUpgrade = shopManager->UpgradeCapacity();
    maxCapacityUpgrade = data->MaxCapacityUpgradeAmount();
    currentEarningUpgrade = shopManager->UpgradeEarning();
    maxEarningUpgrade = data->MaxEarningUpgradeAmount();
    ShowRow(_settings.speedTabs.Get(), _settings.speedUpgradeContainer.Get(),
            StatIncreaseType::MoveSpeed, {currentSpeedUpgrade, maxSpeedUpgrade});
    ShowRow(_settings.capacityTabs.Get(), _settings.capacityUpgradeContainer.Get(),
            StatIncreaseType::CarryCapacity, {currentCapacityUpgrade, maxCapacityUpgrade});
    ShowRow(_settings.earningTabs.Get(), _settings.earningUpgradeContainer.Get(),
            StatIncreaseType::EarningMultiplyer, {currentEarningUpgrade, maxEarningUpgrade});
}

std::optional<UpgradePopup::UpgradeLevel> UpgradePopup::Level(StatIncreaseType type) const {
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            return UpgradeLevel{currentSpeedUpgrade, maxSpeedUpgrade};
        case StatIncreaseType::CarryCapacity:
            return UpgradeLevel{currentCapacityUpgrade, maxCapacityUpgrade};
        case StatIncreaseType::EarningMultiplyer:
            return UpgradeLevel{currentEarningUpgrade, maxEarningUpgrade};
        default:
            return std::nullopt;
    }
}

}  // namespace farmshop

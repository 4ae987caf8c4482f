#include "game/ui/HRPopup.h"

#include <string>
#include <utility>

#include "engine/core/World.h"
#include "game/economy/ShopData.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/world/ShopManager.h"

namespace farmshop {

engine::Prefab HRPopup::Template(int tabsPerRow) {
    return engine::Prefab("HRPopup", [tabsPerRow](engine::GameObject& root) {
        const PopupFrame frame = AddPopupFrame(root, "Staff", {960.0f, 1200.0f});
        HRPopup& popup = root.AddComponent<HRPopup>();
        Settings settings{.popup = frame.PopupSettings()};
        auto addRow = [&](StatIncreaseType type, std::string title,
                          engine::Ref<UpgradeLevelTabs>& tabs,
                          engine::Ref<UpgradeContainer>& container) -> engine::GameObject& {
            UpgradeContainer& row = UpgradeContainer::AddRow(frame.content->GetTransform(), type,
                                                             std::move(title), tabsPerRow, tabs);
            row.SetPopup(popup);
            container = row;
            return row.GetGameObject();
        };
        addRow(StatIncreaseType::HiredAmount, "Hire", settings.hireAmountTabs,
               settings.hireAmountUpgradeContainer);
        settings.upgradeSpeedChoice =
            addRow(StatIncreaseType::HiredMoveSpeed, "Staff speed", settings.hireSpeedTabs,
                   settings.hireSpeedUpgradeContainer);
        settings.upgradeCapacityChoice =
            addRow(StatIncreaseType::HiredCapacity, "Staff capacity", settings.hireCapacityTabs,
                   settings.hireCapacityUpgradeContainer);
        popup.Configure(std::move(settings));
    });
}

void HRPopup::Configure(Settings settings) {
    ConfigurePopup(std::exchange(settings.popup, {}));
    _settings = std::move(settings);
}

void HRPopup::UpdateVisuals() {
    const ShopManager* shopManager = shop.Get();
    const ShopData* data = shopManager ? shopManager->GetShopData() : nullptr;
    if (!data) {
        return;
    }
    currentSpeedUpgrade = shopManager->UpgradeHireSpeed();
    maxSpeedUpgrade = data->MaxHireSpeedAmount();
    currentCapacityUpgrade = shopManager->UpgradeHireCapacity();
    maxCapacityUpgrade = data->MaxHireCapacityAmount();
    currentHiredUpgrade = shopManager->UpgradeHiredAmount();
    maxHiredUpgrade = data->MaxHiredAmount();
    ShowRow(_settings.hireSpeedTabs.Get(), _settings.hireSpeedUpgradeContainer.Get(),
            StatIncreaseType::HiredMoveSpeed, {currentSpeedUpgrade, maxSpeedUpgrade});
    ShowRow(_settings.hireCapacityTabs.Get(), _settings.hireCapacityUpgradeContainer.Get(),
            StatIncreaseType::HiredCapacity, {currentCapacityUpgrade, maxCapacityUpgrade});
    ShowRow(_settings.hireAmountTabs.Get(), _settings.hireAmountUpgradeContainer.Get(),
            StatIncreaseType::HiredAmount, {currentHiredUpgrade, maxHiredUpgrade});
    // Staff upgrades make sense only once there is staff.
    const bool anyoneHired = currentHiredUpgrade != 0;
    if (engine::GameObject* row = _settings.upgradeSpeedChoice.Get()) {
        row->SetActive(anyoneHired);
    }
    if (engine::GameObject* row = _settings.upgradeCapacityChoice.Get()) {
        row->SetActive(anyoneHired);
    }
}

std::optional<HRPopup::UpgradeLevel> HRPopup::Level(StatIncreaseType type) const {
    switch (type) {
        case StatIncreaseType::HiredMoveSpeed:
            return UpgradeLevel{currentSpeedUpgrade, maxSpeedUpgrade};
        case StatIncreaseType::HiredCapacity:
            return UpgradeLevel{currentCapacityUpgrade, maxCapacityUpgrade};
        case StatIncreaseType::HiredAmount:
            return UpgradeLevel{currentHiredUpgrade, maxHiredUpgrade};
        default:
            return std::nullopt;
    }
}

void HRPopup::LevelGranted(ShopManager& shopManager) {
    shopManager.RefreshEmployees();
}

}  // namespace farmshop

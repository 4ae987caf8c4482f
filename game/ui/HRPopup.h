#pragma once
#include "engine/core/Scene.h"
#include "game/ui/ShopUpgradePopup.h"

namespace farmshop {

// The hiring desk's popup: hiring one more worker, and the speed and carry capacity of the
// shop's workers. The two staff rows appear only once the shop has hired someone. Every purchase
// refreshes the shop's workers, so new hires start and the others take the new values.
class HRPopup : public ShopUpgradePopup<HRPopupRequest> {
public:
    // A full-screen panel with a close button and the three rows, each with tabsPerRow tabs.
    static engine::Prefab Template(int tabsPerRow = 3);

    // Staff upgrades make sense only once there is staff.
    static constexpr UpgradeOffer Rows[] = {
        {StatIncreaseType::HiredAmount, "Hire"},
        {StatIncreaseType::HiredMoveSpeed, "Staff speed", true},
        {StatIncreaseType::HiredCapacity, "Staff capacity", true},
    };

protected:
    void LevelGranted(ShopManager& shopManager) override;
};

}  // namespace farmshop

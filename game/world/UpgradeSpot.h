#pragma once
#include "game/world/ShopDeskSpot.h"

namespace farmshop {

// The upgrade desk: opens the upgrade popup for the shop it was configured with.
class UpgradeSpot : public ShopDeskSpot {
protected:
    void RequestPopup(PopupManager& popups, ShopManager& shop) override;
};

}  // namespace farmshop

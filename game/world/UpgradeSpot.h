#pragma once
#include "game/world/ShopDeskSpot.h"

namespace farmshop {

// The upgrade desk: opens the upgrade popup for the shop it was configured with.
class UpgradeSpot : public ShopDeskSpot {
protected:
    ShopPopup PopupToOpen() const override { return ShopPopup::Upgrade; }
};

}  // namespace farmshop

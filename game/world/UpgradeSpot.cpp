/*
 * Passes this desk itself to the upgrade popup request, with the shop.
 */
#include "game/world/UpgradeSpot.h"

#include "game/world/ShopPopupRequests.h"

namespace farmshop {

void UpgradeSpot::RequestPopup(PopupManager& popups, ShopManager& shop) {
    ShopPopupRequest::Request<UpgradePopupRequest>(popups, this, shop);
}

}  // namespace farmshop

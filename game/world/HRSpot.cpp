#include "game/world/HRSpot.h"

#include "game/world/ShopManager.h"
#include "game/world/ShopPopupRequests.h"

namespace farmshop {

void HRSpot::Init(ShopManager& shop) {
    _settings.shop = shop;
    ShopDeskSpot::Init(shop);
}

void HRSpot::RequestPopup(PopupManager& popups, ShopManager& shop) {
    ShopPopupRequest::Request<HRPopupRequest>(popups, this, shop);
}

}  // namespace farmshop

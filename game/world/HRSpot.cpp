/*
 * Stores the shop in the settings before the base desk initialises with it.
 */
#include "game/world/HRSpot.h"

#include "game/world/ShopManager.h"

namespace farmshop {

void HRSpot::Init(ShopManager& shop) {
    _settings.shop = shop;
    ShopDeskSpot::Init(shop);
}

}  // namespace farmshop

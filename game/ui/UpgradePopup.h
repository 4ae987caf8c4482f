#pragma once
#include "engine/core/Scene.h"
#include "game/ui/ShopUpgradePopup.h"

namespace farmshop {

// The upgrade desk's popup: the player's walking speed, carry capacity and the shop's earnings,
// one row each, bought for the shop whose desk asked.
//
//   ShopPopupRequest::Request<UpgradePopupRequest>(popups, this, shop);   // by the shop's desk
class UpgradePopup : public ShopUpgradePopup<UpgradePopupRequest> {
public:
    // A full-screen panel with a close button and the three rows, each with tabsPerRow tabs.
    static engine::Prefab Template(int tabsPerRow = 5);

    static constexpr UpgradeOffer Rows[] = {
        {StatIncreaseType::MoveSpeed, "Speed"},
        {StatIncreaseType::CarryCapacity, "Capacity"},
        {StatIncreaseType::EarningMultiplyer, "Earnings"},
    };
};

}  // namespace farmshop

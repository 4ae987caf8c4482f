#pragma once
#include "game/world/ShopDeskSpot.h"

namespace farmshop {

// The hiring desk: opens the hiring popup for its shop.
class HRSpot : public ShopDeskSpot {
public:
    using ShopDeskSpot::Init;
    // Also sets the shop.
    void Init(ShopManager& shop) override;

protected:
    ShopPopup PopupToOpen() const override { return ShopPopup::Hiring; }
};

}  // namespace farmshop

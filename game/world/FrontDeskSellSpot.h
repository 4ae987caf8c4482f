#pragma once
#include "engine/core/Handle.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

class ShopManager;

// The shop's checkout: anyone standing in it with an interaction speed (the player, the cashier)
// fills it, without the usual conditions, and every full fill sells the basket of the customer at
// the head of the front-desk queue. Characters in it play their selling animation while it fills.
//
// Traps: the shop's restore does not Init the desk, so it has no map element and is never hidden
// by a locked shop; the shop is set by Configure.
class FrontDeskSellSpot : public InteractiveSpot {
public:
    struct Settings {
        InteractiveSpot::Settings spot;
        engine::Ref<ShopManager> shop;
    };

    void Configure(Settings settings);

    using InteractiveSpot::Init;
    // Sets the shop and makes it the spot's map element.
    void Init(ShopManager& shop);
    ShopManager* Shop() const { return _settings.shop.Get(); }

    void CharacterExit(Character& character) override;

protected:
    bool CanUpdateProgress() const override { return true; }
    bool ShouldBeVisible() const override { return true; }
    bool CanInteractImmediatelyUnderPlayer() const override { return true; }
    void ProgressUpdated() override;
    void ProgressFull() override;

private:
    Settings _settings;  // its spot record lives in InteractiveSpot
};

}  // namespace farmshop

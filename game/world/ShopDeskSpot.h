#pragma once
#include "engine/core/Handle.h"
#include "game/session/Session.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

class ShopManager;

// Base of the shop's two popup desks (hiring and upgrades): anyone with an interaction speed fills
// it, and a full fill opens the desk's popup for the shop once per visit. The player has to step
// off the desk before it can open the popup again.
class ShopDeskSpot : public InteractiveSpot {
public:
    struct Settings {
        InteractiveSpot::Settings spot;
        engine::Ref<ShopManager> shop;
    };

    void Configure(Settings settings);

    using InteractiveSpot::Init;
    // Clears the visit flag and makes the shop the spot's map element.
    virtual void Init(ShopManager& shop);
    ShopManager* Shop() const { return _settings.shop.Get(); }
    bool PlayerHasInteracted() const { return _playerHasInteracted; }

    void CharacterExit(Character& character) override;

protected:
    bool CanUpdateProgress() const override { return true; }
    bool ShouldBeVisible() const override { return true; }
    bool CanInteractImmediatelyUnderPlayer() const override { return true; }
    void ProgressFull() override;

    virtual ShopPopup PopupToOpen() const = 0;

    Settings _settings;  // its spot record lives in InteractiveSpot

private:
    bool _playerHasInteracted = false;
};

}  // namespace farmshop

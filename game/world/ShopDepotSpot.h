#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

class Character;
class ItemData;
class ItemStack;
class ShopStorage;

// A shelf's drop-off point: every full fill moves one carried item of each character standing in
// it onto the shelf's stack, the topmost item the stack accepts. Raises ItemDepositedEvent per
// item moved.
//
//   depot.Configure({.spot = {.actionDuration = 0.2f}, .shop = shelf});
//
// Traps: it shows no interaction circle and does not scale; it stays idle for a character whose
// pile holds nothing the shelf takes.
class ShopDepotSpot : public InteractiveSpot {
public:
    struct Settings {
        InteractiveSpot::Settings spot;
        engine::Ref<ShopStorage> shop;
    };

    void Configure(Settings settings);

    ShopStorage* Shop() const { return _settings.shop.Get(); }
    // The shelf stack's answer; false without a shelf.
    bool CanAddItem(const ItemData& itemData) const;
    // The shelf's stack when the type is both the shelf's and the stack's; null otherwise.
    ItemStack* GetItemStack(const ItemData& itemData) const;

    bool ShowInteractionCircle() const override { return false; }

    engine::Event<Character&, const ItemData&> ItemDepositedEvent;

protected:
    bool CanUpdateProgress() const override;
    bool ShouldScaleOnInteraction() const override { return false; }
    void ProgressFull() override;

private:
    ItemStack* ShelfStack() const;
    // The topmost carried item type the shelf's stack accepts; null when none.
    const ItemData* DepositableItem(const Character& character) const;

    Settings _settings;  // its spot record lives in InteractiveSpot
};

}  // namespace farmshop

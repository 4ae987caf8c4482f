#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/world/InteractiveSpot.h"

namespace farmshop {

class ItemData;

// A pick-up point of one item type: every full fill hands each character standing in it one fresh
// item, as long as that character can carry one more of the type. The progress only runs while
// somebody there can take an item.
//
//   storage.Configure({.spot = {.actionDuration = 0.5f}, .id = "apples", .itemData = &apple});
//
// Traps: items carry the earnings bonus of the nearest shop above the spot at the moment they are
// made; a spot outside any shop makes them with bonus 0.
class StorageSpot : public InteractiveSpot {
public:
    struct Settings {
        InteractiveSpot::Settings spot;
        std::string id;
        const ItemData* itemData = nullptr;
        engine::Ref<engine::Transform> interactionSpot;  // where a worker stands
    };

    void Configure(Settings settings);

    const std::string& Id() const { return _settings.id; }
    const ItemData* GetItemData() const { return _settings.itemData; }
    engine::Transform* InteractionSpot() const { return _settings.interactionSpot.Get(); }

protected:
    bool CanUpdateProgress() const override;
    void ProgressFull() override;

private:
    float ShopValueMultiplier() const;

    Settings _settings;  // its spot record lives in InteractiveSpot
};

}  // namespace farmshop

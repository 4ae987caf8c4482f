/*
 * Hands out items when the spot's progress fills. CanUpdateProgress lets the progress run while at
 * least one registered character has room, and ProgressFull then makes a separate item for each
 * one that does. Both do nothing of their own without item data.
 */
#include "game/world/StorageSpot.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/world/Character.h"
#include "game/world/Item.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void StorageSpot::Configure(Settings settings) {
    InteractiveSpot::Configure(std::exchange(settings.spot, {}));
    _settings = std::move(settings);
}

bool StorageSpot::CanUpdateProgress() const {
    if (_settings.itemData == nullptr || !InteractiveSpot::CanUpdateProgress()) {
        return false;
    }
    const auto& characters = InteractingCharacters();
    // One character with room is enough to keep the progress running, even if the others are full;
    // ProgressFull sorts those out one by one.
    return std::any_of(characters.begin(), characters.end(),
                       [this](const engine::Ref<Character>& registered) {
                           const Character* character = registered.Get();
                           return character && character->CanCarryItem(*_settings.itemData);
                       });
}

void StorageSpot::ProgressFull() {
    InteractiveSpot::ProgressFull();
    if (_settings.itemData == nullptr) {
        return;
    }
    // Read once before the loop, so all items of one fill carry the same bonus.
    const float multiplier = ShopValueMultiplier();
    // A copy: handing an item over may make a character leave the spot.
    const std::vector<engine::Ref<Character>> characters = InteractingCharacters();
    for (const engine::Ref<Character>& registered : characters) {
        Character* character = registered.Get();
        // Asked again for each character just before its item is made, so no item is created for
        // someone who is full or whose reference has gone empty.
        if (character == nullptr || !character->CanCarryItem(*_settings.itemData)) {
            continue;
        }
        Item& item = Item::Create(GetWorld(), *_settings.itemData, multiplier, &GetTransform());
        character->TryStartCarrying(item);
    }
}

float StorageSpot::ShopValueMultiplier() const {
    const ShopManager* shop = GetGameObject().GetComponentInParent<ShopManager>(true);
    return shop != nullptr ? shop->MultiplayerValue() : 0.0f;
}

}  // namespace farmshop

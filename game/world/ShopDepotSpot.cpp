/*
 * Moves carried items onto a shop shelf's stack, at most one per character per full fill. One
 * search, DepositableItem, decides both whether progress may run and which item is taken, so the
 * spot advances only while someone on it holds something the stack accepts. The stack is looked up
 * through the shelf at every call; without a shelf, progress is refused and a full fill deposits
 * nothing.
 */
#include "game/world/ShopDepotSpot.h"

#include <algorithm>
#include <utility>

#include "game/world/Character.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/ShopStorage.h"

namespace farmshop {

void ShopDepotSpot::Configure(Settings settings) {
    InteractiveSpot::Configure(std::exchange(settings.spot, {}));
    _settings = std::move(settings);
}

ItemStack* ShopDepotSpot::ShelfStack() const {
    const ShopStorage* shelf = _settings.shop.Get();
    return shelf != nullptr ? shelf->GetItemStack() : nullptr;
}

bool ShopDepotSpot::CanAddItem(const ItemData& itemData) const {
    const ItemStack* stack = ShelfStack();
    return stack != nullptr && stack->CanAddItem(&itemData);
}

ItemStack* ShopDepotSpot::GetItemStack(const ItemData& itemData) const {
    ItemStack* stack = ShelfStack();
    // Types are compared by address, so an equal copy of an item record does not match. The shelf
    // needs no null test here, since a non-null stack came from it.
    if (stack == nullptr || _settings.shop->GetItemData() != &itemData ||
        stack->GetItemData() != &itemData) {
        return nullptr;
    }
    return stack;
}

const ItemData* ShopDepotSpot::DepositableItem(const Character& character) const {
    const auto& carried = character.CarriedItems();
    // Runs from the last carried entry, the top of the pile. With wheat, egg and milk carried and
    // a stack that takes only eggs, milk is skipped and egg returned.
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
        const Item* item = it->Get();
        if (item != nullptr && item->GetItemData() != nullptr && CanAddItem(*item->GetItemData())) {
            return item->GetItemData();
        }
    }
    return nullptr;
}

bool ShopDepotSpot::CanUpdateProgress() const {
    if (!InteractiveSpot::CanUpdateProgress()) {
        return false;
    }
    const auto& characters = InteractingCharacters();
    return std::any_of(characters.begin(), characters.end(),
                       [this](const engine::Ref<Character>& registered) {
                           const Character* character = registered.Get();
                           return character && DepositableItem(*character) != nullptr;
                       });
}

void ShopDepotSpot::ProgressFull() {
    InteractiveSpot::ProgressFull();
    ItemStack* stack = ShelfStack();
    if (stack == nullptr) {
        return;
    }
    // A copy: listeners of the deposit may move characters off the spot.
    const std::vector<engine::Ref<Character>> characters = InteractingCharacters();
    for (const engine::Ref<Character>& registered : characters) {
        Character* character = registered.Get();
        // Asked for each character in turn, because an earlier deposit's listeners may have moved
        // this one away since the copy was made.
        if (character == nullptr || !character->CanInteractWith(*this)) {
            continue;
        }
        // The stack is asked afresh for each character, so if the previous deposit filled it,
        // nothing leaves the next pile.
        const ItemData* itemData = DepositableItem(*character);
        Item* item = itemData != nullptr ? character->TakeAwayItem(*itemData) : nullptr;
        if (item == nullptr) {
            continue;
        }
        stack->AddItem(*item, character);
        ItemDepositedEvent.Raise(*character, *itemData);
    }
}

}  // namespace farmshop

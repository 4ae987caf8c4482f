/*
 * Turns the fill of the checkout spot into sales and selling animations. The base spot tracks the
 * progress and the characters; the hooks here start or stop their animation as it changes and ask
 * the shop to sell when it is full.
 */
#include "game/world/FrontDeskSellSpot.h"

#include <utility>

#include "game/world/Character.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void FrontDeskSellSpot::Configure(Settings settings) {
    // The exchange leaves an empty spot record behind, so the move below keeps only the shop.
    InteractiveSpot::Configure(std::exchange(settings.spot, {}));
    _settings = std::move(settings);
}

void FrontDeskSellSpot::Init(ShopManager& shop) {
    _settings.shop = shop;
    InteractiveSpot::Init(&shop);
}

void FrontDeskSellSpot::ProgressUpdated() {
    // Zero progress counts as not selling, so an emptied spot stops the animations.
    const bool selling = NormalizedProgress() > 0.0f;
    for (const engine::Ref<Character>& registered : InteractingCharacters()) {
        Character* character = registered.Get();
        if (character == nullptr || !character->CanInteractWith(*this)) {
            continue;
        }
        if (selling) {
            character->StartSellingAnimation();
        } else {
            character->StopSellingAnimation();
        }
    }
}

void FrontDeskSellSpot::CharacterExit(Character& character) {
    InteractiveSpot::CharacterExit(character);
    character.StopSellingAnimation();
}

void FrontDeskSellSpot::ProgressFull() {
    InteractiveSpot::ProgressFull();
    if (ShopManager* shop = _settings.shop.Get()) {
        shop->SellItems();
    }
}

}  // namespace farmshop

#include "game/world/FrontDeskSellSpot.h"

#include "game/world/Character.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void FrontDeskSellSpot::Configure(Settings settings) {
    InteractiveSpot::Configure(std::move(settings.spot));
    _shop = settings.shop;
}

void FrontDeskSellSpot::Init(ShopManager& shop) {
    _shop = shop;
    InteractiveSpot::Init(&shop);
}

void FrontDeskSellSpot::ProgressUpdated() {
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
    if (ShopManager* shop = _shop.Get()) {
        shop->SellItems();
    }
}

}  // namespace farmshop

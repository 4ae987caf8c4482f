/*
 * Opens a desk's popup for its shop at the first full fill of a visit. A flag holds back later
 * fills until a character's exit or Init clears it; the derived desk picks the popup through
 * PopupToOpen.
 */
#include "game/world/ShopDeskSpot.h"

#include <utility>

#include "game/world/Character.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void ShopDeskSpot::Configure(Settings settings) {
    InteractiveSpot::Configure(std::exchange(settings.spot, {}));
    _settings = std::move(settings);
}

void ShopDeskSpot::Init(ShopManager& shop) {
    _playerHasInteracted = false;
    InteractiveSpot::Init(&shop);
}

void ShopDeskSpot::CharacterExit(Character& character) {
    InteractiveSpot::CharacterExit(character);
    character.StopSellingAnimation();
    _playerHasInteracted = false;
}

void ShopDeskSpot::ProgressFull() {
    InteractiveSpot::ProgressFull();
    if (_playerHasInteracted) {
        return;
    }
    // Set before the lookups, so the visit's one attempt is spent even when the shop or session is
    // missing.
    _playerHasInteracted = true;
    ShopManager* shop = _settings.shop.Get();
    Session* session = Session::Of(*this);
    if (shop != nullptr && session != nullptr) {
        session->RequestShopPopup(PopupToOpen(), *shop, engine::Object::Id());
    }
}

}  // namespace farmshop

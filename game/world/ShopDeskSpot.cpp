#include "game/world/ShopDeskSpot.h"

#include <utility>

#include "game/session/GameController.h"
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
    _playerHasInteracted = true;
    ShopManager* shop = _settings.shop.Get();
    PopupManager* popups =
        GameController::IsAvailable() ? GameController::Instance().GetPopupManager() : nullptr;
    if (shop != nullptr && popups != nullptr) {
        RequestPopup(*popups, *shop);
    }
}

}  // namespace farmshop

/*
 * Gives a new game its starting cash and listens for level changes to unlock shops. Init makes the
 * subscription, CheckRequierment answers it and OnDestroy takes it back; a flag keeps the three in
 * step.
 */
#include "game/scene/MapManager.h"

#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/ShopData.h"
#include "game/scene/GameController.h"
#include "game/world/CashStack.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void MapManager::Init(bool firstStart) {
    GameController& session = GameController::Instance();
    // The stack is a shop's, restored with that shop's record: restoring it here as well would
    // only repeat that.
    CashStack* cashStack = GetCashStack();
    if (cashStack != nullptr && firstStart && session.GetBalance()) {
        cashStack->AddCash(session.GetBalance()->StartingCash, &GetTransform());
    }
    // The flag keeps a second Init from subscribing twice.
    if (Player* player = session.GetPlayer(); player && !_subscribed) {
        player->Stats().LevelChangedEvent.Subscribe(this, &MapManager::CheckRequierment);
        _subscribed = true;
    }
}

void MapManager::CheckRequierment(int newLevel, int /*oldLevel*/) {
    for (const auto& shop : _shops) {
        ShopManager* live = shop.Get();
        // Tests for equality, so a shop set to level 3 opens on the event for 3 and is not
        // unlocked again on the event for 4.
        if (live && live->GetShopData() && live->GetShopData()->LevelToUnlock() == newLevel) {
            live->Unlock();
        }
    }
}

void MapManager::OnDestroy() {
    // Availability is asked before Instance(), since the session may be gone before this
    // component.
    if (!_subscribed || !GameController::IsAvailable()) {
        return;
    }
    if (Player* player = GameController::Instance().GetPlayer()) {
        player->Stats().LevelChangedEvent.Unsubscribe(this, &MapManager::CheckRequierment);
    }
}

}  // namespace farmshop

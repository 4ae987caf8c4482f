/*
 * Stands in for the game's session by answering from its settings and recording requests. Start
 * restores the player, then the map, lets a derived rig set up its part and only then announces
 * that initialisation is complete.
 */
#include "tests/game/support/TestSession.h"

#include "game/save/DataContainer.h"
#include "game/world/Map.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop::testing {

const std::vector<engine::Ref<ShopManager>>& TestSession::Shops() const {
    // The function returns a reference, so the empty list has to outlive the call.
    static const std::vector<engine::Ref<ShopManager>> none;
    const Map* map = _settings.map.Get();
    return map ? map->Shops() : none;
}

const std::vector<engine::Ref<ShopDepotSpot>>& TestSession::ShopDepotSpots() const {
    static const std::vector<engine::Ref<ShopDepotSpot>> none;
    const Map* map = _settings.map.Get();
    return map ? map->ShopDepotSpots() : none;
}

void TestSession::RequestShopPopup(ShopPopup popup, ShopManager& shop, engine::ObjectId requester) {
    // Keeps the shop's id, not a reference, so the record can be compared even after the shop is
    // gone.
    shopPopupsAsked.push_back({popup, engine::Ref<ShopManager>(shop).Id(), requester});
}

void TestSession::Start() {
    if (Player* player = GetPlayer()) {
        player->Deserialize(DataContainer());
    }
    if (Map* map = _settings.map.Get()) {
        map->Deserialize(DataContainer());
    }
    InitAbove();
    // Set before the event is raised, so a listener that asks Initialized() gets true.
    _initialized = true;
    InitializationCompletedEvent.Raise();
}

}  // namespace farmshop::testing

/*
 * Sets up a whole farm in the constructor: data first, then the scene, one frame, and finally a
 * pass that opens and stocks everything. The shelves gathered on that pass are raw pointers, which
 * do not keep their objects alive. Callers can therefore use them only while the farm and its
 * scene exist.
 */
#include "FullFarm.h"

#include <memory>
#include <optional>

#include "app/GameFolders.h"
#include "engine/storage/DataFolder.h"
#include "game/economy/EconomyData.h"
#include "game/scene/GameController.h"
#include "game/scene/GameScene.h"
#include "game/scene/MapManager.h"
#include "game/world/BuildSiphon.h"
#include "game/world/ItemStack.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Opens and builds every shop and site, and fills every shelf.
std::vector<ShopStorage*> OpenEverything(MapManager& manager) {
    std::vector<ShopStorage*> shelves;
    for (const auto& ref : manager.Shops()) {
        ShopManager& shop = *ref;
        shop.Unlock();
        if (!shop.Built()) {
            shop.Build(true);
        }
        for (const auto& site : shop.Siphons()) {
            site->UnlockThis();
            if (!site->Built()) {
                site->Build(true);
            }
        }
        for (const auto& shelf : shop.Shelves()) {
            ItemStack& stack = *shelf->GetItemStack();
            // Tops up whatever the shelf already holds: with 3 of 8 items present, five are added.
            // The loop ends only because each AddItem raises the count.
            while (stack.ItemCount() < stack.MaxItemCount()) {
                stack.AddItem(*shelf->GetItemData(), nullptr, 1.0f, nullptr);
            }
            shelves.push_back(shelf.Get());
        }
    }
    return shelves;
}

}  // namespace

FullFarm::FullFarm() {
    const auto root = engine::ResolveDataRoot(GameFolders(), std::nullopt);
    GameSceneContext context;
    context.economy = std::make_shared<EconomyData>(EconomyData::Load(root));
    // The layout is read against the economy, so the economy has to be loaded first.
    context.layout = std::make_shared<MapLayout>(MapLayout::Load(root, "farm", *context.economy));
    context.store = &_store;
    context.isTesting = true;  // a first start that leaves the store alone
    GameScene::Register(_world, context);
    _world.LoadScene(GameScene::Name);
    // Lets components that start on a tick do so before the map is opened.
    _world.Tick(kFrame);
    _shelves = OpenEverything(*GameController::Instance().GetMapManager());
}

}  // namespace farmshop

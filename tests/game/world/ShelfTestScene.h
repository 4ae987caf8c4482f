#pragma once
// A game session whose map holds one farm shop, built by the shop builder (see BuiltShop), for
// the shelf and worker tests. Add shelves (each with its depot), storages and workers, then
// Start(): the shop is built, the session restores the map from an empty save in the first frame
// (the shop starts built, no worker hired yet), and the world runs at 60 frames per second over a
// flat 20 x 20 navigation mesh. Customers arrive along a 100-unit street, so a called customer
// stays on its way for half a minute.
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "game/economy/Balance.h"
#include "game/world/Customer.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/StorageSpot.h"
#include "tests/game/support/TestSession.h"
#include "tests/game/world/BuiltShop.h"

namespace farmshop::testing {

inline ShelfPlan Capacity(int capacity) {
    ShelfPlan plan;
    plan.capacity = capacity;
    return plan;
}

inline ShelfPlan At(glm::vec3 position) {
    ShelfPlan plan;
    plan.position = position;
    return plan;
}

class ShelfTestScene {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float StreetLength = 100.0f;
    // One fill of a storage or depot at speed 1, as the shop builder makes them.
    static constexpr float SpotSeconds = 0.25f;

    ShelfTestScene() {
        balance->HiresSpeedIncremental = 0.5f;
        balance->CashSiphonDelay = 0.5f;  // the payment spots' fill, which must take some time
        rig.record.startsBuilt = true;
        rig.layout.enterPath = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -StreetLength}};
    }

    const ItemData& Apple() const { return rig.Item("apple"); }
    const ItemData& Pear() const { return rig.Item("pear"); }

    // The parts added before Start, by the order they were added in.
    void AddShelf(const ItemData& item, ShelfPlan plan = ShelfPlan()) {
        plan.item = item.Id();
        rig.AddShelf(std::move(plan));
    }
    void AddStorage(const ItemData& item, glm::vec3 position) {
        rig.AddStorage(item.Id(), position);
    }
    void AddWorker(glm::vec3 position) { rig.AddWorker(position); }

    void Start() {
        rig.Build();
        shop = &rig.Shop();
        world.CreateGameObject("Session").AddComponent<TestSession>(
            TestSession::Settings{.map = rig.GetMap(), .balance = balance});
        Frames(1);
    }

    ShopStorage& Shelf(std::size_t index) const { return rig.Shelf(index); }
    ShopDepotSpot& DepotOf(const ShopStorage& shelf) const { return rig.DepotOf(shelf); }
    StorageSpot& Storage(std::size_t index) const { return *shop->Storages().at(index); }
    HiredEmployee& Worker(std::size_t index) const { return *shop->Employees().at(index); }

    // A shelf's part by name: "Depot", "Max" (the full indicator) or "Stack".
    engine::GameObject& PartOf(const ShopStorage& shelf, std::string_view name) const {
        for (const engine::Transform* child : shelf.GetTransform().Children()) {
            if (child->GetGameObject().Name() == name) {
                return child->GetGameObject();
            }
        }
        throw std::logic_error("the test shelf has no such part");
    }

    void Hire(int count) {
        for (int i = 0; i < count; ++i) {
            shop->IncreaseUpgrade(StatIncreaseType::HiredAmount);
        }
        shop->RefreshEmployees();
    }

    void Fill(ShopStorage& shelf, int count) {
        for (int i = 0; i < count; ++i) {
            shelf.GetItemStack()->AddItem(*shelf.GetItemData(), nullptr, 1.0f, nullptr);
        }
    }

    // Puts fresh items on the character's pile, bottom first.
    void Give(Character& character, const std::vector<const ItemData*>& pile) {
        for (const ItemData* item : pile) {
            character.TryStartCarrying(Item::Create(world, *item, 1.0f, nullptr));
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(Frame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

    engine::World world;
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    BuiltShop rig{world};
    ShopManager* shop = nullptr;
};

}  // namespace farmshop::testing

#pragma once
// A game session whose map holds one farm shop, for the shelf and worker tests. Add shelves,
// depots, storages and workers, then Start(): the shop and shelves are configured, the session
// restores the map from an empty save in the first frame (no worker hired yet), and the world
// runs at 60 frames per second over a flat 20 x 20 navigation mesh. Customers arrive along a
// 100-unit street, so a called customer stays on its way for half a minute.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/storage/DataReader.h"
#include "game/economy/Balance.h"
#include "game/economy/ItemDataCollection.h"
#include "game/economy/ShopData.h"
#include "game/economy/StorageData.h"
#include "game/economy/WorkerData.h"
#include "game/world/Customer.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/Map.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/StorageSpot.h"
#include "tests/game/support/TestSession.h"

namespace farmshop::testing {

// One shelf of the scene and its storage record.
struct ShelfOptions {
    glm::vec3 position{6.0f, 0.0f, 4.0f};
    int capacity = 10;
    int anchors = 0;
    bool startsLocked = false;
    int maxProductsPerClient = 2;
    float delayBetweenClients = 3.0f;
};

inline ShelfOptions Capacity(int capacity) {
    ShelfOptions options;
    options.capacity = capacity;
    return options;
}

inline ShelfOptions At(glm::vec3 position) {
    ShelfOptions options;
    options.position = position;
    return options;
}

class ShelfTestScene {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float StreetLength = 100.0f;
    static constexpr float SpotSeconds = 0.2f;  // one fill of a storage or depot at speed 1

    ShelfTestScene() {
        balance->HiresSpeedIncremental = 0.5f;
        engine::NavGeometry floor;
        floor.floor.AddRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
        world.Module<engine::NavigationModule>().Service().Build(floor);
        shop = &shopObject.AddComponent<ShopManager>();
    }

    const ItemData& Apple() const { return *items.Get("apple"); }
    const ItemData& Pear() const { return *items.Get("pear"); }

    ShopStorage& AddShelf(const ItemData& item, ShelfOptions options = ShelfOptions()) {
        const std::string id = "shelf" + std::to_string(shelves.size());
        engine::GameObject& object = world.CreateGameObject(id, &shopObject.GetTransform());
        object.GetTransform().SetPosition(options.position);
        engine::GameObject& anchors = Child(object, "Anchors");
        for (int i = 0; i < options.anchors; ++i) {
            Child(anchors, "Anchor").GetTransform().SetLocalPosition({0.2f * i, 0.0f, 0.0f});
        }
        engine::GameObject& delivery = Child(object, "Delivery");
        delivery.GetTransform().SetLocalPosition({0.0f, 0.0f, -2.0f});
        engine::GameObject& indicator = Child(object, "Max");
        ItemStack& stack = Child(object, "Stack").AddComponent<ItemStack>();
        ItemStack::Settings stackSettings;
        stackSettings.grid = {3, 4, 0.3f, 0.3f, 0.3f};
        stack.Configure(std::move(stackSettings));

        ShopStorage& shelf = object.AddComponent<ShopStorage>();
        storages.push_back(StorageData::Read(
            engine::DataReader(
                nlohmann::ordered_json{{"Id", id},
                                       {"StorageCapacity", options.capacity},
                                       {"StoredItem", item.Id()},
                                       {"StartsLocked", options.startsLocked},
                                       {"MaxProductsPerClient", options.maxProductsPerClient},
                                       {"DelayBetweenClients", options.delayBetweenClients}},
                "storages.json"),
            items));
        ShopStorage::Settings settings;
        settings.element.id = id;
        settings.itemData = &item;
        settings.storageData = &storages.back();
        settings.itemStack = stack;
        settings.itemAnchorParent = anchors.GetTransform();
        settings.maxIndicator = indicator;
        settings.customerTemplate = engine::Prefab(
            "Customer", [](engine::GameObject& root) { root.AddComponent<Customer>(); });
        settings.shop = *shop;
        settings.workersDeliveryPoint = delivery.GetTransform();
        pendingShelves.push_back({&shelf, std::move(settings)});
        shelves.emplace_back(shelf);
        return shelf;
    }

    ShopDepotSpot& AddDepot(ShopStorage& shelf, glm::vec3 position) {
        ShopDepotSpot& depot = TriggerZone("Depot", position).AddComponent<ShopDepotSpot>();
        ShopDepotSpot::Settings settings;
        settings.spot.actionDuration = SpotSeconds;
        settings.shop = shelf;
        depot.Configure(std::move(settings));
        return depot;
    }

    // A depot of the shelf at its delivery point.
    ShopDepotSpot& AddDepot(ShopStorage& shelf) {
        return AddDepot(shelf, PartOf(shelf, "Delivery").GetTransform().Position());
    }

    // A shelf's part by name: "Anchors", "Delivery", "Max" (the full indicator) or "Stack".
    engine::GameObject& PartOf(const ShopStorage& shelf, std::string_view name) const {
        for (const engine::Transform* child : shelf.GetTransform().Children()) {
            if (child->GetGameObject().Name() == name) {
                return child->GetGameObject();
            }
        }
        throw std::logic_error("the test shelf has no such part");
    }

    StorageSpot& AddStorage(const ItemData& item, glm::vec3 position) {
        StorageSpot& storage = TriggerZone("Storage", position).AddComponent<StorageSpot>();
        StorageSpot::Settings settings;
        settings.spot.actionDuration = SpotSeconds;
        settings.id = item.Id();
        settings.itemData = &item;
        storage.Configure(std::move(settings));
        storageSpots.emplace_back(storage);
        return storage;
    }

    HiredEmployee& AddWorker(glm::vec3 position) {
        engine::GameObject& object = world.CreateGameObject("Worker", &shopObject.GetTransform());
        object.GetTransform().SetPosition(position);
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        object.AddComponent<engine::CharacterController>();
        auto& animator = object.AddComponent<CharacterAnimator>();
        HiredEmployee& worker = object.AddComponent<HiredEmployee>();
        HiredEmployee::Settings settings;
        settings.animator = animator;
        settings.agent = agent;
        settings.sleepEffect = Child(object, "Sleep");
        settings.workerData = &workerData;
        worker.Configure(std::move(settings));
        workers.emplace_back(worker);
        return worker;
    }

    void Start() {
        ShopManager::Settings settings;
        settings.element.id = "farm";
        settings.shopData = &shopData;
        settings.customerEnterSpline = engine::Spline::CatmullRom(
            {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -StreetLength / 2}, {0.0f, 0.0f, -StreetLength}});
        settings.employees = workers;
        settings.shelves = shelves;
        settings.storages = storageSpots;
        shop->Configure(std::move(settings));
        for (auto& [shelf, shelfSettings] : pendingShelves) {
            shelf->Configure(std::move(shelfSettings));
        }
        pendingShelves.clear();
        map = &mapObject.AddComponent<Map>();
        world.CreateGameObject("Session").AddComponent<TestSession>(
            TestSession::Settings{.map = *map, .balance = balance});
        Frames(1);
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
    ItemDataCollection items{std::vector<ItemData>{{"apple", "Apple", 5}, {"pear", "Pear", 7}}};
    ShopData shopData =
        ShopData::Read(engine::DataReader(nlohmann::ordered_json{{"Id", "farm"},
                                                                 {"LevelToUnlock", 0},
                                                                 {"ShopName", "Farm"},
                                                                 {"StartingCash", 0},
                                                                 {"BuildCost", 0},
                                                                 {"RewardedXP", 0},
                                                                 {"StartsBuilt", false},
                                                                 {"StartsLocked", false},
                                                                 {"MaxSpeedUpgradeAmount", 5},
                                                                 {"MaxCapacityUpgradeAmount", 5},
                                                                 {"MaxEarningUpgradeAmount", 5},
                                                                 {"MaxHireSpeedAmount", 5},
                                                                 {"MaxHireCapacityAmount", 5},
                                                                 {"MaxHiredAmount", 5}},
                                          "shops.json"));
    WorkerData workerData{"worker", 3.0f, 4};
    std::deque<StorageData> storages;
    engine::GameObject& mapObject = world.CreateGameObject("Map");
    engine::GameObject& shopObject = world.CreateGameObject("Shop", &mapObject.GetTransform());
    ShopManager* shop = nullptr;
    Map* map = nullptr;
    std::vector<engine::Ref<ShopStorage>> shelves;
    std::vector<engine::Ref<StorageSpot>> storageSpots;
    std::vector<engine::Ref<HiredEmployee>> workers;

private:
    struct PendingShelf {
        ShopStorage* shelf;
        ShopStorage::Settings settings;
    };

    engine::GameObject& Child(engine::GameObject& parent, std::string name) {
        return world.CreateGameObject(std::move(name), &parent.GetTransform());
    }

    // A 2 x 1 x 2 trigger box standing on the floor at the position.
    engine::GameObject& TriggerZone(std::string name, glm::vec3 position) {
        engine::GameObject& object =
            world.CreateGameObject(std::move(name), &shopObject.GetTransform());
        object.GetTransform().SetPosition(position);
        auto& zone = object.AddComponent<engine::BoxCollider>(glm::vec3{0.0f, 0.5f, 0.0f},
                                                              glm::vec3{2.0f, 1.0f, 2.0f});
        zone.SetIsTrigger(true);
        return object;
    }

    std::vector<PendingShelf> pendingShelves;
};

}  // namespace farmshop::testing

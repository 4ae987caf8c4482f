#pragma once
// One shop as the game's shop builder makes it, under a map, from a layout and an economy made
// here in code: the shop record "shop_farm", apples (price 7) and pears (price 5), one worker
// record and a storage record per shelf. Describe the shop, then Build(); the session holding the
// map restores it in its first frame, or Restore does with a record of the shop. Every build site
// starts built, so a shelf, desk or cashier stands as soon as the shop does.
//
//   BuiltShop rig(world);
//   rig.record.startsBuilt = true;
//   rig.AddShelf({.position = {6, 0, 4}});
//   rig.Build();
//   world.CreateGameObject("Session").AddComponent<TestSession>(
//       TestSession::Settings{.map = rig.GetMap()});
//
// The ground is 20 x 20 about the origin, under a navigation mesh for the workers. By default:
//   street (0,0,14) --enter--> (0,0,10) --to a shelf--> (0,0,8)
//   checkout: head at the desk end (4,0,0) facing the front desk at (5,0,0), back at (4,0,6)
//   exit: (4,0,0) --> (4,0,14); cash stack at (8,0,-4); the shop is paid for at (-4,0,-4)
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/storage/DataReader.h"
#include "game/economy/EconomyData.h"
#include "game/save/DataContainer.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/Map.h"
#include "game/world/MapLayout.h"
#include "game/world/ShopBuilder.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"

namespace farmshop::testing {

// The shop's entry of data/shops.json.
struct ShopRecord {
    bool startsBuilt = false;
    bool startsLocked = false;
    int buildCost = 0;
    int rewardedXP = 0;
    int maxUpgrades = 5;  // the cap of every upgrade line
};

// A shelf's build site and its storage record.
struct ShelfPlan {
    std::string item = "apple";
    glm::vec3 position{6.0f, 0.0f, 4.0f};
    glm::vec3 depotOffset{0.0f, 0.0f, -1.6f};  // where its depot stands, from the shelf
    std::vector<glm::vec3> toShelf{{0.0f, 0.0f, 8.0f}, {0.0f, 0.0f, 10.0f}};
    int capacity = 10;
    bool startsLocked = false;
    int maxProductsPerClient = 2;
    float delayBetweenClients = 3.0f;
};

class BuiltShop {
public:
    static constexpr const char* Id = "shop_farm";

    explicit BuiltShop(engine::World& world) : _world(world) {
        _economy.Items =
            ItemDataCollection(std::vector<ItemData>{{"apple", "Apple", 7}, {"pear", "Pear", 5}});
        layout.id = Id;
        layout.buildSpot = {-4.0f, 0.0f, -4.0f};
        layout.cashStack = {.position = {8.0f, 0.0f, -4.0f}, .maxBills = 20};
        layout.frontDesk = {5.0f, 0.0f, 0.0f};
        layout.worker = worker.Id();
        layout.enterPath = {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 14.0f}};
        layout.exitPath = {{4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 14.0f}};
        layout.checkoutPath = {{4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 6.0f}};
    }
    BuiltShop(const BuiltShop&) = delete;
    BuiltShop& operator=(const BuiltShop&) = delete;

    void AddShelf(ShelfPlan plan) {
        const std::string id = "shelf_" + std::to_string(_storages.size());
        LayoutBuildSite site = Site("site_" + id, SiteContent::Shelf, plan.position);
        site.spotOffset = plan.depotOffset;
        site.shelf = {.id = id, .storage = id, .toShelf = std::move(plan.toShelf)};
        layout.buildSites.push_back(std::move(site));
        _storages.push_back({{"Id", id},
                             {"StorageCapacity", plan.capacity},
                             {"StoredItem", plan.item},
                             {"StartsLocked", plan.startsLocked},
                             {"MaxProductsPerClient", plan.maxProductsPerClient},
                             {"DelayBetweenClients", plan.delayBetweenClients}});
    }
    void AddStorage(std::string item, glm::vec3 position) {
        layout.storages.push_back({std::move(item), position});
    }
    // A hireable worker, in hiring order.
    void AddWorker(glm::vec3 position) { layout.workerStarts.push_back(position); }
    // The site of the upgrade or hiring desk, or of the cashier, who stands at the front desk.
    void AddSite(SiteContent kind, glm::vec3 position) {
        LayoutBuildSite site =
            Site("site_" + std::to_string(layout.buildSites.size()), kind, position);
        site.worker = worker.Id();
        layout.buildSites.push_back(std::move(site));
    }

    // Builds the shop under a new map, which gathers it; the map is not restored yet.
    void Build() {
        AddRecords();
        _mapLayout.groundMin = glm::vec2(-10.0f);
        _mapLayout.groundMax = glm::vec2(10.0f);
        _mapLayout.shops = {layout};
        _world.Module<engine::NavigationModule>().Service().Build(MapNavGeometry(_mapLayout));
        engine::GameObject& mapObject = _world.CreateGameObject("Map");
        _shop = BuildShops(_world, _mapLayout, _economy, mapObject.GetTransform()).front().Get();
        _map = &mapObject.AddComponent<Map>();
    }

    // The map's two passes over everything in it, with this record for the shop.
    void Restore(DataContainer shopRecord = DataContainer()) {
        SaveMap elements;
        elements.Set(Id, SaveMap(shopRecord.Data()));
        DataContainer mapRecord;
        mapRecord.Set("MapElements", SaveValue(std::move(elements)));
        _map->Deserialize(std::move(mapRecord));
    }

    const ItemData& Item(std::string_view id) const { return *_economy.Items.Get(id); }
    Map& GetMap() const { return *_map; }
    ShopManager& Shop() const { return *_shop; }
    ShopStorage& Shelf(std::size_t index) const { return *_shop->Shelves().at(index); }
    ShopDepotSpot& DepotOf(const ShopStorage& shelf) const {
        return *shelf.GetGameObject().GetComponentInChildren<ShopDepotSpot>(true);
    }
    FrontDeskSellSpot& Desk() const {
        return *_shop->CheckoutSpotTransform()->GetGameObject().GetComponent<FrontDeskSellSpot>();
    }

    ShopRecord record;
    nlohmann::ordered_json upgradePrices;  // the shop's entry of data/upgrades.json, without its Id
    WorkerData worker{"worker", 3.0f, 4};
    LayoutShop layout;

private:
    static LayoutBuildSite Site(std::string id, SiteContent kind, glm::vec3 position) {
        LayoutBuildSite site;
        site.id = std::move(id);
        site.build = "build_ready";
        site.position = position;
        site.kind = kind;
        return site;
    }

    // The records of everything described, beside the items, which exist from the start.
    void AddRecords() {
        std::vector<ShopData> shops;
        shops.push_back(ShopData::Read(engine::DataReader(ShopJson(), "shops.json"),
                                       _economy.GameBalance.TopLevel()));
        _economy.Shops = RegisterableCollection<ShopData>(std::move(shops));
        std::vector<StorageData> storages;
        for (const nlohmann::ordered_json& storage : _storages) {
            storages.push_back(
                StorageData::Read(engine::DataReader(storage, "storages.json"), _economy.Items));
        }
        _economy.Storages = RegisterableCollection<StorageData>(std::move(storages));
        _economy.Workers = RegisterableCollection<WorkerData>(std::vector<WorkerData>{worker});
        _economy.Builds = RegisterableCollection<BuildData>(
            std::vector<BuildData>{BuildData("build_ready", "Ready", 0, 0, true, false)});
        if (!upgradePrices.is_null()) {
            nlohmann::ordered_json prices{{"Id", Id}};
            prices.update(upgradePrices);
            std::vector<UpgradePrices> lines;
            lines.push_back(
                UpgradePrices::Read(engine::DataReader(prices, "upgrades.json"), _economy.Shops));
            _economy.ShopUpgradePrices = RegisterableCollection<UpgradePrices>(std::move(lines));
        }
    }

    nlohmann::ordered_json ShopJson() const {
        return {{"Id", Id},
                {"LevelToUnlock", 1},
                {"ShopName", "Farm"},
                {"StartingCash", 0},
                {"BuildCost", record.buildCost},
                {"RewardedXP", record.rewardedXP},
                {"StartsBuilt", record.startsBuilt},
                {"StartsLocked", record.startsLocked},
                {"MaxSpeedUpgradeAmount", record.maxUpgrades},
                {"MaxCapacityUpgradeAmount", record.maxUpgrades},
                {"MaxEarningUpgradeAmount", record.maxUpgrades},
                {"MaxHireSpeedAmount", record.maxUpgrades},
                {"MaxHireCapacityAmount", record.maxUpgrades},
                {"MaxHiredAmount", record.maxUpgrades}};
    }

    engine::World& _world;
    std::vector<nlohmann::ordered_json> _storages;
    EconomyData _economy;
    MapLayout _mapLayout;
    Map* _map = nullptr;
    ShopManager* _shop = nullptr;
};

}  // namespace farmshop::testing

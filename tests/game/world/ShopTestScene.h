#pragma once
// One shop as the map builds it, inside a started session: its build site, cash stack, front
// desk, hiring and upgrade desks, workers, and shelves of apples (price 7) whose customers walk
// short straight paths. Shelves must be added before Restore, which runs the map's two passes.
//
//   street (0,0,14) --enter--> (0,0,10) --to shelf--> (0,0,8)
//   checkout: head at the desk end (4,0,0), back of the queue at (4,0,6)
//   exit: (4,0,0) --> (4,0,14)
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/motion/Spline.h"
#include "engine/storage/DataFile.h"
#include "game/economy/ItemData.h"
#include "game/economy/ItemDataCollection.h"
#include "game/economy/ShopData.h"
#include "game/economy/StorageData.h"
#include "game/world/CashStack.h"
#include "game/world/Customer.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/HRSpot.h"
#include "game/world/ItemStack.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/SiphonSpot.h"
#include "game/world/UpgradeSpot.h"
#include "tests/game/world/SiphonTestSession.h"

namespace farmshop::testing {

struct ShopOptions {
    bool startsBuilt = false;
    bool startsLocked = false;
    int buildCost = 50;
    int rewardedXP = 20;
    int maxProductsPerClient = 3;
};

inline ShopData ReadShopData(const ShopOptions& options) {
    const std::string json = fmt::format(
        R"({{"Id": "shop_farm", "LevelToUnlock": 1, "ShopName": "Farm", "StartingCash": 0,
            "BuildCost": {}, "RewardedXP": {}, "StartsBuilt": {}, "StartsLocked": {},
            "MaxSpeedUpgradeAmount": 5, "MaxCapacityUpgradeAmount": 5,
            "MaxEarningUpgradeAmount": 5, "MaxHireSpeedAmount": 3, "MaxHireCapacityAmount": 3,
            "MaxHiredAmount": 3}})",
        options.buildCost, options.rewardedXP, options.startsBuilt, options.startsLocked);
    return ShopData::Read(engine::DataFile::Parse(json, "test shop").Reader());
}

inline StorageData ReadStorageData(const ItemDataCollection& items, int maxProductsPerClient) {
    const std::string json = fmt::format(
        R"({{"Id": "apple_shelf", "StorageCapacity": 10, "StoredItem": "apple",
            "StartsLocked": false, "MaxProductsPerClient": {}, "DelayBetweenClients": 2.0}})",
        maxProductsPerClient);
    return StorageData::Read(engine::DataFile::Parse(json, "test shelf").Reader(), items);
}

// A customer with one model and a carry point.
inline engine::Prefab CustomerTemplate() {
    return engine::Prefab("Customer", [](engine::GameObject& root) {
        engine::World& world = root.GetWorld();
        engine::GameObject& hands = world.CreateGameObject("Hands", &root.GetTransform());
        engine::GameObject& model = world.CreateGameObject("Model", &root.GetTransform());
        Customer::Settings settings;
        settings.character.carriedItemParent = hands.GetTransform();
        settings.characterAnimators = {model.AddComponent<CharacterAnimator>()};
        root.AddComponent<Customer>().Configure(std::move(settings));
    });
}

// The objects of one shop; a second one in the same world stands in for the next session's.
class ShopRig {
public:
    ShopRig(engine::World& world, const ShopData& shopData) : _world(world) {
        engine::Transform& root = shopObject.GetTransform();
        dilapidated = &world.CreateGameObject("Dilapidated", &root);
        built = &world.CreateGameObject("Built", &root);
        cashStack = &world.CreateGameObject("CashStack", &root).AddComponent<CashStack>();
        engine::GameObject& siphonObject = world.CreateGameObject("Siphon", &root);
        siphonSpot = &world.CreateGameObject("SiphonSpot", &siphonObject.GetTransform())
                          .AddComponent<SiphonSpot>();
        siphon = &siphonObject.AddComponent<Siphon>();
        Siphon::Settings siphonSettings;
        siphonSettings.siphonSpot = *siphonSpot;
        siphon->Configure(std::move(siphonSettings));

        engine::GameObject& deskObject = world.CreateGameObject("Desk", &root);
        deskObject.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        desk = &deskObject.AddComponent<FrontDeskSellSpot>();
        FrontDeskSellSpot::Settings deskSettings;
        deskSettings.shop = shop;
        desk->Configure(std::move(deskSettings));
        hrSpot = &world.CreateGameObject("HRDesk", &root).AddComponent<HRSpot>();
        upgradeSpot = &world.CreateGameObject("UpgradeDesk", &root).AddComponent<UpgradeSpot>();
        ShopDeskSpot::Settings upgradeSettings;
        upgradeSettings.shop = shop;
        upgradeSpot->Configure(std::move(upgradeSettings));

        settings.element.id = "shop_farm";
        settings.shopData = &shopData;
        settings.cashStack = *cashStack;
        settings.buildCashSiphon = *siphon;
        settings.dilapidatedContainer = *dilapidated;
        settings.builtContainer = *built;
        settings.customerEnterSpline = engine::Spline::Polyline({{0, 0, 10}, {0, 0, 14}});
        settings.customerExitSpline = engine::Spline::Polyline({{4, 0, 0}, {4, 0, 14}});
        settings.hrSpotInteractive = *hrSpot;
        settings.upgradeSpotInteractive = *upgradeSpot;
        shop.Configure(settings);
    }

    // A shelf of the shop with its own stack; call before Restore.
    ShopStorage& AddShelf(const ItemData& itemData, const StorageData& storageData) {
        engine::GameObject& object = _world.CreateGameObject("Shelf", &shopObject.GetTransform());
        ItemStack& stack = object.AddComponent<ItemStack>();
        ShopStorage& shelf = object.AddComponent<ShopStorage>();
        ShopStorage::Settings shelfSettings;
        shelfSettings.element.id = fmt::format("shelf_{}", shelves.size());
        shelfSettings.itemData = &itemData;
        shelfSettings.storageData = &storageData;
        shelfSettings.itemStack = stack;
        shelfSettings.customerTemplate = CustomerTemplate();
        shelfSettings.frontDeskSellSpot = *desk;
        shelfSettings.shop = shop;
        shelfSettings.customerCheckoutSpline = engine::Spline::Polyline({{4, 0, 0}, {4, 0, 6}});
        shelfSettings.customerToStorageSpline = engine::Spline::Polyline({{0, 0, 8}, {0, 0, 10}});
        shelf.Configure(std::move(shelfSettings));
        shelves.push_back(&shelf);
        settings.shelves.emplace_back(shelf);
        shop.Configure(settings);
        return shelf;
    }

    // The map's two passes over the shop and its shelves.
    void Restore(DataContainer record = DataContainer()) {
        shop.Deserialize(record);
        for (ShopStorage* shelf : shelves) {
            shelf->Deserialize(DataContainer());
        }
        shop.InitAfterDeserialize();
        for (ShopStorage* shelf : shelves) {
            shelf->InitAfterDeserialize();
        }
    }

private:
    engine::World& _world;

public:
    engine::GameObject& shopObject = _world.CreateGameObject("Shop");
    ShopManager& shop = shopObject.AddComponent<ShopManager>();
    ShopManager::Settings settings;
    engine::GameObject* dilapidated = nullptr;
    engine::GameObject* built = nullptr;
    CashStack* cashStack = nullptr;
    Siphon* siphon = nullptr;
    SiphonSpot* siphonSpot = nullptr;
    FrontDeskSellSpot* desk = nullptr;
    HRSpot* hrSpot = nullptr;
    UpgradeSpot* upgradeSpot = nullptr;
    std::vector<ShopStorage*> shelves;
};

class ShopTestScene : public SiphonTestSession {
public:
    explicit ShopTestScene(ShopOptions options = {})
        : shopData(ReadShopData(options)),
          storageData(ReadStorageData(items, options.maxProductsPerClient)) {
        balance->PlayerEarningIncremental = 0.1f;
    }

    ShopStorage& AddShelf() { return rig.AddShelf(apple(), storageData); }
    void Restore(DataContainer record = DataContainer()) { rig.Restore(std::move(record)); }

    void Stock(ShopStorage& shelf, int count) {
        for (int i = 0; i < count; ++i) {
            shelf.GetItemStack()->AddItem(apple(), nullptr, 1.0f, nullptr);
        }
    }

    const ItemData& apple() const { return *items.Find("apple"); }

    ItemDataCollection items{std::vector<ItemData>{ItemData("apple", "Apple", 7)}};
    ShopData shopData;
    StorageData storageData;
    ShopRig rig{world, shopData};
    // The rig's parts by their short names.
    engine::GameObject& shopObject = rig.shopObject;
    ShopManager& shop = rig.shop;
    ShopManager::Settings& shopSettings = rig.settings;
    engine::GameObject*& dilapidated = rig.dilapidated;
    engine::GameObject*& built = rig.built;
    CashStack*& cashStack = rig.cashStack;
    Siphon*& siphon = rig.siphon;
    SiphonSpot*& siphonSpot = rig.siphonSpot;
    FrontDeskSellSpot*& desk = rig.desk;
    std::vector<ShopStorage*>& shelves = rig.shelves;
};

}  // namespace farmshop::testing

#pragma once
// A started session with a player, a popup canvas holding the upgrade and hiring popups as
// their templates build them, and one shop with two (not yet hired) workers. Every upgrade line
// of the shop has two levels; the earnings line's first level costs nothing.
//
//   line            cash      premium
//   speed           40, 80    2, 4
//   capacity        50, 100   3, 6
//   earnings        0, 60     0, 5
//   staff speed     70, 140   4, 8
//   staff capacity  90, 180   5, 9
//   hire            100, 250  6, 10
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/DataFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Balance.h"
#include "game/economy/RegisterableCollection.h"
#include "game/economy/ShopData.h"
#include "game/economy/UpgradePrices.h"
#include "game/economy/WorkerData.h"
#include "game/ui/HRPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ShopPopupRequests.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradeLevelTabs.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "tests/game/ui/ScreenTestSession.h"

namespace farmshop::testing {

inline RegisterableCollection<ShopData> ReadShops() {
    const char* json = R"({"Id": "shop_farm", "LevelToUnlock": 1, "ShopName": "Farm",
        "StartingCash": 0, "BuildCost": 0, "RewardedXP": 0, "StartsBuilt": true,
        "StartsLocked": false, "MaxSpeedUpgradeAmount": 2, "MaxCapacityUpgradeAmount": 2,
        "MaxEarningUpgradeAmount": 2, "MaxHireSpeedAmount": 2, "MaxHireCapacityAmount": 2,
        "MaxHiredAmount": 2})";
    std::vector<ShopData> shops;
    shops.push_back(ShopData::Read(engine::DataFile::Parse(json, "test shop").Reader()));
    return RegisterableCollection<ShopData>(std::move(shops));
}

inline UpgradePrices ReadPrices(const RegisterableCollection<ShopData>& shops) {
    const char* json = R"({"Id": "shop_farm",
        "SpeedUpgradeCashPrices": [40, 80], "SpeedUpgradeSkipitPrices": [2, 4],
        "CapacityUpgradesCashPrices": [50, 100], "CapacityUpgradesSkipitPrices": [3, 6],
        "EarningUpgradesCashPrices": [0, 60], "EarningUpgradesSkipitPrices": [0, 5],
        "HiredSpeedUpgradeCashPrices": [70, 140], "HiredSpeedUpgradeSkipitPrices": [4, 8],
        "HiredCapacityUpgradesCashPrices": [90, 180], "HiredCapacityUpgradesSkipitPrices": [5, 9],
        "HiredAmountCashPrice": [100, 250], "HiredAmountSkipitPrice": [6, 10]})";
    return UpgradePrices::Read(engine::DataFile::Parse(json, "test prices").Reader(), shops);
}

class ShopPopupScene : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    ShopPopupScene() {
        balance->PlayerSpeedIncremental = 0.5f;
        balance->PlayerCapacityIncremental = 2;
        engine::GameObject& playerObject = world.CreateGameObject("Player");
        player = &playerObject.AddComponent<Player>();
        Player::Settings playerSettings;
        playerSettings.balance = balance;
        player->Configure(std::move(playerSettings));
        player->OnStatsChange.Subscribe(
            [this](StatIncreaseType type) { statChanges.push_back(type); });

        engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "PopupCanvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        canvas.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        upgradePopup = world.Instantiate(UpgradePopup::Template(), &canvas.GetTransform())
                           .GetComponent<UpgradePopup>();
        hrPopup =
            world.Instantiate(HRPopup::Template(), &canvas.GetTransform()).GetComponent<HRPopup>();
        popups = &world.CreateGameObject("Popups").AddComponent<PopupManager>();

        engine::GameObject& shopObject = world.CreateGameObject("Shop");
        shop = &shopObject.AddComponent<ShopManager>();
        ShopManager::Settings shopSettings;
        shopSettings.element.id = "shop_farm";
        shopSettings.shopData = shops.Get("shop_farm");
        shopSettings.upgradePrices = &prices;
        for (int i = 0; i < 2; ++i) {
            HiredEmployee& worker = world.CreateGameObject("Worker", &shopObject.GetTransform())
                                        .AddComponent<HiredEmployee>();
            HiredEmployee::Settings workerSettings;
            workerSettings.workerData = &workerData;
            worker.Configure(std::move(workerSettings));
            workers.push_back(&worker);
            shopSettings.employees.emplace_back(worker);
        }
        shop->Configure(std::move(shopSettings));

        world.CreateGameObject("Session").AddComponent<ScreenTestSession>(
            TestSession::Settings{.player = player, .balance = balance, .popupManager = popups});
        world.Tick(Frame);  // the session starts and initialises the popups
    }

    // The shop as the map restores it from its record.
    void RestoreShop(DataContainer record = DataContainer()) { shop->Deserialize(record); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(Frame);
        }
    }

    // Requests the popup for the shop, as its desk does, and lets the open animation finish.
    template <class Request>
    void OpenFor(ShopManager& target) {
        ShopPopupRequest::Request<Request>(*popups, desk, target);
        Frames(30);
    }

    // A tap on the middle of the button, through the UI raycast. False when it hit no button.
    bool Tap(const engine::Button* button) {
        if (!button) {
            return false;
        }
        const engine::RectTransform& rect =
            *button->GetGameObject().GetComponent<engine::RectTransform>();
        return events.Click(rect.ScreenRect().Center()) == &button->GetGameObject();
    }

    static bool Shown(const engine::Component* component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }

    // The popup's row of an upgrade line, and that row's tab strip.
    static UpgradeContainer& Row(const Popup& popup, StatIncreaseType type) {
        for (UpgradeContainer* row :
             popup.GetGameObject().GetComponentsInChildren<UpgradeContainer>(true)) {
            if (row->UpgradeType() == type) {
                return *row;
            }
        }
        throw std::logic_error("the popup has no row of that type");
    }
    static UpgradeLevelTabs& Tabs(const UpgradeContainer& row) {
        return *row.GetGameObject().GetComponentInChildren<UpgradeLevelTabs>(true);
    }
    // How many of the row's tabs are lit.
    static int LitTabs(const UpgradeContainer& row) {
        int lit = 0;
        for (const engine::Ref<engine::Image>& tab : Tabs(row).Tabs()) {
            lit += tab->SpriteId() == "ui/upgrades/tab_on" ? 1 : 0;
        }
        return lit;
    }

    PlayerStats& Stats() const { return player->Stats(); }

    engine::World world;
    engine::EventSystem& events = world.Module<engine::EventSystem>();
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    RegisterableCollection<ShopData> shops = ReadShops();
    UpgradePrices prices = ReadPrices(shops);
    WorkerData workerData{"worker", 3.0f, 2};
    Player* player = nullptr;
    PopupManager* popups = nullptr;
    UpgradePopup* upgradePopup = nullptr;
    HRPopup* hrPopup = nullptr;
    ShopManager* shop = nullptr;
    std::vector<HiredEmployee*> workers;
    std::vector<StatIncreaseType> statChanges;
    // Stands in for the shop's desk spot as the requester.
    PopupRequester desk = RequesterOf(world.CreateGameObject("Desk"));
};

}  // namespace farmshop::testing

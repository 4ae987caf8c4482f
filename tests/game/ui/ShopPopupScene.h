#pragma once
// A started session with a player, a popup canvas holding the upgrade and hiring popups as
// their templates build them, and a map with one shop as the shop builder makes it (see
// BuiltShop), built, with two (not yet hired) workers of base capacity 2. Every upgrade line of
// the shop has two levels; the earnings line's first level costs nothing.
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
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Balance.h"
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
#include "tests/game/world/BuiltShop.h"

namespace farmshop::testing {

class ShopPopupScene : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    ShopPopupScene() {
        balance->PlayerSpeedIncremental = 0.5f;
        balance->PlayerCapacityIncremental = 2;
        balance->CashSiphonDelay = 0.5f;  // the payment spots' fill, which must take some time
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

        rig.record = {.startsBuilt = true, .maxUpgrades = 2};
        rig.upgradePrices = nlohmann::ordered_json::parse(R"({
            "SpeedUpgradeCashPrices": [40, 80], "SpeedUpgradeSkipitPrices": [2, 4],
            "CapacityUpgradesCashPrices": [50, 100], "CapacityUpgradesSkipitPrices": [3, 6],
            "EarningUpgradesCashPrices": [0, 60], "EarningUpgradesSkipitPrices": [0, 5],
            "HiredSpeedUpgradeCashPrices": [70, 140], "HiredSpeedUpgradeSkipitPrices": [4, 8],
            "HiredCapacityUpgradesCashPrices": [90, 180],
            "HiredCapacityUpgradesSkipitPrices": [5, 9],
            "HiredAmountCashPrice": [100, 250], "HiredAmountSkipitPrice": [6, 10]})");
        rig.worker = WorkerData("worker", 3.0f, 2);
        rig.AddWorker({-2.0f, 0.0f, -6.0f});
        rig.AddWorker({2.0f, 0.0f, -6.0f});
        rig.Build();
        shop = &rig.Shop();

        world.CreateGameObject("Session").AddComponent<ScreenTestSession>(TestSession::Settings{
            .player = player, .map = rig.GetMap(), .balance = balance, .popupManager = popups});
        world.Tick(Frame);  // the session starts, restores the map and initialises the popups
    }

    // The shop's first restore pass again, from its record.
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
    HiredEmployee& Worker(std::size_t index) const { return *shop->Employees().at(index); }

    engine::World world;
    engine::EventSystem& events = world.Module<engine::EventSystem>();
    std::shared_ptr<Balance> balance = std::make_shared<Balance>();
    BuiltShop rig{world};
    Player* player = nullptr;
    PopupManager* popups = nullptr;
    UpgradePopup* upgradePopup = nullptr;
    HRPopup* hrPopup = nullptr;
    ShopManager* shop = nullptr;
    std::vector<StatIncreaseType> statChanges;
    // Stands in for the shop's desk spot as the requester.
    PopupRequester desk = RequesterOf(world.CreateGameObject("Desk"));
};

}  // namespace farmshop::testing

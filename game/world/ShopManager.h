#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/motion/Spline.h"
#include "game/economy/StatIncreaseType.h"
#include "game/session/MapElement.h"

namespace farmshop {

class BuildSiphon;
class CashStack;
class Customer;
class HRSpot;
class HiredEmployee;
class ItemData;
class ShopData;
class ShopStorage;
class Siphon;
class StorageSpot;
class UpgradePrices;
class UpgradeSpot;

using BuiltEventHandler = engine::Event<const std::string&>::Handler;

// One shop of the map: bought through its own siphon, it holds the cash stack, shelves, storages,
// cashier and workers, and the six upgrade counters that the upgrade and hiring popups raise. It
// runs the front-desk sale: customers queue at the desk, and every fill of the desk's spot sells
// the whole basket of the customer at the head of the queue and sends that customer home.
//
//   shop.Configure({.element = {.id = "shop_farm"}, .shopData = &economy.Shops.Get(id), ...});
//   shop.Deserialize(record);                     // by the map, then InitAfterDeserialize
//   float bonus = shop.MultiplayerValue();        // earnings bonus: 0.1 per earnings upgrade
//
// Traps: the counters only grow, and the popups raise them by one per purchase; after a hiring
// purchase they must call RefreshEmployees. The front-desk queue lives in memory only.
class ShopManager : public MapElement {
public:
    static constexpr std::string_view CashStackKey = "CashStack";
    static constexpr std::string_view BuildCashSiphonKey = "BuildCashSiphon";
    static constexpr std::string_view BuiltKey = "Built";
    static constexpr std::string_view SpeedUpgradeKey = "SpeedUpgrades";
    static constexpr std::string_view CapacityUpgradeKey = "CapacityUpgrades";
    static constexpr std::string_view EarningUpgradeKey = "EarningUpgrades";
    static constexpr std::string_view HireSpeedUpgradeKey = "HireSpeedUpgrades";
    static constexpr std::string_view HireCapacityUpgradeKey = "HireCapacityUpgrades";
    static constexpr std::string_view HiredUpgradeKey = "HiredUpgrades";
    // The six counters' keys, by StatIncreaseType.
    static constexpr std::array<std::string_view, StatIncreaseTypeCount> UpgradeKeys = {
        SpeedUpgradeKey,     CapacityUpgradeKey,     EarningUpgradeKey,
        HireSpeedUpgradeKey, HireCapacityUpgradeKey, HiredUpgradeKey,
    };

    struct Settings {
        MapElement::Settings element;
        engine::Prefab customerTemplate;     // not used by the shop; shelves have their own
        const ShopData* shopData = nullptr;  // a record of the economy's Shops
        const UpgradePrices* upgradePrices = nullptr;
        engine::Ref<CashStack> cashStack;
        engine::Ref<Siphon> buildCashSiphon;
        engine::Ref<engine::GameObject> dilapidatedContainer;
        engine::Ref<engine::GameObject> builtContainer;
        engine::Spline customerEnterSpline;  // world space, from the street into the shop
        engine::Spline customerExitSpline;   // world space, from the shop to the street
        engine::Ref<HiredEmployee> cashier;
        std::vector<engine::Ref<HiredEmployee>> employees;  // in hiring order
        std::vector<engine::Ref<ShopStorage>> shelves;
        std::vector<engine::Ref<StorageSpot>> storages;
        std::vector<engine::Ref<BuildSiphon>> siphons;
        engine::Ref<CashStack> startingStack;
        engine::Ref<engine::Transform> upgradeSpot;
        engine::Ref<engine::Transform> hrSpot;
        engine::Ref<engine::Transform> checkoutSpot;
        engine::Ref<HRSpot> hrSpotInteractive;
        engine::Ref<UpgradeSpot> upgradeSpotInteractive;
        // Over the door, in the built container: where the shop's name is shown.
        engine::Ref<engine::Transform> nameBoard;
    };

    void Configure(Settings settings);

    DataContainer Serialize() const override;
    void Deserialize(DataContainer data) override;

    void Build(bool fromInit);
    // Activates the first UpgradeHiredAmount employees (re-initialised with the current counters)
    // and deactivates the rest.
    void RefreshEmployees();
    // Called by a shelf when it sends a customer in.
    void AddToBuyingNPC(Customer& npc);
    // Called by a customer once it joins the back of the front-desk queue.
    void AddToFrontDeskQueue(Customer& customer);
    // Takes the customer out of the queue wherever it stands; those behind move up a place.
    void LeaveFrontDeskQueue(const Customer& customer);
    // The customer's place in the front-desk queue (0 is the head); -1 when not queuing. Costs
    // the same however long the queue, as every queued customer asks every frame.
    int FrontDeskQueueIndex(const Customer& customer) const;
    // Called by the customer when it reaches the head of the queue.
    void ArriveAtFrontOfQueue(Customer& customer);
    // Called by the front desk at every fill: sells the head customer's whole basket.
    void SellItems();
    // The earnings bonus: the balance's PlayerEarningIncremental per earnings upgrade.
    float MultiplayerValue() const;
    // Called by a build site of this shop when it is built.
    void BuildSiphonBuild(const std::string& id);

    // The counter of one upgrade line, and one more bought on it.
    int UpgradeCount(StatIncreaseType type) const;
    void IncreaseUpgrade(StatIncreaseType type);
    int UpgradeSpeed() const { return UpgradeCount(StatIncreaseType::MoveSpeed); }
    int UpgradeCapacity() const { return UpgradeCount(StatIncreaseType::CarryCapacity); }
    int UpgradeEarning() const { return UpgradeCount(StatIncreaseType::EarningMultiplyer); }
    int UpgradeHireSpeed() const { return UpgradeCount(StatIncreaseType::HiredMoveSpeed); }
    int UpgradeHireCapacity() const { return UpgradeCount(StatIncreaseType::HiredCapacity); }
    int UpgradeHiredAmount() const { return UpgradeCount(StatIncreaseType::HiredAmount); }

    bool Built() const { return _built; }
    Customer* CurrentCustomer() const { return _currentCustomer.Get(); }
    // Index 0 is the head.
    const std::vector<engine::Ref<Customer>>& BuyingNpcsAtFrontDesk() const {
        return _buyingNpcsAtFrontDesk;
    }
    const std::vector<engine::Ref<Customer>>& BuyingNpcs() const { return _buyingNpcs; }

    const engine::Prefab& CustomerTemplate() const { return _settings.customerTemplate; }
    const ShopData* GetShopData() const { return _settings.shopData; }
    const UpgradePrices* GetUpgradePrices() const { return _settings.upgradePrices; }
    CashStack* GetCashStack() const { return _settings.cashStack.Get(); }
    Siphon* BuildCashSiphon() const { return _settings.buildCashSiphon.Get(); }
    engine::GameObject* DilapidatedContainer() const {
        return _settings.dilapidatedContainer.Get();
    }
    engine::GameObject* BuiltContainer() const { return _settings.builtContainer.Get(); }
    engine::Transform* NameBoard() const { return _settings.nameBoard.Get(); }
    const engine::Spline& CustomerEnterSpline() const { return _settings.customerEnterSpline; }
    const engine::Spline& CustomerExitSpline() const { return _settings.customerExitSpline; }
    HiredEmployee* Cashier() const { return _settings.cashier.Get(); }
    const std::vector<engine::Ref<HiredEmployee>>& Employees() const { return _settings.employees; }
    const std::vector<engine::Ref<ShopStorage>>& Shelves() const { return _settings.shelves; }
    const std::vector<engine::Ref<StorageSpot>>& Storages() const { return _settings.storages; }
    const std::vector<engine::Ref<BuildSiphon>>& Siphons() const { return _settings.siphons; }
    CashStack* StartingStack() const { return _settings.startingStack.Get(); }
    engine::Transform* UpgradeSpotTransform() const { return _settings.upgradeSpot.Get(); }
    engine::Transform* HRSpotTransform() const { return _settings.hrSpot.Get(); }
    engine::Transform* CheckoutSpotTransform() const { return _settings.checkoutSpot.Get(); }
    HRSpot* HrSpotInteractive() const { return _settings.hrSpotInteractive.Get(); }
    UpgradeSpot* UpgradeSpotInteractive() const { return _settings.upgradeSpotInteractive.Get(); }

    engine::Event<Customer&, const ItemData&> ItemSoldEvent;
    // Both carry an id: the shop data's for the shop, a build site's for one of its sites.
    engine::Event<const std::string&> OnShopBuiltEvent;
    engine::Event<const std::string&> OnBuiltEvent;
    // A level bought in the upgrade or hiring popup, on the line of that type.
    engine::Event<StatIncreaseType> UpgradeBoughtEvent;

protected:
    void Unlocked(bool firstUnlock) override;
    void OnDestroy() override;

private:
    void OnPaymentCompleted(Siphon& siphon);
    void ShowBuilt(bool fromInit);
    // Sends the paid head customer home and drops it from both lists.
    void ReleaseCurrentCustomer(Customer& customer);

    Settings _settings;  // its element record lives in MapElement
    engine::Ref<Customer> _currentCustomer;
    std::vector<engine::Ref<Customer>> _buyingNpcs;

    // Saved.
    std::array<int, StatIncreaseTypeCount> _upgrades{};  // by StatIncreaseType, under UpgradeKeys
    bool _built = false;

    std::vector<engine::Ref<Customer>> _buyingNpcsAtFrontDesk;
    bool _siphonSubscribed = false;
};

}  // namespace farmshop

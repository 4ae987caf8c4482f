#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/motion/Spline.h"
#include "game/session/MapElement.h"
#include "game/world/BakedSpline.h"

namespace farmshop {

class CashStack;
class Customer;
class FrontDeskSellSpot;
class ItemData;
class ItemStack;
class ShopDepotSpot;
class ShopManager;
class StorageData;

// A shelf: a map element that displays produce of one type on its item stack and, while it holds
// anything, keeps exactly one customer walking in to buy from it. Players and workers fill it
// through its closest depot; customers empty it.
//
//   shelf.Configure({.element = {.id = "shelf_apple"}, .shop = shop, ...});  // bakes the paths
//   shelf.Deserialize(record);   // by the map: stack, anchors, capacity, closest depot
//   shelf.Respawn(customer);     // by the customer leaving the map: the next one comes later
//
// Traps: the shop must be configured before the shelf, whose Configure bakes the shop's enter and
// exit paths. The closest depot is looked up among the map's depots on restore, so depots must
// exist by then.
class ShopStorage : public MapElement {
public:
    static constexpr std::string_view CustomersUnlockedKey = "CustomersUnlocked";
    static constexpr std::string_view ItemStackKey = "ItemStack";
    static constexpr int SplineSegments = 20;
    // Seconds between a stack change and the customer call it schedules.
    static constexpr float CustomerUpdateDelay = 1.0f;

    struct Settings {
        MapElement::Settings element;
        const ItemData* itemData = nullptr;
        const StorageData* storageData = nullptr;  // a record of the economy's Storages
        engine::Ref<ItemStack> itemStack;
        engine::Ref<engine::Transform> itemAnchorParent;  // its children, in order, are the anchors
        engine::Ref<engine::GameObject> maxIndicator;
        engine::Prefab customerTemplate;  // must hold a Customer on its root
        engine::Ref<FrontDeskSellSpot> frontDeskSellSpot;
        engine::Ref<CashStack> cashStack;  // not used by the shelf
        engine::Ref<ShopManager> shop;
        // World space. Customers arrive and leave by the shop's paths.
        engine::Spline customerCheckoutSpline;   // the desk queue; distance 0 is its head
        engine::Spline customerToStorageSpline;  // from the end of the street path to the shelf
        engine::Ref<engine::Transform> workersDeliveryPoint;
    };

    void Configure(Settings settings);

    DataContainer Serialize() const override;
    void Deserialize(DataContainer data) override;

    // Called by a customer when it leaves the map.
    void Respawn(Customer& pastCustomer);

    const ItemData* GetItemData() const { return _settings.itemData; }
    ItemStack* GetItemStack() const { return _settings.itemStack.Get(); }
    const StorageData* GetStorageData() const { return _settings.storageData; }
    ShopManager* Shop() const { return _settings.shop.Get(); }
    FrontDeskSellSpot* GetFrontDeskSellSpot() const { return _settings.frontDeskSellSpot.Get(); }
    CashStack* GetCashStack() const { return _settings.cashStack.Get(); }
    engine::Transform* WorkerDeliveryPoint() const { return _settings.workersDeliveryPoint.Get(); }
    ShopDepotSpot* ClosestDepotSpot() const { return _closestDepotSpot.Get(); }
    // The result of the last spawn attempt; null when none was sent.
    Customer* CurrentCustomer() const { return _currentCustomer.Get(); }
    // This shelf's customer on its way (at most one).
    const std::vector<engine::Ref<Customer>>& BuyingNpcs() const { return _buyingNpcs; }

    const BakedSpline& CustomerEnterSpline() const { return _customerEnterBaked; }
    const BakedSpline& CustomerExitSpline() const { return _customerExitBaked; }
    const BakedSpline& CustomerCheckoutSpline() const { return _customerCheckoutBaked; }
    const BakedSpline& CustomertoStorageSpline() const { return _customerToStorageBaked; }

    bool AvailableToCustomers() const { return IsUnlocked(); }
    bool CustomersUnlocked() const { return _customersUnlocked; }
    bool Built() const { return _built; }

    engine::Event<> FrontDeskBuiltEvent;
    engine::Event<Customer&, const ItemData&> ItemSoldEvent;

protected:
    void OnDestroy() override;

private:
    void ApplyAnchorsAndCapacity();
    void FindClosestDepotSpot();
    void OnStackChanged(ItemStack& stack);
    engine::Routine CustomerUpdateAfter(float seconds);
    // Sends a customer in when the shelf has items and nobody on the way; null otherwise.
    Customer* SpawnCustomer();

    Settings _settings;  // its element record lives in MapElement
    engine::Ref<ShopDepotSpot> _closestDepotSpot;
    engine::Ref<Customer> _currentCustomer;
    BakedSpline _customerEnterBaked{engine::Spline{}, SplineSegments};
    BakedSpline _customerExitBaked{engine::Spline{}, SplineSegments};
    BakedSpline _customerCheckoutBaked{engine::Spline{}, SplineSegments};
    BakedSpline _customerToStorageBaked{engine::Spline{}, SplineSegments};
    bool _built = false;
    std::vector<engine::Ref<Customer>> _buyingNpcs;
    engine::Ref<ItemStack> _subscribedStack;

    // Saved.
    bool _customersUnlocked = false;
};

}  // namespace farmshop

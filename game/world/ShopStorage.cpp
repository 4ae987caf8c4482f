/*
 * Restores a shelf's goods and keeps customers coming while it has any. Configure bakes the
 * walking paths, then Deserialize sets up the item stack, fills it from the record and subscribes
 * to its changes. Each change that leaves items on the shelf schedules a delayed SpawnCustomer,
 * and a customer that leaves calls Respawn, which schedules the next. Both ways meet in
 * _buyingNpcs: while it holds an entry, nobody else is sent.
 */
#include "game/world/ShopStorage.h"

#include <limits>
#include <utility>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/economy/StorageData.h"
#include "game/save/RecordRepairs.h"
#include "game/session/Session.h"
#include "game/world/Customer.h"
#include "game/world/ItemStack.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

const std::vector<engine::Ref<ShopDepotSpot>>& MapDepotSpots(const engine::Component& from) {
    // The static empty list gives the returned reference something to point at when there is no
    // session.
    static const std::vector<engine::Ref<ShopDepotSpot>> none;
    const Session* session = Session::Of(from);
    return session ? session->ShopDepotSpots() : none;
}

}  // namespace

void ShopStorage::Configure(Settings settings) {
    // The element settings are moved out before the rest is stored, so MapElement holds them and
    // _settings keeps an empty record.
    MapElement::Configure(std::exchange(settings.element, {}));
    _settings = std::move(settings);
    // Without a shop the enter and exit paths stay as they were, at first baked from empty
    // splines.
    if (const ShopManager* shop = _settings.shop.Get()) {
        _customerEnterBaked = BakedSpline(shop->CustomerEnterSpline(), SplineSegments);
        _customerExitBaked = BakedSpline(shop->CustomerExitSpline(), SplineSegments);
    }
    _customerCheckoutBaked = BakedSpline(_settings.customerCheckoutSpline, SplineSegments);
    _customerToStorageBaked = BakedSpline(_settings.customerToStorageSpline, SplineSegments);
}

DataContainer ShopStorage::Serialize() const {
    DataContainer data = MapElement::Serialize();
    if (const ItemStack* stack = _settings.itemStack.Get()) {
        data.Set(ItemStackKey, stack->Serialize());
    }
    data.Set(CustomersUnlockedKey, _customersUnlocked);
    return data;
}

void ShopStorage::Deserialize(DataContainer data) {
    MapElement::Deserialize(data);
    // Comes after the base restore, so a shelf that does not start locked is unlocked whatever its
    // record held.
    if (_settings.storageData != nullptr && !_settings.storageData->StartsLocked()) {
        Unlock();
    }
    _customersUnlocked = data.Get(CustomersUnlockedKey, false);
    ItemStack* stack = _settings.itemStack.Get();
    // Returning here also leaves out the capacity, the closest depot and the subscription, so such
    // a shelf gets no customers from stack changes.
    if (stack == nullptr || _settings.itemData == nullptr) {
        engine::Log::Error("Shelf '{}' has no item stack or item type; its goods are not restored",
                           Id());
        return;
    }
    // The capacity first: the restore keeps no more items than the shelf holds.
    ApplyAnchorsAndCapacity();
    RecordRepairs repairs(fmt::format("shelf '{}'", Id()));
    stack->Deserialize(data.GetRecord(ItemStackKey), *_settings.itemData, repairs);
    repairs.Report();
    FindClosestDepotSpot();
    // A repeated restore would otherwise subscribe twice, or stay subscribed to a stack that has
    // since been replaced.
    if (ItemStack* previous = _subscribedStack.Get()) {
        previous->StackChangedEvent.Unsubscribe(this, &ShopStorage::OnStackChanged);
    }
    stack->StackChangedEvent.Subscribe(this, &ShopStorage::OnStackChanged);
    _subscribedStack = stack;
    // The goods were restored before the subscription, so the handler is called by hand to set the
    // indicator and schedule the first customer.
    OnStackChanged(*stack);
}

// Dereferences the stack and the item type unchecked; Deserialize tests both before calling.
void ShopStorage::ApplyAnchorsAndCapacity() {
    ItemStack& stack = *_settings.itemStack;
    std::vector<engine::Ref<engine::Transform>> anchors;
    if (const engine::Transform* parent = _settings.itemAnchorParent.Get()) {
        anchors.assign(parent->Children().begin(), parent->Children().end());
    }
    stack.SetItemData(*_settings.itemData);
    stack.SetItemAnchors(std::move(anchors));
    // Without storage data the stack keeps the maximum it already has.
    if (_settings.storageData != nullptr) {
        stack.SetMaxItemCount(_settings.storageData->StorageCapacity());
    }
}

void ShopStorage::FindClosestDepotSpot() {
    const glm::vec3 from = GetTransform().Position();
    float best = std::numeric_limits<float>::infinity();
    // Cleared first, so a map without live depots leaves no stale one behind. Distances are
    // straight lines, and of two equally near depots the earlier in the list wins.
    _closestDepotSpot.Reset();
    for (const auto& depotRef : MapDepotSpots(*this)) {
        ShopDepotSpot* depot = depotRef.Get();
        if (!depot) {
            continue;
        }
        const float distance = glm::distance(from, depot->GetTransform().Position());
        if (distance < best) {
            best = distance;
            _closestDepotSpot = depot;
        }
    }
}

void ShopStorage::OnStackChanged(ItemStack& stack) {
    if (engine::GameObject* indicator = _settings.maxIndicator.Get()) {
        indicator->SetActive(stack.ItemCount() == stack.MaxItemCount());
    }
    if (stack.ItemCount() > 0) {
        // Removals schedule too, as long as items remain. Several changes within the delay start
        // several routines; once one has sent a customer, the others find _buyingNpcs filled and
        // send nobody.
        StartRoutine(CustomerUpdateAfter(CustomerUpdateDelay));
    }
}

engine::Routine ShopStorage::CustomerUpdateAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The shelf is examined after the wait, so goods sold out in the meantime bring no customer.
    _currentCustomer = SpawnCustomer();
}

Customer* ShopStorage::SpawnCustomer() {
    const ItemStack* stack = _settings.itemStack.Get();
    // Entries leave _buyingNpcs only through Respawn, so a customer has to report there before the
    // shelf sends another.
    if (stack == nullptr || stack->ItemCount() == 0 || !_buyingNpcs.empty()) {
        return nullptr;
    }
    if (!_settings.customerTemplate) {
        engine::Log::Error("Shelf '{}' has no customer template; nobody comes to buy", Id());
        return nullptr;
    }
    const glm::vec3 start = _customerEnterBaked.Spline().EvaluatePosition(1.0f);
    engine::GameObject& object = GetWorld().Instantiate(
        _settings.customerTemplate, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &GetTransform());
    Customer* customer = object.GetComponent<Customer>();
    // The instance already stands in the world, so it is destroyed again before giving up.
    if (customer == nullptr) {
        engine::Log::Error("The customer template '{}' of shelf '{}' has no Customer on its root",
                           _settings.customerTemplate.Name(), Id());
        GetWorld().Destroy(object);
        return nullptr;
    }
    customer->Init(*this);
    _buyingNpcs.emplace_back(customer);
    if (ShopManager* shop = _settings.shop.Get()) {
        shop->AddToBuyingNPC(*customer);
    }
    return customer;
}

void ShopStorage::Respawn(Customer& pastCustomer) {
    // The entry must be gone before the routine runs, or SpawnCustomer would still count the past
    // customer and send nobody.
    std::erase_if(_buyingNpcs, [&pastCustomer](const engine::Ref<Customer>& customer) {
        return customer.Get() == &pastCustomer;
    });
    _currentCustomer.Reset();
    const float delay =
        _settings.storageData != nullptr ? _settings.storageData->DelayBetweenClients() : 0.0f;
    StartRoutine(CustomerUpdateAfter(delay));
}

void ShopStorage::OnDestroy() {
    // The stack may outlive the shelf, and its event would then call a destroyed object.
    if (ItemStack* stack = _subscribedStack.Get()) {
        stack->StackChangedEvent.Unsubscribe(this, &ShopStorage::OnStackChanged);
    }
}

}  // namespace farmshop

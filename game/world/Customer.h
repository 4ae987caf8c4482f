#pragma once
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/world/Character.h"
#include "game/world/CharacterAnimator.h"

namespace farmshop {

class BakedSpline;
class CashStack;
class ItemData;
class ShopManager;
class ShopStorage;

// A shopper sent in by a shelf: it glides along the shop's paths (never physics or navigation)
// from the street to the shelf, takes a random basket off the shelf, queues at the front desk,
// pays each item when the desk sells to it and walks back out, after which the shelf calls the
// next one. Customers are never saved.
//
//   Customer& customer = *world.Instantiate(template, start, {}, &shelf.GetTransform())
//                             .GetComponent<Customer>();
//   customer.Init(shelf);          // the whole visit runs from here
//
// Traps: the customer must be created at the far end of the shelf's enter path, and the shelf
// (with its baked paths) must outlive it. It walks slowly in view and fast off screen.
class Customer : public Character {
public:
    static const int SpeedHash;
    static const int CarryHash;
    // World units per second within the camera's view widened by ViewMargin, and outside it.
    static constexpr float WalkSpeed = 2.8f;
    static constexpr float OffScreenWalkSpeed = 7.0f;
    static constexpr float ViewMargin = 0.2f;
    static constexpr float TakeItemsSeconds = 0.3f;
    static constexpr float FaceDeskSeconds = 0.3f;

    struct Settings {
        Character::Settings character;
        engine::Ref<engine::Transform> cashOrigin;  // where paid bills start their jump
        // Alternative models; the first is used, the others are destroyed by Init.
        std::vector<engine::Ref<CharacterAnimator>> characterAnimators;
    };

    void Configure(Settings settings);

    // Starts the visit for the shelf that created the customer.
    void Init(ShopStorage& shop);
    // Pays one item of the basket onto the cash stack.
    void Pay(CashStack& cashStack);
    // Ends the visit: the customer walks out and leaves the map.
    void SendHome();
    // Runs when the customer becomes the head of the front-desk queue.
    void StandOnCheckOut() {}

    // Null before the customer took its basket.
    const ItemData* ItemToBuy() const { return _itemToBuy; }
    int BuyCount() const { return _buyCount; }
    ShopStorage* Shop() const { return _shop.Get(); }
    // The speed of this frame: slow in the widened view (or without a camera), fast outside it.
    float MoveSpeed() const;

    // What one item costs with the shop's earnings bonus: price x (1 + bonus) in single
    // precision, rounded to the nearest integer, halves to the even neighbour.
    static int SalePrice(int itemPrice, float bonus);
    // A uniformly random basket of 1 to `stock` items, capped at the shelf's per-client maximum;
    // 0 for an empty shelf.
    static int BasketSize(int stock, int maxProductsPerClient);

    bool CanInteract() const override { return false; }
    int CarryCapacity() const override { return std::numeric_limits<int>::max(); }
    bool IsCustomer() const override { return true; }

    engine::Event<Customer&> ReadyToGoHomeEvent;
    engine::Event<Customer&> PaidEvent;

protected:
    // After the routines, so the speed reads this frame's step along the path.
    void LateUpdate() override;
    // A customer destroyed while queuing frees its place for those behind.
    void OnDestroy() override;

private:
    friend class ShopManager;  // keeps _frontDeskPlace

    // The shelf's shop, or null when the shelf or its shop is gone.
    ShopManager* GetShopManager() const;
    void UseFirstModel();
    void FaceFrontDesk();
    void TakeItems();
    // Leaves the map with the items it carries.
    void Leave();

    engine::Routine Visit();
    engine::Routine WalkIn();
    engine::Routine WalkToShelf();
    engine::Routine Queue();
    engine::Routine WalkHome();

    Settings _settings;  // its character record lives in Character
    engine::Ref<ShopStorage> _shop;
    engine::Ref<CharacterAnimator> _animator;
    engine::RoutineHandle _upsetNPCDelayRoutine;
    engine::RoutineHandle _visitRoutine;
    glm::vec3 _prevPosition{0.0f};
    const ItemData* _itemToBuy = nullptr;
    int _buyCount = 0;
    int _frontDeskPlace = -1;  // in its shop's front-desk queue, which checks it
};

}  // namespace farmshop

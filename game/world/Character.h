#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/world/CharacterAnimator.h"

namespace engine {
class Collider;
}

namespace farmshop {

class InteractiveSpot;
class Item;
class ItemData;

using CarriedEventHandler = engine::Event<const ItemData&>::Handler;

// Base of everything that walks the map and carries produce: the player, customers and hired
// workers. Owns the carried pile (bottom first, stacked upwards on the carry point), decides
// whether it may interact with a spot and how fast, and routes its trigger contacts to the
// InteractiveSpot on the touched collider or its nearest ancestor.
class Character : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::Transform> carriedItemParent;
        float carriedItemOffset = 0.0f;  // height between two carried items
        engine::Ref<CharacterAnimator> baseAnimator;
    };

    static const int SellHash;
    static const int FeedingHash;
    static const int FishingHash;

    void Configure(Settings settings);

    bool IsMoving() const { return _isMoving; }
    const std::vector<engine::Ref<Item>>& CarriedItems() const { return _carriedItems; }
    // The type of the top item; null while the pile is empty.
    const ItemData* TopCarriedItemData() const;
    bool IsCarryingItem() const { return !_carriedItems.empty(); }
    engine::Transform* CarridItemParent() const { return _settings.carriedItemParent.Get(); }
    float InteractionSpeed() const { return _interactionSpeed; }

    virtual bool IsPlayer() const { return false; }
    virtual bool IsCustomer() const { return false; }

    virtual bool CanInteract() const = 0;
    virtual int CarryCapacity() const = 0;
    virtual bool TryStartCarrying(Item& item);
    virtual bool CanCarryItem(const ItemData& itemData) const;
    virtual bool CanInteractWith(const InteractiveSpot& spot) const;
    virtual float GetInteractionSpeed(const InteractiveSpot& spot) const;

    // The topmost carried item of the type, detached from the character; null if none is carried.
    Item* TakeAwayItem(const ItemData& itemData);

    void StartSellingAnimation();
    void StopSellingAnimation();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Event<Character&> StartCarryingEvent;
    engine::Event<const ItemData&> StartCarryEvent;
    engine::Event<const ItemData&> StopCarryEvent;

protected:
    void SetIsMoving(bool moving) { _isMoving = moving; }
    void SetInteractionSpeed(float speed) { _interactionSpeed = speed; }
    // The spot on the collider's object or its nearest ancestor; also found on an object that
    // is being deactivated, whose exit is delivered while it goes.
    static InteractiveSpot* FindSpot(const engine::Collider& collider);

private:
    void SetSelling(bool selling);
    // Where the item at pile index `index` hangs, local to the carry point.
    glm::vec3 PilePosition(std::size_t index) const;

    Settings _settings;
    bool _isMoving = false;
    std::vector<engine::Ref<Item>> _carriedItems;
    float _interactionSpeed = 1.0f;
};

}  // namespace farmshop

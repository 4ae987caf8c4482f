#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/save/DataContainer.h"
#include "game/world/StackGrid.h"

namespace farmshop {

class Character;
class Item;
class ItemData;
class RecordRepairs;

// An ordered pile of items of one type, with a capacity: a shelf's display. Items sit on the
// designer's anchors while there are enough, on the grid beyond them; the last item is the top.
// The stack owns its items (they hang under the item parent); an item taken out belongs to the
// taker, who moves it on.
//
//   if (stack.CanAddItem(apple)) stack.AddItem(*character.TakeAwayItem(apple), &character);
//   Item* top = stack.TakeAwayTopItem();          // null when empty
//   stack.TryCollect(customer);                   // the top item jumps onto the customer
//
// Traps: the adds do not check capacity (callers ask CanAddItem first). SetItemAnchors sets the
// capacity to the anchor count; a shelf sets its own capacity after it.
class ItemStack : public engine::Component {
public:
    static constexpr std::string_view ItemsKey = "Items";
    static constexpr std::string_view ItemValueMultipliersKey = "ItemValueMultipliers";
    // Given to a restored item whose saved multiplier is missing or not a number.
    static constexpr float DefaultValueMultiplier = 1.0f;

    struct Settings {
        std::vector<engine::Ref<engine::Transform>> itemAnchors;
        StackGrid grid;
        engine::Ref<engine::Transform> itemParent;  // unset: the stack's own transform
        bool useBoxMesh = false;
        bool retrieveNormalMesh = false;
    };

    void Configure(Settings settings);

    // Null: the stack takes any type.
    const ItemData* GetItemData() const { return _itemData; }
    void SetItemData(const ItemData& itemData) { _itemData = &itemData; }
    int MaxItemCount() const { return _maxItemCount; }
    void SetMaxItemCount(int count) { _maxItemCount = count; }
    int ItemCount() const { return _itemCount; }
    bool UsesAnchors() const { return !_settings.itemAnchors.empty(); }
    // Bottom first.
    const std::vector<engine::Ref<Item>>& Items() const { return _itemList; }

    // Switches to anchor layout: the capacity becomes the anchor count and the items already in
    // the stack move to their slots at once.
    void SetItemAnchors(std::vector<engine::Ref<engine::Transform>> anchors);
    bool CanAddItem(const ItemData* itemData) const;
    // A slot, local to the item parent: the anchor's place, or the grid's beyond the anchors.
    glm::vec3 GetPosition(int index) const;

    // Creates an item of the type in the stack; it jumps from `origin` when one is given.
    void AddItem(const ItemData& itemData, Character* character, float valueMultiplier,
                 engine::Transform* origin);
    // Moves an existing item into the stack; it jumps onto its slot.
    void AddItem(Item& item, Character* character);
    Item* TakeAwayTopItem();
    // Offers the top item to the character; false when empty or refused.
    bool TryCollect(Character& character);

    // "Items": the type id of every item, bottom first; "ItemValueMultipliers" beside them.
    DataContainer Serialize() const;
    // Adds one item of `itemData` per saved id of that type, up to the capacity. Ids of other
    // types and items beyond the capacity are dropped, and a missing or non-finite multiplier
    // becomes DefaultValueMultiplier, each noted in the owner's repairs.
    void Deserialize(DataContainer data, const ItemData& itemData, RecordRepairs& repairs);

    engine::Event<ItemStack&> StackChangedEvent;
    engine::Event<ItemStack&, Character&> ItemDepositedByCharacterEvent;
    engine::Event<ItemStack&> EnabledChangedEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform& ItemParent() const;
    void ApplyAnchors();
    // Appends a placed item and raises the events of an add.
    void PushItem(Item& item, Character* character);
    Item* PopItem();

    Settings _settings;
    std::vector<engine::Ref<Item>> _itemList;
    const ItemData* _itemData = nullptr;
    int _maxItemCount = 0;
    int _itemCount = 0;
};

}  // namespace farmshop

/*
 * Keeps a pile of items as a list whose back is the top, and maps each index to a slot position.
 * Additions go through PushItem and removals through PopItem, which keep _itemList and _itemCount
 * in step and raise StackChangedEvent. The count doubles as the index of the next free slot, so an
 * add must ask for its position before pushing. Saving writes ids and multipliers as parallel
 * lists, and loading feeds them back through the ordinary add.
 */
#include "game/world/ItemStack.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/save/RecordRepairs.h"
#include "game/world/Character.h"
#include "game/world/Item.h"
#include "game/world/TweenHelper.h"

namespace farmshop {

void ItemStack::Configure(Settings settings) {
    _settings = std::move(settings);
    _settings.grid = _settings.grid.Checked(GetGameObject().Name());
    // Without anchors the capacity is left as it was, initially 0, and CanAddItem refuses
    // everything until SetMaxItemCount is called.
    if (!_settings.itemAnchors.empty()) {
        ApplyAnchors();
    }
}

void ItemStack::SetItemAnchors(std::vector<engine::Ref<engine::Transform>> anchors) {
    _settings.itemAnchors = std::move(anchors);
    ApplyAnchors();
}

// Items above the new capacity are kept. With 4 anchors and 6 items the capacity becomes 4, and
// the items at index 4 and 5 take grid positions.
void ItemStack::ApplyAnchors() {
    _maxItemCount = static_cast<int>(_settings.itemAnchors.size());
    for (std::size_t index = 0; index < _itemList.size(); ++index) {
        if (Item* item = _itemList[index].Get()) {
            item->GetTransform().SetLocalPosition(GetPosition(static_cast<int>(index)));
        }
    }
}

bool ItemStack::CanAddItem(const ItemData* itemData) const {
    if (itemData == nullptr || _itemCount >= _maxItemCount) {
        return false;
    }
    // Types are compared by address, not by id. Adding an item does not set the stack's type; only
    // SetItemData does.
    return _itemData == nullptr || _itemData == itemData;
}

glm::vec3 ItemStack::GetPosition(int index) const {
    if (index >= 0 && index < static_cast<int>(_settings.itemAnchors.size())) {
        if (const engine::Transform* anchor = _settings.itemAnchors[index].Get()) {
            // An anchor need not hang under the item parent, so its world position is converted
            // into that parent's space. An anchor that is gone falls through to the grid.
            return ItemParent().InverseTransformPoint(anchor->Position());
        }
    }
    // The grid gets the full index, not one counted from the end of the anchors: with 4 anchors,
    // the fifth item asks for grid position 4.
    return _settings.grid.Position(index);
}

void ItemStack::AddItem(const ItemData& itemData, Character* character, float valueMultiplier,
                        engine::Transform* origin) {
    Item& item = Item::Create(GetWorld(), itemData, valueMultiplier, &ItemParent());
    const glm::vec3 slot = GetPosition(_itemCount);
    engine::Transform& transform = item.GetTransform();
    if (origin == nullptr) {
        transform.SetLocalPosition(slot);
    } else {
        // Placed at the origin in world space first, so the jump to the local slot starts from
        // there.
        transform.SetPosition(origin->Position());
        TweenHelper::DOLocalJump(transform, slot, true);
    }
    PushItem(item, character);
}

void ItemStack::AddItem(Item& item, Character* character) {
    // The item arrives from elsewhere, so the jump is given the new parent as well as the slot.
    TweenHelper::DOLocalJump(item.GetTransform(), ItemParent(), GetPosition(_itemCount), true);
    PushItem(item, character);
}

Item* ItemStack::TakeAwayTopItem() {
    // PopItem reads the back of the list and must not be called on an empty one.
    return _itemList.empty() ? nullptr : PopItem();
}

bool ItemStack::TryCollect(Character& character) {
    if (_itemList.empty()) {
        return false;
    }
    Item* top = _itemList.back().Get();
    // The item is offered while still in the stack, so a refusal leaves the pile untouched and
    // raises no event.
    if (top == nullptr || !character.TryStartCarrying(*top)) {
        return false;
    }
    PopItem();
    return true;
}

DataContainer ItemStack::Serialize() const {
    std::vector<std::string> ids;
    std::vector<float> multipliers;
    for (const engine::Ref<Item>& ref : _itemList) {
        const Item* item = ref.Get();
        // Skipped in both lists at once, so that each id keeps the same index as its multiplier.
        // The saved list can be shorter than ItemCount.
        if (item == nullptr || item->GetItemData() == nullptr) {
            continue;
        }
        ids.push_back(item->GetItemData()->Id());
        multipliers.push_back(item->ValueMultiplier());
    }
    DataContainer data;
    data.SetList(ItemsKey, ids);
    data.SetList(ItemValueMultipliersKey, multipliers);
    return data;
}

// Adds on top of what the stack already holds, so the capacity must be set beforehand. For type a
// with capacity 4, an empty stack, ids a, a, b, a, a, a and three finite multipliers, four items
// are added, one is dropped as another type, one as beyond capacity, and two get the default
// multiplier.
void ItemStack::Deserialize(DataContainer data, const ItemData& itemData, RecordRepairs& repairs) {
    const std::vector<std::string> ids = data.GetList<std::string>(ItemsKey);
    const std::vector<float> multipliers = data.GetList<float>(ItemValueMultipliersKey);
    int otherTypes = 0;
    int beyondCapacity = 0;
    int unusableMultipliers = 0;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // Checked before capacity, so an id of another type is counted as that even when the stack
        // is full.
        if (ids[index] != itemData.Id()) {
            ++otherTypes;
            continue;
        }
        if (_itemCount >= _maxItemCount) {
            ++beyondCapacity;
            continue;
        }
        float multiplier = DefaultValueMultiplier;
        // Looked up by the saved index rather than the number of items added, so dropped entries
        // do not shift the multipliers of later ones.
        if (index < multipliers.size() && std::isfinite(multipliers[index])) {
            multiplier = multipliers[index];
        } else {
            ++unusableMultipliers;
        }
        // With no character and no origin the item appears directly in its slot and no deposit
        // event is raised; StackChangedEvent still is, once per item.
        AddItem(itemData, nullptr, multiplier, nullptr);
    }
    if (otherTypes > 0) {
        repairs.Note(fmt::format("items not of type '{}' dropped: {}", itemData.Id(), otherTypes));
    }
    if (beyondCapacity > 0) {
        repairs.Note(fmt::format("items beyond the capacity of {} dropped: {}", _maxItemCount,
                                 beyondCapacity));
    }
    if (unusableMultipliers > 0) {
        repairs.Note(fmt::format("items without a finite value multiplier given {}: {}",
                                 DefaultValueMultiplier, unusableMultipliers));
    }
}

// Raises the same event as OnDisable, so a listener has to find out for itself which of the two
// happened.
void ItemStack::OnEnable() {
    EnabledChangedEvent.Raise(*this);
}

void ItemStack::OnDisable() {
    EnabledChangedEvent.Raise(*this);
}

engine::Transform& ItemStack::ItemParent() const {
    engine::Transform* parent = _settings.itemParent.Get();
    return parent != nullptr ? *parent : GetTransform();
}

void ItemStack::PushItem(Item& item, Character* character) {
    _itemList.emplace_back(item);
    ++_itemCount;
    if (_settings.useBoxMesh) {
        item.UseNormalVisual();
    }
    // Raised once list and count both include the item, so listeners read the finished state. The
    // deposit event follows, and only when a character brought the item.
    StackChangedEvent.Raise(*this);
    if (character != nullptr) {
        ItemDepositedByCharacterEvent.Raise(*this, *character);
    }
}

Item* ItemStack::PopItem() {
    // The pointer is taken before the pop removes its ref. The item itself is neither destroyed
    // nor moved to another parent here.
    Item* item = _itemList.back().Get();
    _itemList.pop_back();
    --_itemCount;
    StackChangedEvent.Raise(*this);
    if (_settings.retrieveNormalMesh && item != nullptr) {
        item->UseNormalVisual();
    }
    return item;
}

}  // namespace farmshop

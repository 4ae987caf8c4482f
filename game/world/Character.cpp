/*
 * Manages the pile of items a character carries and passes its trigger contacts on to interactive
 * spots. The carried list runs from bottom to top, and an item's index gives its height through
 * PilePosition, so taking one out means lowering those above it. Pick-ups and removals update the
 * list first and then raise their events, so listeners see the new pile. Trigger callbacks look up
 * the spot that owns the collider and leave the interaction to it.
 */
#include "game/world/Character.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/session/Session.h"
#include "game/world/InteractiveSpot.h"
#include "game/world/Item.h"
#include "game/world/TweenHelper.h"

namespace farmshop {

const int Character::SellHash = CharacterAnimator::StringToHash("Sell");
const int Character::FeedingHash = CharacterAnimator::StringToHash("Feeding");
const int Character::FishingHash = CharacterAnimator::StringToHash("Fish");

void Character::Configure(Settings settings) {
    _settings = std::move(settings);
}

const ItemData* Character::TopCarriedItemData() const {
    // Null covers both an empty pile and a top item that no longer exists.
    const Item* top = _carriedItems.empty() ? nullptr : _carriedItems.back().Get();
    return top ? top->GetItemData() : nullptr;
}

glm::vec3 Character::PilePosition(std::size_t index) const {
    // The first item sits at height 0; with an offset of 0.3, index 2 sits at 0.6.
    return {0.0f, _settings.carriedItemOffset * static_cast<float>(index), 0.0f};
}

bool Character::TryStartCarrying(Item& item) {
    const ItemData* itemData = item.GetItemData();
    // An item without data is refused, as both the capacity check and the carry event need it.
    if (itemData == nullptr || !CanCarryItem(*itemData)) {
        return false;
    }
    Session::StartSound(*this, "pickup");
    _carriedItems.emplace_back(item);
    if (engine::Transform* parent = _settings.carriedItemParent.Get()) {
        // The item is already in the list, so size - 1 is its own slot. Without a parent transform
        // it still counts as carried but is not moved.
        TweenHelper::DOLocalJump(item.GetTransform(), *parent,
                                 PilePosition(_carriedItems.size() - 1), true);
    }
    StartCarryEvent.Raise(*itemData);
    StartCarryingEvent.Raise(*this);
    return true;
}

Item* Character::TakeAwayItem(const ItemData& itemData) {
    // Searching from the back finds the topmost match, so the fewest items have to drop. Items
    // match by the address of their data, not by its contents.
    auto found = std::find_if(_carriedItems.rbegin(), _carriedItems.rend(),
                              [&itemData](const engine::Ref<Item>& carried) {
                                  const Item* item = carried.Get();
                                  return item && item->GetItemData() == &itemData;
                              });
    if (found == _carriedItems.rend()) {
        return nullptr;
    }
    Item* item = found->Get();
    // Turns the reverse iterator into a forward index: with 4 items and a match at index 2, the
    // distance to rend is 3, and 3 - 1 = 2. The item pointer is fetched beforehand because erasing
    // invalidates the iterator.
    const auto index = static_cast<std::size_t>(std::distance(found, _carriedItems.rend()) - 1);
    _carriedItems.erase(_carriedItems.begin() + static_cast<std::ptrdiff_t>(index));
    // The item leaves the pile without a parent; placing it is up to the caller.
    item->GetTransform().SetParent(nullptr);
    Session::StartSound(*this, "drop");
    StopCarryEvent.Raise(itemData);
    // After the erase, the item that was above now has this index, so each one from here moves
    // down a slot, at once and without a tween.
    for (std::size_t above = index; above < _carriedItems.size(); ++above) {
        if (Item* moved = _carriedItems[above].Get()) {
            moved->GetTransform().SetLocalPosition(PilePosition(above));
        }
    }
    return item;
}

bool Character::CanCarryItem(const ItemData& /*itemData*/) const {
    // The limit is on the number of items alone; the kind of item makes no difference here.
    return static_cast<int>(_carriedItems.size()) < CarryCapacity();
}

bool Character::CanInteractWith(const InteractiveSpot& spot) const {
    if (!CanInteract()) {
        return false;
    }
    // A standing character may use the spot; a moving one needs the spot to allow it.
    return !_isMoving || spot.CanInteractWhileMoving();
}

float Character::GetInteractionSpeed(const InteractiveSpot& /*spot*/) const {
    return _interactionSpeed;
}

void Character::StartSellingAnimation() {
    SetSelling(true);
}

void Character::StopSellingAnimation() {
    SetSelling(false);
}

void Character::SetSelling(bool selling) {
    // The player's animator is left alone, so both selling calls have no effect on the player.
    if (IsPlayer()) {
        return;
    }
    if (CharacterAnimator* animator = _settings.baseAnimator.Get()) {
        animator->SetBool(SellHash, selling);
    }
}

InteractiveSpot* Character::FindSpot(const engine::Collider& collider) {
    // The search goes up through the parents, so a spot's collider can sit on a child object.
    return collider.GetGameObject().GetComponentInParent<InteractiveSpot>(true);
}

void Character::OnTriggerEnter(engine::Collider& other) {
    if (InteractiveSpot* spot = FindSpot(other)) {
        spot->CharacterEnter(*this);
    }
}

void Character::OnTriggerStay(engine::Collider& other) {
    if (InteractiveSpot* spot = FindSpot(other)) {
        spot->CharacterStays(*this);
    }
}

void Character::OnTriggerExit(engine::Collider& other) {
    if (InteractiveSpot* spot = FindSpot(other)) {
        spot->CharacterExit(*this);
    }
}

}  // namespace farmshop

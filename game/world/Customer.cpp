/*
 * Runs a shopper's visit as a chain of coroutines. Init starts Visit, which awaits one stage after
 * another and ends by reporting to the shop from the head of the queue. Pay and SendHome are
 * called from outside: the first counts the basket down, the second replaces the visit with the
 * walk out. The stages share the _shop handle and check it themselves, while LateUpdate derives
 * the animation from how far the transform really moved.
 */
#include "game/world/Customer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/economy/ItemData.h"
#include "game/economy/StorageData.h"
#include "game/world/BakedSpline.h"
#include "game/world/CashStack.h"
#include "game/world/FrontDeskSellSpot.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"

namespace farmshop {
namespace {

bool InWidenedView(const engine::Camera& camera, glm::vec3 position) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(position);
    const float low = -Customer::ViewMargin;
    const float high = 1.0f + Customer::ViewMargin;
    return viewport.x >= low && viewport.x <= high && viewport.y >= low && viewport.y <= high;
}

}  // namespace

const int Customer::SpeedHash = CharacterAnimator::StringToHash("Speed");
const int Customer::CarryHash = CharacterAnimator::StringToHash("Carry");

void Customer::Configure(Settings settings) {
    // Hands the character record to the base and leaves an empty one behind, so _settings does not
    // keep a second set of those handles.
    Character::Configure(std::exchange(settings.character, {}));
    _settings = std::move(settings);
}

void Customer::Init(ShopStorage& shop) {
    _shop = shop;
    UseFirstModel();
    GetTransform().SetRotation(engine::LookRotation(glm::vec3(0.0f, 0.0f, -1.0f)));
    // Without this the first LateUpdate would measure the step from the world origin and report a
    // huge speed.
    _prevPosition = GetTransform().Position();
    _visitRoutine = StartRoutine(Visit());
}

// Only index 0 can become the animator, even if its handle is empty; _animator is then null and
// LateUpdate skips the animation.
void Customer::UseFirstModel() {
    for (std::size_t i = 0; i < _settings.characterAnimators.size(); ++i) {
        CharacterAnimator* animator = _settings.characterAnimators[i].Get();
        if (i == 0) {
            _animator = animator;
        } else if (animator != nullptr) {
            GetWorld().Destroy(animator->GetGameObject());
        }
    }
}

ShopManager* Customer::GetShopManager() const {
    const ShopStorage* shelf = _shop.Get();
    return shelf ? shelf->Shop() : nullptr;
}

float Customer::MoveSpeed() const {
    // The walks receive this function in a lambda rather than a fixed number, so the speed can
    // change when the customer crosses the edge of the widened view.
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr || InWidenedView(*camera, GetTransform().Position())) {
        return WalkSpeed;
    }
    return OffScreenWalkSpeed;
}

// A stage that returns early does not end the visit: the next ones still run, which is why each
// checks the shelf for itself. The basket must be taken before queuing, because Pay needs
// _itemToBuy.
engine::Routine Customer::Visit() {
    co_await WalkIn();
    co_await WalkToShelf();
    TakeItems();
    co_await engine::WaitForSeconds(TakeItemsSeconds);
    co_await Queue();
}

engine::Routine Customer::WalkIn() {
    const ShopStorage* shelf = _shop.Get();
    if (shelf == nullptr) {
        co_return;
    }
    const BakedSpline& path = shelf->CustomerEnterSpline();
    co_await path.FollowSplineBackwardsRoutine(
        GetTransform(), [this] { return MoveSpeed(); }, path.TotalLength(), 0.0f, false);
}

engine::Routine Customer::WalkToShelf() {
    const ShopStorage* shelf = _shop.Get();
    const ShopManager* shop = GetShopManager();
    if (shelf == nullptr || shop == nullptr) {
        co_return;
    }
    // Not queuing yet, so the target is -1: the customer stands at the shelf end of the path
    // while the last path unit runs down.
    const auto target = static_cast<float>(shop->FrontDeskQueueIndex(*this));
    const BakedSpline& path = shelf->CustomertoStorageSpline();
    co_await path.FollowSplineBackwardsRoutine(
        GetTransform(), [this] { return MoveSpeed(); }, path.TotalLength(), target, false);
    co_await engine::NextFrame();
}

void Customer::FaceFrontDesk() {
    const ShopStorage* shelf = _shop.Get();
    const FrontDeskSellSpot* desk = shelf ? shelf->GetFrontDeskSellSpot() : nullptr;
    if (desk == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 direction = desk->GetTransform().Position() - transform.Position();
    // Dropping the height difference keeps the customer upright. Directly above or below the desk
    // no direction is left, so the old rotation stays.
    direction.y = 0.0f;
    if (glm::length(direction) > 0.0f) {
        transform.SetRotation(engine::LookRotation(direction));
    }
}

void Customer::TakeItems() {
    ShopStorage* shelf = _shop.Get();
    ItemStack* stack = shelf ? shelf->GetItemStack() : nullptr;
    const StorageData* storageData = shelf ? shelf->GetStorageData() : nullptr;
    if (stack == nullptr || storageData == nullptr) {
        return;
    }
    FaceFrontDesk();
    _itemToBuy = shelf->GetItemData();
    // Never more than the shelf holds now, so every take below finds an item.
    _buyCount = BasketSize(stack->ItemCount(), storageData->MaxProductsPerClient());
    for (int i = 0; i < _buyCount; ++i) {
        if (Item* item = stack->TakeAwayTopItem()) {
            TryStartCarrying(*item);
        }
    }
}

// Walks the checkout path from its far end towards 0, following the customer's place. At place 3
// it stops at distance 3; when someone ahead leaves, the next pass reads 2 and walks from 3 to 2.
// Place 0 ends the loop, and the shop is told after a short pause.
engine::Routine Customer::Queue() {
    ShopStorage* shelf = _shop.Get();
    ShopManager* shop = GetShopManager();
    if (shelf == nullptr || shop == nullptr) {
        co_return;
    }
    shop->AddToFrontDeskQueue(*this);
    const BakedSpline& path = shelf->CustomerCheckoutSpline();
    float distance = path.TotalLength();
    // Only forces the first pass; the real place is read before the value is used.
    int index = std::numeric_limits<int>::max();
    while (index > 0) {
        // One path unit per place in the queue; the head stands at the path's start.
        index = shop->FrontDeskQueueIndex(*this);
        const auto target = static_cast<float>(index);
        // Standing in place, as most of a long queue does, needs no walk.
        if (distance > target) {
            co_await path.FollowSplineBackwardsRoutine(
                GetTransform(), [this] { return MoveSpeed(); }, distance, target, false);
        }
        distance = target;
        if (index == 0) {
            FaceFrontDesk();
        }
        co_await engine::NextFrame();
    }
    FaceFrontDesk();
    co_await engine::WaitForSeconds(FaceDeskSeconds);
    shop->ArriveAtFrontOfQueue(*this);
}

int Customer::BasketSize(int stock, int maxProductsPerClient) {
    const int basket = stock > 0 ? engine::Random::Global().Range(1, stock + 1) : 0;
    // The cap comes after the draw, so full baskets are the likeliest: with 10 in stock and a
    // maximum of 3, draws of 3 to 10 all give 3, an 80% chance.
    return std::min(basket, maxProductsPerClient);
}

int Customer::SalePrice(int itemPrice, float bonus) {
    const auto price = static_cast<float>(itemPrice);
    // With a bonus of 0.5, a price of 5 gives 7.5 and is charged as 8, while a price of 3 gives
    // 4.5 and is charged as 4.
    const float value = bonus * price + price;
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(value));
}

void Customer::Pay(CashStack& cashStack) {
    if (_itemToBuy == nullptr) {
        return;
    }
    const ShopManager* shop = GetShopManager();
    const float bonus = shop ? shop->MultiplayerValue() : 0.0f;
    cashStack.AddCash(SalePrice(_itemToBuy->ItemPrice(), bonus), _settings.cashOrigin.Get());
    // Lowered before the event is raised, so its handlers read the number of items still to pay.
    --_buyCount;
    PaidEvent.Raise(*this);
}

void Customer::SendHome() {
    StopRoutine(_upsetNPCDelayRoutine);
    // The visit has to stop before WalkHome starts, or two routines could move the same transform.
    StopRoutine(_visitRoutine);
    ReadyToGoHomeEvent.Raise(*this);
    StartRoutine(WalkHome());
}

engine::Routine Customer::WalkHome() {
    if (const ShopStorage* shelf = _shop.Get()) {
        const BakedSpline& path = shelf->CustomerExitSpline();
        co_await path.FollowSplineRoutine(
            GetTransform(), [] { return WalkSpeed; }, 0.0f, path.TotalLength());
    }
    // The handle is read again because many frames passed during the walk. Respawn comes before
    // Leave, so the shelf is handed a customer that has not yet been destroyed.
    if (ShopStorage* shelf = _shop.Get()) {
        shelf->Respawn(*this);
    }
    Leave();
}

void Customer::Leave() {
    for (const engine::Ref<Item>& carried : CarriedItems()) {
        if (Item* item = carried.Get()) {
            GetWorld().Destroy(item->GetGameObject());
        }
    }
    GetWorld().Destroy(GetGameObject());
}

// Runs for every destruction, also after a normal walk out, so the shop must accept a customer
// that no longer stands in its queue.
void Customer::OnDestroy() {
    if (ShopManager* shop = GetShopManager()) {
        shop->LeaveFrontDeskQueue(*this);
    }
}

void Customer::LateUpdate() {
    const glm::vec3 position = GetTransform().Position();
    const float frameTime = GetWorld().GetTime().DeltaTime();
    if (CharacterAnimator* animator = _animator.Get()) {
        animator->SetBool(CarryHash, IsCarryingItem());
        const float moved = glm::length(position - _prevPosition);
        // Distance over time, so a step of 0.28 units in 0.1 s reads as 2.8. A frame of zero
        // length reports 0 instead of dividing by zero.
        animator->SetFloat(SpeedHash, frameTime > 0.0f ? moved / frameTime : 0.0f);
    }
    _prevPosition = position;
}

}  // namespace farmshop

/*
 * Counts mission progress from shop events and finds the place the player should head for. Create
 * picks the class by mission kind; Activate then subscribes it to its target shops, and Deactivate
 * withdraws those subscriptions. The event handlers decide whether an event matters and pass the
 * amount to Count. TargetShops chooses the shops for listening and for the help position alike.
 * Where a search prefers a usable place, it keeps the first other match as a fallback, and an
 * empty result means no candidate was found.
 */
#include "game/world/ShopMission.h"

#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/BuildData.h"
#include "game/economy/ItemData.h"
#include "game/economy/ShopData.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"

namespace farmshop {
namespace {

glm::vec3 PositionOf(const engine::Component& component) {
    return component.GetTransform().Position();
}

// Compares the shop data's id, not the map element's Id(). A shop without data matches no target.
bool IsShop(const ShopManager& shop, const std::string& id) {
    return shop.GetShopData() != nullptr && shop.GetShopData()->Id() == id;
}

bool IsSite(const BuildSiphon& site, const std::string& id) {
    return site.GetBuildData() != nullptr && site.GetBuildData()->Id() == id;
}

// The first of the shops' desks of that kind the player can walk to, else the first at all.
std::optional<glm::vec3> DeskPosition(const std::vector<ShopManager*>& shops,
                                      engine::Transform* (ShopManager::*desk)() const) {
    std::optional<glm::vec3> any;
    for (const ShopManager* shop : shops) {
        // The accessor is passed in as a member function pointer, so one search serves both the
        // hiring and the upgrade desk.
        const engine::Transform* transform = (shop->*desk)();
        if (transform == nullptr) {
            continue;
        }
        // ActiveInHierarchy is also false when a parent is inactive, so a desk under a hidden
        // container serves only as the fallback.
        if (shop->Built() && transform->GetGameObject().ActiveInHierarchy()) {
            return transform->Position();
        }
        if (!any) {
            any = transform->Position();
        }
    }
    return any;
}

}  // namespace

ShopMission::ShopMission(const MissionData& data, PlayerStats& stats, const engine::World& world,
                         Shops shops)
    : Mission(stats, world), _data(data), _shops(std::move(shops)) {
    Text = data.Text();
    RequiredAmount = data.RequiredAmount();
}

std::unique_ptr<ShopMission> ShopMission::Create(const MissionData& data, PlayerStats& stats,
                                                 const engine::World& world, Shops shops) {
    switch (data.Kind()) {
        case MissionKind::Sell:
            return std::make_unique<SellMission>(data, stats, world, std::move(shops));
        case MissionKind::Build:
            return std::make_unique<BuildMission>(data, stats, world, std::move(shops));
        case MissionKind::Hire:
        case MissionKind::Upgrade:
            // One class serves both kinds; its handler and help position tell them apart by
            // Kind().
            return std::make_unique<UpgradeMission>(data, stats, world, std::move(shops));
        case MissionKind::CollectCash:
            return std::make_unique<CollectCashMission>(data, stats, world, std::move(shops));
    }
    return nullptr;
}

void ShopMission::Activate() {
    // Subscribes ahead of the base call, so an event raised while the base activates already
    // reaches the mission.
    ListenToAll(true);
    Mission::Activate();
}

void ShopMission::Deactivate() {
    ListenToAll(false);
    Mission::Deactivate();
}

void ShopMission::ListenToAll(bool listen) {
    // A repeated Activate or Deactivate changes nothing. Without this, a second Activate would
    // subscribe again and one sale could count twice.
    if (_listening == listen) {
        return;
    }
    _listening = listen;
    // Listening stops over the same selection it started with, so each subscription meets its
    // matching Unsubscribe. Shops that are gone are left out by TargetShops.
    for (ShopManager* shop : TargetShops()) {
        Listen(*shop, listen);
    }
}

std::vector<ShopManager*> ShopMission::TargetShops() const {
    // A Sell or Build target is an item or a site, found in any shop.
    const bool shopTarget = _data.Kind() != MissionKind::Sell && _data.Kind() != MissionKind::Build;
    std::vector<ShopManager*> shops;
    for (const engine::Ref<ShopManager>& ref : _shops) {
        ShopManager* shop = ref.Get();
        // An Upgrade mission aimed at "shop_farm" keeps that shop alone, and one with an empty
        // target keeps them all. A Sell mission keeps them all whatever its target, as the target
        // is not a shop id.
        if (shop != nullptr &&
            (!shopTarget || _data.Target().empty() || IsShop(*shop, _data.Target()))) {
            shops.push_back(shop);
        }
    }
    return shops;
}

void SellMission::Listen(ShopManager& shop, bool listen) {
    if (listen) {
        shop.ItemSoldEvent.Subscribe(this, &SellMission::OnItemSold);
    } else {
        shop.ItemSoldEvent.Unsubscribe(this, &SellMission::OnItemSold);
    }
}

void SellMission::OnItemSold(Customer& /*customer*/, const ItemData& item) {
    // SellItems raises the event once per payment, so three payments for the target item add 3.
    if (item.Id() == Data().Target()) {
        Count(1);
    }
}

// The shelf that sells the item, preferring one the player can walk to.
std::optional<glm::vec3> SellMission::GoToHelpPosition() const {
    std::optional<glm::vec3> any;
    for (const ShopManager* shop : TargetShops()) {
        for (const engine::Ref<ShopStorage>& ref : shop->Shelves()) {
            const ShopStorage* shelf = ref.Get();
            if (shelf == nullptr || shelf->GetItemData() == nullptr ||
                shelf->GetItemData()->Id() != Data().Target()) {
                continue;
            }
            if (shop->Built() && shelf->GetGameObject().ActiveInHierarchy()) {
                return PositionOf(*shelf);
            }
            // Only the first match is remembered, while the search goes on through the other
            // shelves and shops for one in use.
            if (!any) {
                any = PositionOf(*shelf);
            }
        }
    }
    return any;
}

void BuildMission::Activate() {
    ShopMission::Activate();
    // The target may have been built before the mission began, and its event would then not come
    // again, so it is counted at once.
    if (TargetBuilt()) {
        Count(1);
    }
}

void BuildMission::Listen(ShopManager& shop, bool listen) {
    if (listen) {
        shop.OnShopBuiltEvent.Subscribe(this, &BuildMission::OnBuilt);
        shop.OnBuiltEvent.Subscribe(this, &BuildMission::OnBuilt);
    } else {
        shop.OnShopBuiltEvent.Unsubscribe(this, &BuildMission::OnBuilt);
        shop.OnBuiltEvent.Unsubscribe(this, &BuildMission::OnBuilt);
    }
}

void BuildMission::OnBuilt(const std::string& /*id*/) {
    // The id is ignored and the target's own state is read instead, so a build elsewhere merely
    // prompts another look. Completed() keeps later builds from counting a standing target again.
    if (!Completed() && TargetBuilt()) {
        Count(1);
    }
}

bool BuildMission::TargetBuilt() const {
    for (const ShopManager* shop : TargetShops()) {
        // The target id may name a shop or a site, so each shop is tested itself before its sites.
        if (IsShop(*shop, Data().Target()) && shop->Built()) {
            return true;
        }
        for (const engine::Ref<BuildSiphon>& ref : shop->Siphons()) {
            const BuildSiphon* site = ref.Get();
            if (site != nullptr && IsSite(*site, Data().Target()) && site->Built()) {
                return true;
            }
        }
    }
    return false;
}

// The payment spot of the shop or of its first site still to build.
std::optional<glm::vec3> BuildMission::GoToHelpPosition() const {
    // All shops are tried before any site, so an id matching both leads to the shop. A shop
    // without a siphon gives its own position.
    for (const ShopManager* shop : TargetShops()) {
        if (IsShop(*shop, Data().Target())) {
            const Siphon* siphon = shop->BuildCashSiphon();
            return siphon != nullptr ? PositionOf(*siphon) : PositionOf(*shop);
        }
    }
    std::optional<glm::vec3> any;
    for (const ShopManager* shop : TargetShops()) {
        for (const engine::Ref<BuildSiphon>& ref : shop->Siphons()) {
            const BuildSiphon* site = ref.Get();
            if (site == nullptr || !IsSite(*site, Data().Target())) {
                continue;
            }
            // Preferred because this site can be paid for now; a locked or finished one is kept
            // only as the fallback.
            if (!site->Built() && site->IsUnlocked()) {
                return PositionOf(*site);
            }
            if (!any) {
                any = PositionOf(*site);
            }
        }
    }
    return any;
}

void UpgradeMission::Listen(ShopManager& shop, bool listen) {
    if (listen) {
        shop.UpgradeBoughtEvent.Subscribe(this, &UpgradeMission::OnUpgradeBought);
    } else {
        shop.UpgradeBoughtEvent.Unsubscribe(this, &UpgradeMission::OnUpgradeBought);
    }
}

void UpgradeMission::OnUpgradeBought(StatIncreaseType type) {
    const bool hire = type == StatIncreaseType::HiredAmount;
    // Both sides are booleans. A Hire mission counts only HiredAmount purchases and an Upgrade
    // mission only the other lines: for an Upgrade mission, a hire compares true with false and is
    // skipped.
    if (hire == (Data().Kind() == MissionKind::Hire)) {
        Count(1);
    }
}

std::optional<glm::vec3> UpgradeMission::GoToHelpPosition() const {
    return DeskPosition(TargetShops(), Data().Kind() == MissionKind::Hire
                                           ? &ShopManager::HRSpotTransform
                                           : &ShopManager::UpgradeSpotTransform);
}

void CollectCashMission::Listen(ShopManager& shop, bool listen) {
    CashStack* stack = shop.GetCashStack();
    // A shop without a stack is passed over when subscribing and unsubscribing alike, and adds
    // nothing to the mission.
    if (stack == nullptr) {
        return;
    }
    if (listen) {
        stack->CollectedEvent.Subscribe(this, &CollectCashMission::OnCollected);
    } else {
        stack->CollectedEvent.Unsubscribe(this, &CollectCashMission::OnCollected);
    }
}

void CollectCashMission::OnCollected(int amount) {
    // Progress is measured in cash, not pickups: collecting 40 adds 40, so RequiredAmount is a sum
    // of money here.
    Count(amount);
}

// The pile holding the most cash among the built shops.
std::optional<glm::vec3> CollectCashMission::GoToHelpPosition() const {
    std::optional<glm::vec3> best;
    int most = std::numeric_limits<int>::min();
    for (const ShopManager* shop : TargetShops()) {
        const CashStack* stack = shop->GetCashStack();
        // The starting minimum lets even an empty pile win when nothing better exists, and the
        // strict comparison keeps the earlier shop on a tie. Piles of 0, 30 and 30 lead to the
        // second.
        if (stack != nullptr && shop->Built() && stack->StoredCash() > most) {
            most = stack->StoredCash();
            best = PositionOf(*stack);
        }
    }
    return best;
}

}  // namespace farmshop

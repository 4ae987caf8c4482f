/*
 * Chooses what the bot does in a frame: tap a button, walk to a spot or stand. An open popup takes
 * over the decision; otherwise a waiting mission reward is tapped for, and failing that the
 * current goal is followed until it is done or late. A new goal comes from a fixed order of goal
 * makers, of which the first with something to offer wins. Each goal holds a target, a test for
 * being done and a deadline in game time. The target of a late goal goes on a blocked list that
 * delivering and restocking consult, so the bot turns to other work.
 */
#include "app/AutoplayGoals.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>

#include "app/AutoplaySteering.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/economy/Int32Arithmetic.h"
#include "game/economy/ItemData.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/UpgradePrices.h"
#include "game/scene/GameController.h"
#include "game/scene/MapManager.h"
#include "game/ui/HRPopup.h"
#include "game/ui/LevelUpPopup.h"
#include "game/ui/MissionsPopup.h"
#include "game/ui/MissionsPopupMission.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UITaskButton.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradePopup.h"
#include "game/ui/WelcomeBackPopup.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/HRSpot.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/Map.h"
#include "game/world/MissionBoard.h"
#include "game/world/Player.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/StorageSpot.h"
#include "game/world/UpgradeSpot.h"

namespace farmshop {
namespace {

// A popup's rows wire their buttons in their first shown frame, and it animates open.
constexpr double kPopupSettleSeconds = 0.8;
// Between two walks to an upgrade or hiring desk, counted from the moment the goal is chosen and
// not from the arrival.
constexpr double kDeskCooldownSeconds = 8.0;
// Between two openings of the tasks popup, so a reward the popup cannot pay never keeps it open.
constexpr double kTasksCooldownSeconds = 10.0;
// How long the bot stands after tapping the tasks button: a tap at 20.0 s holds back walking until
// 20.5 s, unless a popup opens sooner.
constexpr double kTapSettleSeconds = 0.5;
// A goal may take its straight-line walk half again, plus a few seconds to turn and interact.
constexpr double kGoalSlackSeconds = 8.0;
constexpr float kDetourFactor = 1.5f;
// A goal that ran out of time is not tried again for a while, so the bot does something else.
constexpr double kBlockedGoalSeconds = 60.0;
// Compared with the name of the button's game object, so renaming that object in a popup keeps the
// bot from closing it.
constexpr std::string_view kCloseButtonName = "CloseButton";

// Takes null as inactive, so callers can pass the result of a Get() straight in and dereference it
// after a true answer.
bool Active(const engine::Component* component) {
    return component != nullptr && component->GetGameObject().ActiveInHierarchy();
}

// The shops the player can see and walk into.
std::vector<ShopManager*> OpenShops(GameController& session) {
    std::vector<ShopManager*> shops;
    if (const MapManager* manager = session.GetMapManager()) {
        for (const auto& ref : manager->Shops()) {
            if (ShopManager* shop = ref.Get(); Active(shop) && shop->IsUnlocked()) {
                shops.push_back(shop);
            }
        }
    }
    return shops;
}

// Every shelf returned has an item stack; Fill and RestockGoal dereference it without a check of
// their own. A shop that isn't built yet gives an empty list.
std::vector<ShopStorage*> BuiltShelves(const ShopManager& shop) {
    std::vector<ShopStorage*> shelves;
    if (!shop.Built()) {
        return shelves;
    }
    for (const auto& ref : shop.Shelves()) {
        if (ShopStorage* shelf = ref.Get(); Active(shelf) && shelf->GetItemStack()) {
            shelves.push_back(shelf);
        }
    }
    return shelves;
}

// The filled share of a shelf: 3 of 12 items give 0.25. A shelf without capacity counts as full,
// which keeps it out of restocking and avoids a division by zero.
float Fill(const ShopStorage& shelf) {
    const ItemStack& stack = *shelf.GetItemStack();
    return stack.MaxItemCount() > 0
               ? static_cast<float>(stack.ItemCount()) / static_cast<float>(stack.MaxItemCount())
               : 1.0f;
}

// The number of upgrades already bought is the index of the next price: after two purchases it is
// cash[2], the third entry. Empty when the shop has no prices, the line is at its maximum or the
// price list ends earlier.
std::optional<int> NextPrice(const ShopManager& shop, StatIncreaseType type) {
    const UpgradePrices* prices = shop.GetUpgradePrices();
    if (prices == nullptr) {
        return std::nullopt;
    }
    const UpgradeLine& line = prices->Line(type);
    // A hire beyond the shop's workers would pay for nobody.
    const int max = type == StatIncreaseType::HiredAmount
                        ? std::min(line.max, static_cast<int>(shop.Employees().size()))
                        : line.max;
    const int count = shop.UpgradeCount(type);
    if (count < 0 || count >= max || count >= static_cast<int>(line.cash.size())) {
        return std::nullopt;
    }
    return line.cash[static_cast<std::size_t>(count)];
}

// The hiring popup hides the staff rows until somebody is hired.
bool Offered(const ShopManager& shop, const UpgradeOffer& row) {
    return !row.waitsForStaff || shop.UpgradeHiredAmount() > 0;
}

// The cheapest line of the popup's rows the player can pay now.
std::optional<int> CheapestAffordable(const ShopManager& shop, std::span<const UpgradeOffer> rows,
                                      int cash) {
    // Returns the price and not the row; PurchaseButton later finds the row again by comparing
    // prices.
    std::optional<int> best;
    for (const UpgradeOffer& row : rows) {
        if (!Offered(shop, row)) {
            continue;
        }
        const std::optional<int> price = NextPrice(shop, row.type);
        if (price && *price <= cash && (!best || *price < *best)) {
            best = price;
        }
    }
    return best;
}

int Cash(const Player& player) {
    return player.Stats().Cash();
}

int StoredCash(GameController& session) {
    int total = 0;
    for (ShopManager* shop : OpenShops(session)) {
        if (const CashStack* stack = shop->GetCashStack(); Active(stack)) {
            // Added with saturation, so very large takings stop at the int limit instead of
            // overflowing.
            total = SaturatingAdd(total, stack->StoredCash());
        }
    }
    return total;
}

// The carried produce the depot's shelf takes now.
bool Accepts(const ShopDepotSpot& depot, const Player& player) {
    const auto& carried = player.CarriedItems();
    // One accepted item is enough, even if the rest of the load belongs elsewhere. Empty hands
    // give false, which is also how a delivery goal notices that it is done.
    return std::any_of(carried.begin(), carried.end(), [&depot](const engine::Ref<Item>& ref) {
        const Item* item = ref.Get();
        return item != nullptr && item->GetItemData() != nullptr &&
               depot.CanAddItem(*item->GetItemData());
    });
}

// The payment spot of the cheapest site or shop that can be built now.
Siphon* CheapestBuild(GameController& session) {
    Siphon* best = nullptr;
    int bestPrice = std::numeric_limits<int>::max();
    auto consider = [&](Siphon* siphon) {
        if (!Active(siphon) || siphon->Completed()) {
            return;
        }
        // What is still owed counts, not the full price: a site of 500 with 450 paid in costs 50
        // and is chosen before an untouched one of 100.
        const int price = siphon->RemainingRequiredCurrencies().Cash;
        if (price < bestPrice) {
            bestPrice = price;
            best = siphon;
        }
    };
    for (ShopManager* shop : OpenShops(session)) {
        // An unbuilt shop offers just its own payment spot; the sites inside it are considered
        // once it stands.
        if (!shop->Built()) {
            consider(shop->BuildCashSiphon());
            continue;
        }
        for (const auto& ref : shop->Siphons()) {
            if (BuildSiphon* site = ref.Get();
                Active(site) && site->IsUnlocked() && !site->Built()) {
                consider(site->BuildCashSiphon());
            }
        }
    }
    return best;
}

// DecideInPopup takes this shop as the one an open upgrade or hiring popup sells for. The distance
// runs to the shop's own position, not to its desk.
ShopManager* NearestShop(GameController& session, const Player& player) {
    ShopManager* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (ShopManager* shop : OpenShops(session)) {
        const float distance =
            FlatDistance(player.GetTransform().Position(), shop->GetTransform().Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = shop;
        }
    }
    return best;
}

// The cash button of the cheapest purchase the player can pay in an upgrade or hiring popup.
const engine::Button* PurchaseButton(const Popup& popup, const ShopManager* shop, int cash) {
    // Stays empty for any other kind of popup, so no price is found and the caller moves on to its
    // next kind of button.
    std::span<const UpgradeOffer> rows;
    if (dynamic_cast<const UpgradePopup*>(&popup)) {
        rows = UpgradePopup::Rows;
    } else if (dynamic_cast<const HRPopup*>(&popup)) {
        rows = HRPopup::Rows;
    }
    const std::optional<int> price =
        shop != nullptr ? CheapestAffordable(*shop, rows, cash) : std::nullopt;
    if (!price) {
        return nullptr;
    }
    for (const UpgradeContainer* row :
         popup.GetGameObject().GetComponentsInChildren<UpgradeContainer>()) {
        const engine::Button* button = row->CashButton();
        // Both sides come from NextPrice, so the row behind the cheapest price matches exactly. If
        // two rows cost the same, the first one with an active button is taken.
        if (Active(button) && NextPrice(*shop, row->UpgradeType()) == price) {
            return button;
        }
    }
    return nullptr;
}

// The level-up popup pays only through its claim button, so the bot claims as a player would.
const engine::Button* LevelUpClaimButton(const Popup& popup) {
    // Another kind of popup makes the cast null, and so the result, which sends DecideInPopup on
    // to its next candidate.
    const auto* levelUp = dynamic_cast<const LevelUpPopup*>(&popup);
    const engine::Button* button = levelUp ? levelUp->ClaimButton() : nullptr;
    return Active(button) ? button : nullptr;
}

// The shops' takings while the game was closed, collected plainly: the bot keeps its gems.
const engine::Button* WelcomeBackCollectButton(const Popup& popup) {
    const auto* welcome = dynamic_cast<const WelcomeBackPopup*>(&popup);
    const engine::Button* button = welcome ? welcome->Parts().collectButton.Get() : nullptr;
    return Active(button) ? button : nullptr;
}

// The game time by which a goal at the target should be done, from the walk there.
double Deadline(const Player& player, glm::vec3 target, double now) {
    // The floor of 1 keeps a standing or very slow player from producing an endless deadline. At
    // speed 4 and distance 12, a goal chosen at 100 s is due at 100 + 8 + 1.5 * 12 / 4 = 112.5 s.
    const float speed = std::max(player.MoveSpeed(), 1.0f);
    const float distance = FlatDistance(player.GetTransform().Position(), target);
    return now + kGoalSlackSeconds + kDetourFactor * distance / speed;
}

// The button of a missions popup row whose reward waits.
const engine::Button* MissionClaimButton(const Popup& popup) {
    const auto* missions = dynamic_cast<const MissionsPopup*>(&popup);
    if (missions == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<MissionsPopupMission>& ref : missions->Rows()) {
        const MissionsPopupMission* row = ref.Get();
        const Mission* mission = row != nullptr ? row->GetMission() : nullptr;
        const engine::Button* button = row != nullptr ? row->Widgets().button.Get() : nullptr;
        // The reward has to be pending and the button visible and usable. Further rows get their
        // turn in later calls, one tap at a time.
        if (mission != nullptr && mission->RewardPending() && Active(button) &&
            button->IsInteractable()) {
            return button;
        }
    }
    return nullptr;
}

// The last resort of DecideInPopup, reached when a popup offers nothing to claim, collect or buy.
const engine::Button* CloseButton(const Popup& popup) {
    for (const engine::Button* button :
         popup.GetGameObject().GetComponentsInChildren<engine::Button>()) {
        if (button->GetGameObject().Name() == kCloseButtonName) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

// The order of the checks matters: a popup suspends the goal without dropping it, and the tasks
// button goes before walking. The goal is kept between calls and replaced only when it is missing,
// done or late.
AutoplayDecision AutoplayGoals::Decide(GameController& session, Player& player,
                                       const engine::Time& time) {
    if (const PopupManager* popups = session.GetPopupManager();
        popups != nullptr && popups->IsShowingPopup()) {
        return DecideInPopup(session, *popups, player, time);
    }
    const double now = time.GameTime();
    // A negative value means that no popup is open; DecideInPopup starts its settling clock when
    // it finds one.
    _popupSince = -1.0;
    // TasksButton starts its own cooldown when it returns a button, so this tap goes out once and
    // is not repeated in the next frame.
    if (const engine::Button* tasks = TasksButton(session, now)) {
        _tasksTappedAt = now;
        return {.kind = AutoplayDecision::Kind::Tap, .button = tasks};
    }
    // The tap acts as the finger lifts; a stick touch meanwhile would take it over.
    if (now - _tasksTappedAt < kTapSettleSeconds) {
        return {};
    }
    bool newGoal = false;
    if (!_goal || _goal->done() || now > _goal->deadline) {
        // A late goal that got done after all is just replaced. One that is late and unfinished at
        // 130 s has its target blocked until 190 s.
        if (_goal && now > _goal->deadline && !_goal->done()) {
            _blocked.push_back({_goal->target, now + kBlockedGoalSeconds});
        }
        // Expired entries have to go before a goal is chosen, because Blocked does not look at the
        // times itself.
        std::erase_if(_blocked,
                      [now](const BlockedTarget& blocked) { return now > blocked.until; });
        _goal = ChooseGoal(session, player, now);
        newGoal = true;
    }
    // With nothing to do the bot stands, and the next frame looks for a goal again.
    if (!_goal) {
        return {};
    }
    return {.kind = AutoplayDecision::Kind::Walk, .target = _goal->target, .newGoal = newGoal};
}

AutoplayDecision AutoplayGoals::DecideInPopup(GameController& session, const PopupManager& popups,
                                              const Player& player, const engine::Time& time) {
    const AutoplayDecision stand;
    const double now = time.GameTime();
    // The first frame that sees a popup starts the clock.
    if (_popupSince < 0.0) {
        _popupSince = now;
    }
    // A button acts when the tapping finger lifts, a frame after the press: the press goes in a
    // frame early, so that the button acts once the popup has settled.
    const double tapActs = now + time.DeltaTime();
    // For a popup first seen at 10.0 s with frames of 0.02 s, the press goes in at about 10.78 s
    // and acts at about 10.8 s.
    if (tapActs - _popupSince < kPopupSettleSeconds) {
        return stand;
    }
    _popupSince = tapActs;  // whatever the tap does, give it a moment to show
    // Rewards come before purchases, so their cash can be spent on a later tap, and closing comes
    // last. One call taps one button; a later popup is reached when the earlier ones offer none.
    for (Popup* open : popups.GetOpenPopups()) {
        const engine::Button* button = LevelUpClaimButton(*open);
        if (button == nullptr) {
            button = WelcomeBackCollectButton(*open);
        }
        if (button == nullptr) {
            button = PurchaseButton(*open, NearestShop(session, player), Cash(player));
        }
        if (button == nullptr) {
            button = MissionClaimButton(*open);
        }
        if (button == nullptr) {
            button = CloseButton(*open);
        }
        if (button != nullptr) {
            return {.kind = AutoplayDecision::Kind::Tap, .button = button};
        }
    }
    return stand;
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::ChooseGoal(GameController& session,
                                                             Player& player, double now) {
    // Goods in hand come first, since RestockGoal refuses to start while the player carries
    // anything.
    if (auto goal = DeliverGoal(session, player, now)) {
        return goal;
    }
    if (auto goal = BuildGoal(session, player, now)) {
        return goal;
    }
    // BuildGoal found nothing payable from the purse alone. If the shops' cash closes the gap,
    // collecting it moves ahead of the desk and the shelves: a build of 300 with 200 in the purse
    // and 150 in the stacks is within reach.
    if (const Siphon* build = CheapestBuild(session);
        build != nullptr && SaturatingAdd(Cash(player), StoredCash(session)) >=
                                build->RemainingRequiredCurrencies().Cash) {
        if (auto goal = CashGoal(session, player, now)) {
            return goal;
        }
    }
    if (auto goal = DeskGoal(session, now)) {
        return goal;
    }
    // Shelves less than half full are urgent enough to go before collecting cash and upgrading;
    // the call at the end takes any shelf that isn't full.
    if (auto goal = RestockGoal(session, player, 0.5f, now)) {
        return goal;
    }
    if (auto goal = CashGoal(session, player, now)) {
        return goal;
    }
    if (auto goal = UpgradeGoal(session, player, now)) {
        return goal;
    }
    return RestockGoal(session, player, 1.0f, now);
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::DeliverGoal(GameController& session,
                                                              Player& player, double now) {
    const Map* map = session.GetMap();
    if (!player.IsCarryingItem() || map == nullptr) {
        return std::nullopt;
    }
    // A shelf's closest depot may feed a neighbouring shelf: go where the shelf takes the goods.
    ShopDepotSpot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 from = player.GetTransform().Position();
    for (const auto& ref : map->ShopDepotSpots()) {
        ShopDepotSpot* depot = ref.Get();
        // Inactive depots, depots that take nothing of the load and recently failed ones are
        // passed over; the nearest of the rest wins.
        if (!Active(depot) || !Accepts(*depot, player) ||
            Blocked(depot->GetTransform().Position())) {
            continue;
        }
        const float distance = FlatDistance(from, depot->GetTransform().Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = depot;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // The done test runs in later frames, so it holds a Ref and checks it each time instead of
    // keeping the raw pointer.
    engine::Ref<ShopDepotSpot> depot = *best;
    const glm::vec3 target = best->GetTransform().Position();
    // Done when the depot takes nothing more of the load, whether the shelf is full or the hands
    // are empty. The player is captured by reference and has to outlive the goal.
    return Goal{target,
                [depot, &player] { return !Active(depot.Get()) || !Accepts(*depot, player); },
                Deadline(player, target, now)};
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::BuildGoal(GameController& session, Player& player,
                                                            double now) {
    Siphon* best = CheapestBuild(session);
    // The purse must cover the whole remaining price; cash still lying in the shops does not count
    // here.
    if (best == nullptr || best->RemainingRequiredCurrencies().Cash > Cash(player)) {
        return std::nullopt;
    }
    engine::Ref<Siphon> siphon = *best;
    const glm::vec3 target = best->GetTransform().Position();
    // The goal ends when the spot is fully paid, not when the player arrives, so it gets ten
    // seconds beyond the walk.
    return Goal{target, [siphon] { return !Active(siphon.Get()) || siphon->Completed(); },
                Deadline(player, target, now) + 10.0};
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::DeskGoal(GameController& session, double now) {
    for (ShopManager* shop : OpenShops(session)) {
        // Covers the customer being served as well as those still queuing.
        const bool waiting = shop->CurrentCustomer() || !shop->BuyingNpcsAtFrontDesk().empty();
        // A shop with an active cashier needs no help. The first shop in the list that does need
        // it is taken, not the nearest.
        if (!shop->Built() || !waiting || Active(shop->Cashier()) ||
            !shop->CheckoutSpotTransform()) {
            continue;
        }
        engine::Ref<ShopManager> ref = *shop;
        // The deadline is a flat 20 seconds whatever the distance. The goal ends early when a
        // cashier turns up or nobody is left to serve.
        return Goal{shop->CheckoutSpotTransform()->Position(),
                    [ref] {
                        return !ref.Get() || Active(ref->Cashier()) ||
                               (!ref->CurrentCustomer() && ref->BuyingNpcsAtFrontDesk().empty());
                    },
                    now + 20.0};
    }
    return std::nullopt;
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::RestockGoal(GameController& session,
                                                              Player& player, float belowFill,
                                                              double now) {
    // Starting with empty hands keeps a load to one kind of produce and makes the count of carried
    // items the progress of this goal.
    if (player.IsCarryingItem() || player.CarryCapacity() <= 0) {
        return std::nullopt;
    }
    ShopStorage* best = nullptr;
    StorageSpot* bestStorage = nullptr;
    // Starts at the caller's limit and drops with each better find, so the emptiest shelf wins:
    // with a limit of 0.5 and fills of 0.5, 0.3 and 0.4, the shelf at 0.3 is chosen.
    float bestFill = belowFill;
    for (ShopManager* shop : OpenShops(session)) {
        for (ShopStorage* shelf : BuiltShelves(*shop)) {
            const float fill = Fill(*shelf);
            if (fill >= bestFill) {
                continue;
            }
            for (const auto& ref : shop->Storages()) {
                // A shelf counts only if its shop has an active, unblocked storage of the same
                // produce; an emptier shelf without one does not displace the best so far.
                if (StorageSpot* storage = ref.Get();
                    Active(storage) && storage->GetItemData() == shelf->GetItemData() &&
                    !Blocked(storage->GetTransform().Position())) {
                    best = shelf;
                    bestStorage = storage;
                    bestFill = fill;
                    break;
                }
            }
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    const ItemStack& stack = *best->GetItemStack();
    // No more than the shelf has room for: a capacity of 6 and a shelf at 8 of 12 give 4. Both
    // numbers are at least 1 here, as the capacity was checked and the chosen shelf is not full,
    // so the cast cannot wrap.
    const auto wanted = static_cast<std::size_t>(
        std::min(player.CarryCapacity(), stack.MaxItemCount() - stack.ItemCount()));
    // The walk goes to the storage, not the shelf; once the load is picked up, DeliverGoal takes
    // over and brings it to a depot.
    const glm::vec3 target = bestStorage->GetTransform().Position();
    return Goal{target, [&player, wanted] { return player.CarriedItems().size() >= wanted; },
                Deadline(player, target, now)};
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::CashGoal(GameController& session, Player& player,
                                                           double now) {
    CashStack* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 from = player.GetTransform().Position();
    for (ShopManager* shop : OpenShops(session)) {
        CashStack* stack = shop->GetCashStack();
        if (!Active(stack) || stack->StoredCash() <= 0) {
            continue;
        }
        const float distance = FlatDistance(from, stack->GetTransform().Position());
        // The nearest stack with cash wins, however little lies in it.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = stack;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    engine::Ref<CashStack> stack = *best;
    const glm::vec3 target = best->GetTransform().Position();
    // The stack is checked before it is read, because the test runs in later frames when the stack
    // may be gone.
    return Goal{target, [stack] { return !stack.Get() || stack->StoredCash() <= 0; },
                Deadline(player, target, now)};
}

std::optional<AutoplayGoals::Goal> AutoplayGoals::UpgradeGoal(GameController& session,
                                                              Player& player, double now) {
    PopupManager* popups = session.GetPopupManager();
    if (now < _deskCooldownUntil || popups == nullptr) {
        return std::nullopt;
    }
    // Upgrades wait while the cash is saved for the next build; hires pay for themselves.
    const Siphon* build = CheapestBuild(session);
    // With 900 in the purse and 700 owed on the next build, upgrades may use 200, while hires
    // below are measured against the full 900. A negative remainder affords nothing, and with no
    // build left all the cash is free.
    const int spare = SaturatingSubtract(
        Cash(player), build != nullptr ? build->RemainingRequiredCurrencies().Cash : 0);
    for (ShopManager* shop : OpenShops(session)) {
        const engine::Component* desk = nullptr;
        // Hiring is tried first in each shop, and its upgrade desk is looked at only when no hire
        // can be paid.
        if (Active(shop->HrSpotInteractive()) &&
            CheapestAffordable(*shop, HRPopup::Rows, Cash(player))) {
            desk = shop->HrSpotInteractive();
        } else if (Active(shop->UpgradeSpotInteractive()) &&
                   CheapestAffordable(*shop, UpgradePopup::Rows, spare)) {
            desk = shop->UpgradeSpotInteractive();
        }
        if (desk == nullptr) {
            continue;
        }
        // Set as soon as a desk is chosen, so even a walk that leads to no purchase delays the
        // next one.
        _deskCooldownUntil = now + kDeskCooldownSeconds;
        return Goal{desk->GetTransform().Position(), [popups] { return popups->IsShowingPopup(); },
                    now + 12.0};
    }
    return std::nullopt;
}

// Returning a button also starts the cooldown, so call this only when the tap will really be made.
const engine::Button* AutoplayGoals::TasksButton(GameController& session, double now) {
    const MissionBoard* board = session.GetMissionBoard();
    if (now < _tasksCooldownUntil || board == nullptr || !board->RewardPending()) {
        return nullptr;
    }
    // The search through the world runs only while the reference is empty; after that the found
    // button is reused.
    if (_tasksButton.Get() == nullptr) {
        if (UITaskButton* found = session.GetWorld().FindFirstObjectByType<UITaskButton>()) {
            _tasksButton = *found;
        }
    }
    const UITaskButton* tasks = _tasksButton.Get();
    const engine::Button* button = tasks != nullptr ? tasks->Widgets().button.Get() : nullptr;
    if (!Active(button)) {
        return nullptr;
    }
    // Reached only with a button to tap, so a hidden one is looked for again in the next frame. A
    // tap at 30 s allows the next at 40 s.
    _tasksCooldownUntil = now + kTasksCooldownSeconds;
    return button;
}

bool AutoplayGoals::Blocked(glm::vec3 target) const {
    return std::any_of(_blocked.begin(), _blocked.end(), [target](const BlockedTarget& blocked) {
        // Positions are floats, so targets closer than 0.1 count as the same spot instead of being
        // compared for equality.
        return FlatDistance(blocked.target, target) < 0.1f;
    });
}

}  // namespace farmshop

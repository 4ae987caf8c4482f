#include "app/AutoplayBot.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>
#include "game/world/PlayerControls.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ItemData.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/ShopData.h"
#include "game/economy/UpgradePrices.h"
#include "game/scene/GameController.h"
#include "game/scene/Map.h"
#include "game/scene/MapManager.h"
#include "game/ui/HRPopup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UpgradeContainer.h"
#include "game/ui/UpgradePopup.h"
#include "game/world/BuildSiphon.h"
#include "game/world/CashStack.h"
#include "game/world/HRSpot.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/Player.h"
#include "game/world/PlayerControls.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/Siphon.h"
#include "game/world/StorageSpot.h"
#include "game/world/UpgradeSpot.h"

namespace farmshop {
namespace {

constexpr int kFinger = 7;
constexpr float kArriveDistance = 0.3f;
constexpr float kCornerDistance = 0.35f;
constexpr double kRepathSeconds = 1.0;
// A popup's rows wire their buttons in their first shown frame, and it animates open.
constexpr double kPopupSettleSeconds = 0.8;
constexpr double kDeskCooldownSeconds = 8.0;
constexpr double kTouchIgnoredSeconds = 0.25;
// A goal may take its straight-line walk half again, plus a few seconds to turn and interact.
constexpr double kGoalSlackSeconds = 8.0;
constexpr float kDetourFactor = 1.5f;
// A goal that ran out of time is not tried again for a while, so the bot does something else.
constexpr double kBlockedGoalSeconds = 60.0;
constexpr std::string_view kCloseButtonName = "CloseButton";

constexpr StatIncreaseType kDeskLines[] = {StatIncreaseType::EarningMultiplyer,
                                           StatIncreaseType::MoveSpeed,
                                           StatIncreaseType::CarryCapacity};
constexpr StatIncreaseType kHiringLines[] = {StatIncreaseType::HiredAmount,
                                             StatIncreaseType::HiredMoveSpeed,
                                             StatIncreaseType::HiredCapacity};

bool Active(const engine::Component* component) {
    return component != nullptr && component->GetGameObject().ActiveInHierarchy();
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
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

float Fill(const ShopStorage& shelf) {
    const ItemStack& stack = *shelf.GetItemStack();
    return stack.MaxItemCount() > 0
               ? static_cast<float>(stack.ItemCount()) / static_cast<float>(stack.MaxItemCount())
               : 1.0f;
}

std::optional<int> NextPrice(const ShopManager& shop, StatIncreaseType type) {
    const UpgradePrices* prices = shop.GetUpgradePrices();
    const ShopData* data = shop.GetShopData();
    if (prices == nullptr || data == nullptr) {
        return std::nullopt;
    }
    const std::vector<int>* list = nullptr;
    int max = 0;
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            list = &prices->SpeedUpgradeCashPrices();
            max = data->MaxSpeedUpgradeAmount();
            break;
        case StatIncreaseType::CarryCapacity:
            list = &prices->CapacityUpgradesCashPrices();
            max = data->MaxCapacityUpgradeAmount();
            break;
        case StatIncreaseType::EarningMultiplyer:
            list = &prices->EarningUpgradesCashPrices();
            max = data->MaxEarningUpgradeAmount();
            break;
        case StatIncreaseType::HiredMoveSpeed:
            list = &prices->HiredSpeedUpgradeCashPrices();
            max = data->MaxHireSpeedAmount();
            break;
        case StatIncreaseType::HiredCapacity:
            list = &prices->HiredCapacityUpgradesCashPrices();
            max = data->MaxHireCapacityAmount();
            break;
        case StatIncreaseType::HiredAmount:
            list = &prices->HiredAmountCashPrice();
            max = std::min(data->MaxHiredAmount(), static_cast<int>(shop.Employees().size()));
            break;
    }
    const int count = shop.UpgradeCount(type);
    if (count >= max || count >= static_cast<int>(list->size())) {
        return std::nullopt;
    }
    return (*list)[static_cast<std::size_t>(count)];
}

// The staff rows of the hiring popup show only once somebody is hired.
bool Offered(const ShopManager& shop, StatIncreaseType type) {
    const bool staffLine =
        type == StatIncreaseType::HiredMoveSpeed || type == StatIncreaseType::HiredCapacity;
    return !staffLine || shop.UpgradeHiredAmount() > 0;
}

// The cheapest line of the list the player can pay now.
std::optional<int> CheapestAffordable(const ShopManager& shop,
                                      std::span<const StatIncreaseType> lines, int cash) {
    std::optional<int> best;
    for (StatIncreaseType type : lines) {
        if (!Offered(shop, type)) {
            continue;
        }
        const std::optional<int> price = NextPrice(shop, type);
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
            total += stack->StoredCash();
        }
    }
    return total;
}

// The carried produce the depot's shelf takes now.
bool Accepts(const ShopDepotSpot& depot, const Player& player) {
    const auto& carried = player.CarriedItems();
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
        const int price = siphon->RemainingRequiredCurrencies().Cash;
        if (price < bestPrice) {
            bestPrice = price;
            best = siphon;
        }
    };
    for (ShopManager* shop : OpenShops(session)) {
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
    std::span<const StatIncreaseType> lines;
    if (dynamic_cast<const UpgradePopup*>(&popup)) {
        lines = kDeskLines;
    } else if (dynamic_cast<const HRPopup*>(&popup)) {
        lines = kHiringLines;
    }
    const std::optional<int> price =
        shop != nullptr ? CheapestAffordable(*shop, lines, cash) : std::nullopt;
    if (!price) {
        return nullptr;
    }
    for (const UpgradeContainer* row :
         popup.GetGameObject().GetComponentsInChildren<UpgradeContainer>()) {
        const engine::Button* button = row->CashButton();
        if (Active(button) && NextPrice(*shop, row->UpgradeType()) == price) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::World& world) : _world(world) {}

void AutoplayBot::Step() {
    GameController* session = GameController::TryInstance();
    Player* player = session ? session->GetPlayer() : nullptr;
    if (player == nullptr || !session->Initialized()) {
        return;
    }
    if (HandlePopup(*session, *player)) {
        return;
    }
    const double now = _world.GetTime().GameTime();
    if (!_goal || _goal->done() || now > _goal->deadline) {
        if (_goal && now > _goal->deadline && !_goal->done()) {
            _blocked.push_back({_goal->target, now + kBlockedGoalSeconds});
        }
        std::erase_if(_blocked,
                      [now](const BlockedTarget& blocked) { return now > blocked.until; });
        _goal = ChooseGoal(*session, *player);
        _pathTime = -1.0;
    }
    if (_goal) {
        Walk(*player, _goal->target);
    } else {
        Release();
    }
}

std::optional<AutoplayBot::Goal> AutoplayBot::ChooseGoal(GameController& session, Player& player) {
    if (auto goal = DeliverGoal(session, player)) {
        return goal;
    }
    if (auto goal = BuildGoal(session, player)) {
        return goal;
    }
    if (const Siphon* build = CheapestBuild(session);
        build != nullptr &&
        Cash(player) + StoredCash(session) >= build->RemainingRequiredCurrencies().Cash) {
        if (auto goal = CashGoal(session, player)) {
            return goal;
        }
    }
    if (auto goal = DeskGoal(session)) {
        return goal;
    }
    if (auto goal = RestockGoal(session, player, 0.5f)) {
        return goal;
    }
    if (auto goal = CashGoal(session, player)) {
        return goal;
    }
    if (auto goal = UpgradeGoal(session, player)) {
        return goal;
    }
    return RestockGoal(session, player, 1.0f);
}

std::optional<AutoplayBot::Goal> AutoplayBot::DeliverGoal(GameController& session, Player& player) {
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
    engine::Ref<ShopDepotSpot> depot = *best;
    const glm::vec3 target = best->GetTransform().Position();
    return Goal{"deliver", target,
                [depot, &player] { return !Active(depot.Get()) || !Accepts(*depot, player); },
                Deadline(player, target)};
}

std::optional<AutoplayBot::Goal> AutoplayBot::BuildGoal(GameController& session, Player& player) {
    Siphon* best = CheapestBuild(session);
    if (best == nullptr || best->RemainingRequiredCurrencies().Cash > Cash(player)) {
        return std::nullopt;
    }
    engine::Ref<Siphon> siphon = *best;
    const glm::vec3 target = best->GetTransform().Position();
    return Goal{"build", target, [siphon] { return !Active(siphon.Get()) || siphon->Completed(); },
                Deadline(player, target) + 10.0};
}

std::optional<AutoplayBot::Goal> AutoplayBot::DeskGoal(GameController& session) {
    for (ShopManager* shop : OpenShops(session)) {
        const bool waiting = shop->CurrentCustomer() || !shop->BuyingNpcsAtFrontDesk().empty();
        if (!shop->Built() || !waiting || Active(shop->Cashier()) ||
            !shop->CheckoutSpotTransform()) {
            continue;
        }
        engine::Ref<ShopManager> ref = *shop;
        return Goal{"front desk", shop->CheckoutSpotTransform()->Position(),
                    [ref] {
                        return !ref.Get() || Active(ref->Cashier()) ||
                               (!ref->CurrentCustomer() && ref->BuyingNpcsAtFrontDesk().empty());
                    },
                    _world.GetTime().GameTime() + 20.0};
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Goal> AutoplayBot::RestockGoal(GameController& session, Player& player,
                                                          float belowFill) {
    if (player.IsCarryingItem() || player.CarryCapacity() <= 0) {
        return std::nullopt;
    }
    ShopStorage* best = nullptr;
    StorageSpot* bestStorage = nullptr;
    float bestFill = belowFill;
    for (ShopManager* shop : OpenShops(session)) {
        for (ShopStorage* shelf : BuiltShelves(*shop)) {
            const float fill = Fill(*shelf);
            if (fill >= bestFill) {
                continue;
            }
            for (const auto& ref : shop->Storages()) {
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
    const auto wanted = static_cast<std::size_t>(
        std::min(player.CarryCapacity(), stack.MaxItemCount() - stack.ItemCount()));
    const glm::vec3 target = bestStorage->GetTransform().Position();
    return Goal{"restock", target,
                [&player, wanted] { return player.CarriedItems().size() >= wanted; },
                Deadline(player, target)};
}

std::optional<AutoplayBot::Goal> AutoplayBot::CashGoal(GameController& session, Player& player) {
    CashStack* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 from = player.GetTransform().Position();
    for (ShopManager* shop : OpenShops(session)) {
        CashStack* stack = shop->GetCashStack();
        if (!Active(stack) || stack->StoredCash() <= 0) {
            continue;
        }
        const float distance = FlatDistance(from, stack->GetTransform().Position());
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
    return Goal{"collect cash", target,
                [stack] { return !stack.Get() || stack->StoredCash() <= 0; },
                Deadline(player, target)};
}

std::optional<AutoplayBot::Goal> AutoplayBot::UpgradeGoal(GameController& session, Player& player) {
    const double now = _world.GetTime().GameTime();
    PopupManager* popups = session.GetPopupManager();
    if (now < _deskCooldownUntil || popups == nullptr) {
        return std::nullopt;
    }
    // Upgrades wait while the cash is saved for the next build; hires pay for themselves.
    const Siphon* build = CheapestBuild(session);
    const int spare =
        Cash(player) - (build != nullptr ? build->RemainingRequiredCurrencies().Cash : 0);
    for (ShopManager* shop : OpenShops(session)) {
        const engine::Component* desk = nullptr;
        if (Active(shop->HrSpotInteractive()) &&
            CheapestAffordable(*shop, kHiringLines, Cash(player))) {
            desk = shop->HrSpotInteractive();
        } else if (Active(shop->UpgradeSpotInteractive()) &&
                   CheapestAffordable(*shop, kDeskLines, spare)) {
            desk = shop->UpgradeSpotInteractive();
        }
        if (desk == nullptr) {
            continue;
        }
        _deskCooldownUntil = now + kDeskCooldownSeconds;
        return Goal{"desk", desk->GetTransform().Position(),
                    [popups] { return popups->IsShowingPopup(); }, now + 12.0};
    }
    return std::nullopt;
}

double AutoplayBot::Deadline(const Player& player, glm::vec3 target) const {
    const float speed = std::max(player.MoveSpeed(), 1.0f);
    const float distance = FlatDistance(player.GetTransform().Position(), target);
    return _world.GetTime().GameTime() + kGoalSlackSeconds + kDetourFactor * distance / speed;
}

bool AutoplayBot::Blocked(glm::vec3 target) const {
    return std::any_of(_blocked.begin(), _blocked.end(), [target](const BlockedTarget& blocked) {
        return FlatDistance(blocked.target, target) < 0.1f;
    });
}

bool AutoplayBot::HandlePopup(GameController& session, Player& player) {
    PopupManager* popups = session.GetPopupManager();
    if (popups == nullptr || !popups->IsShowingPopup()) {
        _popupSince = -1.0;
        return false;
    }
    const double now = _world.GetTime().GameTime();
    Release();
    if (_popupSince < 0.0) {
        _popupSince = now;
    }
    if (now - _popupSince < kPopupSettleSeconds) {
        return true;
    }
    _popupSince = now;  // whatever the tap does, give it a moment to show
    for (Popup* open : popups->GetOpenPopups()) {
        if (const engine::Button* buy =
                PurchaseButton(*open, NearestShop(session, player), Cash(player))) {
            Tap(*buy);
            return true;
        }
        for (const engine::Button* button :
             open->GetGameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->GetGameObject().Name() == kCloseButtonName) {
                Tap(*button);
                return true;
            }
        }
    }
    return true;
}

void AutoplayBot::Tap(const engine::Button& button) {
    if (const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>()) {
        _world.Module<engine::EventSystem>().Click(rect->ScreenRect().Center());
    }
}

void AutoplayBot::Walk(Player& player, glm::vec3 target) {
    const glm::vec3 position = player.GetTransform().Position();
    if (FlatDistance(position, target) < kArriveDistance) {
        Release();
        return;
    }
    const double now = _world.GetTime().GameTime();
    if (_pathTime < 0.0 || now - _pathTime > kRepathSeconds ||
        FlatDistance(_pathTarget, target) > 0.1f) {
        _path = _world.Module<engine::NavigationModule>().Service().FindPath(position, target);
        _corner = 1;
        _pathTarget = target;
        _pathTime = now;
    }
    while (_corner < _path.size() && FlatDistance(position, _path[_corner]) < kCornerDistance) {
        ++_corner;
    }
    const glm::vec3 next = _corner < _path.size() ? _path[_corner] : target;
    Steer({next.x - position.x, next.z - position.z});
}

void AutoplayBot::Steer(glm::vec2 worldDirection) {
    if (glm::length(worldDirection) < 1e-4f) {
        Release();
        return;
    }
    // The player walks along the camera's right and forward: solve for the stick that maps there.
    glm::vec2 right{1.0f, 0.0f};
    glm::vec2 forward{0.0f, 1.0f};
    if (const engine::Camera* camera = engine::Camera::Main(_world)) {
        const glm::vec3 r = camera->GetTransform().Right();
        const glm::vec3 f = camera->GetTransform().Forward();
        right = {r.x, r.z};
        forward = {f.x, f.z};
    }
    const float det = right.x * forward.y - right.y * forward.x;
    if (std::abs(det) < 1e-5f) {
        return;
    }
    const glm::vec2 d = glm::normalize(worldDirection);
    const glm::vec2 stick = glm::normalize(glm::vec2((d.x * forward.y - d.y * forward.x) / det,
                                                     (right.x * d.y - right.y * d.x) / det));

    const engine::Screen& screen = _world.GetScreen();
    const glm::vec2 origin{screen.width * 0.5f, screen.height * 0.3f};
    // The stick reads the offset against its half size on each axis; going past it keeps the
    // direction and gives full speed.
    glm::vec2 halfSize{screen.width * 0.5f, screen.height * 0.5f};
    if (const engine::Joystick* joystick = FindJoystick()) {
        if (const auto* rect = joystick->GetGameObject().GetComponent<engine::RectTransform>()) {
            halfSize = glm::max(rect->ScreenRect().Size() * 0.5f, glm::vec2(1.0f));
        }
    }
    engine::Input& input = _world.Module<engine::Input>();
    const double now = _world.GetTime().GameTime();
    if (_touching && PlayerControls::moveInput == glm::vec2(0.0f) &&
        now - _touchBegan > kTouchIgnoredSeconds) {
        // The controls dropped the finger (a popup took the screen meanwhile): lift it, and
        // press again in a later frame, as a lift and a press in one frame would merge.
        Release();
        return;
    }
    if (!_touching) {
        // The press alone this frame: a move fed with it would land the press there instead.
        input.BeginTouch(kFinger, origin);
        _touching = true;
        _touchBegan = now;
        return;
    }
    input.MoveTouch(kFinger, origin + stick * halfSize * 1.5f);
}

const engine::Joystick* AutoplayBot::FindJoystick() {
    if (_joystick.Get() == nullptr) {
        _joystick = _world.FindFirstObjectByType<engine::Joystick>(true);
    }
    return _joystick.Get();
}

void AutoplayBot::Release() {
    if (_touching) {
        _world.Module<engine::Input>().EndTouch(kFinger);
        _touching = false;
    }
}

}  // namespace farmshop

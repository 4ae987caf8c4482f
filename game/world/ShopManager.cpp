/*
 * Takes one shop from its saved record through its purchase to its front-desk sales. Deserialize
 * restores counters, cash, workers and siphon; after it, Unlocked hands out the starting cash and
 * builds a shop that starts built. A saved built flag, that unlock and a completed payment all
 * lead to Build. At the desk, customers join the queue, the one at the head becomes the current
 * customer, and SellItems sells its basket and releases it. Each customer stores its own queue
 * place, which the shop must keep in step with the queue.
 */
#include "game/world/ShopManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/economy/Balance.h"
#include "game/economy/Currencies.h"
#include "game/economy/ItemData.h"
#include "game/economy/ShopData.h"
#include "game/save/RecordRepairs.h"
#include "game/session/Session.h"
#include "game/world/BuildCelebration.h"
#include "game/world/CashStack.h"
#include "game/world/Customer.h"
#include "game/world/HRSpot.h"
#include "game/world/HiredEmployee.h"
#include "game/world/Player.h"
#include "game/world/Siphon.h"
#include "game/world/UpgradeSpot.h"

namespace farmshop {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// The most a saved counter can hold: the line's cap, and for hires no more than the shop has
// workers to hire.
int SavedUpgradeCap(const ShopManager::Settings& settings, StatIncreaseType type) {
    // A negative maximum becomes 0, so the range given to the clamp never runs backwards. With a
    // line maximum of 5 and three employees, HiredAmount is held to 3.
    int cap = std::max(settings.shopData->MaxUpgradeAmount(type), 0);
    if (type == StatIncreaseType::HiredAmount) {
        cap = std::min(cap, static_cast<int>(settings.employees.size()));
    }
    return cap;
}

}  // namespace

void ShopManager::Configure(Settings settings) {
    MapElement::Configure(std::exchange(settings.element, {}));
    _settings = std::move(settings);
}

DataContainer ShopManager::Serialize() const {
    DataContainer data = MapElement::Serialize();
    if (const CashStack* stack = _settings.cashStack.Get()) {
        data.Set(CashStackKey, stack->Serialize());
    }
    if (const Siphon* siphon = _settings.buildCashSiphon.Get()) {
        data.Set(BuildCashSiphonKey, siphon->Serialize());
    }
    data.Set(BuiltKey, _built);
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        // Position i ties the counter, its key and the StatIncreaseType value together. Reordering
        // the enum without UpgradeKeys would load saved levels into the wrong lines.
        data.Set(UpgradeKeys[i], _upgrades[i]);
    }
    return data;
}

void ShopManager::Deserialize(DataContainer data) {
    MapElement::Deserialize(data);
    // The caps, the siphon's price and the unlock rule all come from the shop data, so without it
    // only the base element is restored.
    if (_settings.shopData == nullptr) {
        engine::Log::Error(
            "Shop '{}' has no shop data; check its entry in the map's data and in data/shops.json",
            Id());
        return;
    }
    if (!_settings.shopData->StartsLocked()) {
        // Only the flag: the unlock update follows in InitAfterDeserialize. Run from here, it
        // would build a shop that starts built before the lines below hide its built look again.
        _isUnlocked = true;
    }
    RecordRepairs repairs(fmt::format("shop '{}'", Id()));
    for (std::size_t i = 0; i < _upgrades.size(); ++i) {
        const int cap = SavedUpgradeCap(_settings, static_cast<StatIncreaseType>(i));
        _upgrades[i] = repairs.Clamped(UpgradeKeys[i], data.Get(UpgradeKeys[i], 0), 0, cap);
    }
    repairs.Report();
    // Has to follow the loop above, since the restored HiredAmount decides which employees are
    // activated.
    RefreshEmployees();
    if (CashStack* stack = _settings.cashStack.Get()) {
        SaveMap stackRecord = data.Get(CashStackKey, SaveMap{});
        stack->Deserialize(DataContainer(stackRecord));
    }
    if (HiredEmployee* cashier = _settings.cashier.Get()) {
        cashier->Deserialize(true, *this, DataContainer());
    }
    if (Siphon* siphon = _settings.buildCashSiphon.Get()) {
        SaveMap siphonRecord = data.Get(BuildCashSiphonKey, SaveMap{});
        siphon->Deserialize(this, _settings.shopData->ShopName(), std::string(),
                            Currencies{.Cash = _settings.shopData->BuildCost()},
                            _settings.shopData->RewardedXP(), DataContainer(siphonRecord));
        // Keeps a repeated Deserialize from subscribing twice, and tells OnDestroy whether there
        // is a subscription to take back.
        if (!_siphonSubscribed) {
            siphon->PaymentCompletedEvent.Subscribe(this, &ShopManager::OnPaymentCompleted);
            _siphonSubscribed = true;
        }
    }
    // Hidden first, whatever the scene holds, so that only Build brings the built look back.
    SetShown(_settings.builtContainer, false);
    // Passing true leaves out the celebration. OnShopBuiltEvent is still raised, so its listeners
    // must expect it while a save loads.
    if (data.Get(BuiltKey, false)) {
        Build(true);
    }
    if (HRSpot* desk = _settings.hrSpotInteractive.Get()) {
        desk->Init(*this);
    }
    if (UpgradeSpot* desk = _settings.upgradeSpotInteractive.Get()) {
        desk->Init(*this);
    }
}

void ShopManager::Unlocked(bool firstUnlock) {
    // Only the first unlock pays out. Later the stack's cash comes from its saved record, and
    // adding to it again would give the starting cash at each load.
    if (firstUnlock && _settings.shopData != nullptr) {
        if (CashStack* stack = _settings.cashStack.Get()) {
            stack->AddCash(_settings.shopData->StartingCash(), nullptr);
        }
    }
    // A shop restored as built already has the flag set, which keeps Build from running a second
    // time.
    if (!_built && _settings.shopData != nullptr && _settings.shopData->StartsBuilt()) {
        Build(true);
    }
}

void ShopManager::Build(bool fromInit) {
    // Set before the event is raised: BuildMission answers that event by asking Built(), and would
    // miss this shop if the flag came later.
    _built = true;
    OnShopBuiltEvent.Raise(_settings.shopData != nullptr ? _settings.shopData->Id() : Id());
    SetShown(_settings.dilapidatedContainer, false);
    ShowBuilt(fromInit);
    Session::StartSound(*this, "purchase");
    if (Siphon* siphon = _settings.buildCashSiphon.Get()) {
        siphon->SetActive(false);
    }
}

void ShopManager::ShowBuilt(bool fromInit) {
    SetShown(_settings.builtContainer, true);
    engine::GameObject* built = _settings.builtContainer.Get();
    if (fromInit || built == nullptr) {
        return;
    }
    BuildCelebration::Play(*this, *built);
}

void ShopManager::OnPaymentCompleted(Siphon& siphon) {
    // The false lets the celebration play, as this build was paid for during play. The XP is
    // granted only when the session has a player.
    Build(false);
    if (Player* player = Session::PlayerOf(*this)) {
        player->Stats().AddXP(siphon.RewardedXP());
    }
}

void ShopManager::RefreshEmployees() {
    for (std::size_t i = 0; i < _settings.employees.size(); ++i) {
        HiredEmployee* employee = _settings.employees[i].Get();
        if (employee == nullptr) {
            continue;
        }
        // With two hires and four employees, indices 0 and 1 are activated and 2 and 3 switched
        // off. An empty entry still occupies its index and so uses up a hire.
        const bool hired = static_cast<int>(i) < UpgradeHiredAmount();
        employee->GetGameObject().SetActive(hired);
        if (hired) {
            employee->Deserialize(false, *this, DataContainer());
        }
    }
}

void ShopManager::AddToBuyingNPC(Customer& npc) {
    _buyingNpcs.emplace_back(npc);
}

void ShopManager::AddToFrontDeskQueue(Customer& customer) {
    // The size before the append is the index the customer is about to get: 0 in an empty queue, 2
    // behind two others.
    customer._frontDeskPlace = static_cast<int>(_buyingNpcsAtFrontDesk.size());
    _buyingNpcsAtFrontDesk.emplace_back(customer);
}

void ShopManager::LeaveFrontDeskQueue(const Customer& customer) {
    const int place = FrontDeskQueueIndex(customer);
    if (place < 0) {
        return;
    }
    _buyingNpcsAtFrontDesk.erase(_buyingNpcsAtFrontDesk.begin() + place);
    // Everyone behind the gap has moved up, so their stored places must follow. Removing place 1
    // from a queue of four turns places 2 and 3 into 1 and 2; left stale, they would make
    // FrontDeskQueueIndex answer -1.
    for (std::size_t i = static_cast<std::size_t>(place); i < _buyingNpcsAtFrontDesk.size(); ++i) {
        if (Customer* behind = _buyingNpcsAtFrontDesk[i].Get()) {
            behind->_frontDeskPlace = static_cast<int>(i);
        }
    }
}

int ShopManager::FrontDeskQueueIndex(const Customer& customer) const {
    // The customer keeps the place it was given; the queue confirms it is still there.
    const int place = customer._frontDeskPlace;
    // A customer that has left keeps its old number, so the number alone proves nothing: the entry
    // at that place must be this very customer. The bounds tests come first because they guard the
    // index.
    const bool queued = place >= 0 &&
                        static_cast<std::size_t>(place) < _buyingNpcsAtFrontDesk.size() &&
                        _buyingNpcsAtFrontDesk[static_cast<std::size_t>(place)].Get() == &customer;
    return queued ? place : -1;
}

void ShopManager::ArriveAtFrontOfQueue(Customer& customer) {
    _currentCustomer = customer;
    customer.StandOnCheckOut();
}

void ShopManager::SellItems() {
    // Empty until ArriveAtFrontOfQueue sets it, so a fill with nobody at the head sells nothing.
    Customer* customer = _currentCustomer.Get();
    if (customer == nullptr) {
        return;
    }
    CashStack* stack = _settings.cashStack.Get();
    if (stack == nullptr) {
        engine::Log::Error("Shop '{}' has no cash stack to take payments; check its scene data",
                           Id());
        return;
    }
    // Each pass makes one payment and raises one sale event. The loop relies on Pay to bring
    // BuyCount down; nothing here lowers it.
    while (customer->BuyCount() > 0 && customer->ItemToBuy() != nullptr) {
        customer->Pay(*stack);
        const ItemData& item = *customer->ItemToBuy();
        ItemSoldEvent.Raise(*customer, item);
        if (Player* player = Session::PlayerOf(*this)) {
            player->Stats().AddSoldItem(item);
        }
    }
    stack->Punch();
    Session::StartSound(*this, "cCoin");
    if (customer->BuyCount() <= 0) {
        ReleaseCurrentCustomer(*customer);
    }
}

void ShopManager::ReleaseCurrentCustomer(Customer& customer) {
    customer.SendHome();
    LeaveFrontDeskQueue(customer);
    std::erase_if(_buyingNpcs,
                  [&customer](const engine::Ref<Customer>& npc) { return npc.Get() == &customer; });
    // Cleared so that further fills sell nothing until the next customer arrives at the head.
    _currentCustomer.Reset();
}

float ShopManager::MultiplayerValue() const {
    const Session* session = Session::Of(*this);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    if (balance == nullptr) {
        return 0.0f;
    }
    // At 0.1 per upgrade, three earnings upgrades give 0.3. Without a session or balance the bonus
    // is 0.
    return balance->PlayerEarningIncremental * static_cast<float>(UpgradeEarning());
}

void ShopManager::BuildSiphonBuild(const std::string& id) {
    OnBuiltEvent.Raise(id);
}

int ShopManager::UpgradeCount(StatIncreaseType type) const {
    // The cast turns a negative enum value into a huge index, so the single comparison below
    // rejects values at both ends.
    const auto line = static_cast<std::size_t>(type);
    return line < _upgrades.size() ? _upgrades[line] : 0;
}

void ShopManager::IncreaseUpgrade(StatIncreaseType type) {
    if (const auto line = static_cast<std::size_t>(type); line < _upgrades.size()) {
        // The line's cap is not checked here, so callers must do so first; a counter above it is
        // cut back at the next load. Raised before the event, so listeners read the new level.
        ++_upgrades[line];
        UpgradeBoughtEvent.Raise(type);
    } else {
        engine::Log::Error("Shop '{}' has no upgrade line {}", Id(), static_cast<int>(type));
    }
}

void ShopManager::OnDestroy() {
    // Takes the subscription back so that a siphon outliving the shop does not call into it.
    if (Siphon* siphon = _settings.buildCashSiphon.Get(); siphon && _siphonSubscribed) {
        siphon->PaymentCompletedEvent.Unsubscribe(this, &ShopManager::OnPaymentCompleted);
    }
}

}  // namespace farmshop

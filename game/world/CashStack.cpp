/*
 * Keeps an exact sum of cash and a list of bill objects that illustrates it. AddCash raises the
 * sum and adds the bills still lacking; Collect pays the sum to the player in the pile, sends the
 * bills flying and empties both. PlayerEnter and PlayerExit set which player that is, and AddCash
 * collects at once while one is present. A bill's index in the list is also its slot in the grid,
 * so bills are added at the end and cleared together.
 */
#include "game/world/CashStack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "game/economy/Int32Arithmetic.h"
#include "game/economy/PlayerStats.h"
#include "game/save/RecordRepairs.h"
#include "game/session/Session.h"
#include "game/world/Player.h"

namespace farmshop {

void CashStack::Configure(Settings settings) {
    const std::string& name = GetGameObject().Name();
    _settings = std::move(settings);
    // AddCash divides by this amount, so it must not be 0.
    if (_settings.amountPerCash < 1) {
        engine::Log::Error("'{}' has {} cash per bill; it must be at least 1, so 1 is used", name,
                           _settings.amountPerCash);
        _settings.amountPerCash = 1;
    }
    _settings.grid = _settings.grid.Checked(name);
}

void CashStack::AddCash(int cash, engine::Transform* origin) {
    _storedCash = WrappingAdd(_storedCash, cash);
    // Rounded up, so a partly filled bill still shows: 25 cash at 10 per bill gives 3 bills, or 2
    // when maxCashCount is 2. The limit is applied as a double, before the conversion to int.
    const double bills = std::ceil(static_cast<double>(_storedCash) / _settings.amountPerCash);
    const int wanted =
        static_cast<int>(std::min(bills, static_cast<double>(_settings.maxCashCount)));
    const int previous = static_cast<int>(_cashList.size());
    for (int index = previous; index < wanted; ++index) {
        AddBill(index, origin);
    }
    if (_interactingPlayer) {
        Collect();
    }
}

void CashStack::AddBill(int index, engine::Transform* origin) {
    engine::GameObject& object = GetWorld().Instantiate(_settings.cashTemplate, &CashParent());
    FlyingCurrency* bill = object.GetComponent<FlyingCurrency>();
    if (bill == nullptr) {
        engine::Log::Error("The cash template '{}' of '{}' has no FlyingCurrency; add one to it",
                           _settings.cashTemplate.Name(), GetGameObject().Name());
        // The rejected object never enters the list, so the next AddCash tries that slot again.
        GetWorld().Destroy(object);
        return;
    }
    _cashList.emplace_back(bill);
    engine::Transform& transform = object.GetTransform();
    const glm::vec3 slot = _settings.grid.Position(index);
    if (origin == nullptr) {
        transform.SetLocalPosition(slot);
    } else {
        // The bill starts at the origin's world position, while its slot is local to the cash
        // parent.
        transform.SetPosition(origin->Position());
        bill->Land(slot, FlyingCurrency::Swerve(index));
    }
}

void CashStack::PlayerEnter(Player& player) {
    _interactingPlayer = player;
    Collect();
}

void CashStack::PlayerExit(Player& /*player*/) {
    _interactingPlayer.Reset();
}

void CashStack::Collect() {
    Player* player = _interactingPlayer.Get();
    Session* session = Session::Of(*this);
    // Without a session the pile can still be collected; only the reward display is left out.
    if (player == nullptr || _storedCash == 0 || (session != nullptr && session->Visiting())) {
        return;
    }
    const int amount = _storedCash;
    const int count = static_cast<int>(_cashList.size());
    for (int index = 0; index < count; ++index) {
        if (FlyingCurrency* bill = _cashList[index].Get()) {
            // The last bill leaves first: of 5 bills, index 4 waits 0 seconds and index 0 waits
            // 0.08.
            bill->Collect(*player, static_cast<float>(count - 1 - index) * CollectDelayStep,
                          FlyingCurrency::Swerve(index));
        }
    }
    if (amount > 0) {
        player->Stats().AddCash(amount);
    }
    if (session != nullptr) {
        session->ShowCashReward(amount, GetTransform());
    }
    Session::StartSound(*this, "siphon");
    // Sum and list are emptied before the event, so a handler that adds cash starts a new pile
    // from slot 0. The event still reports the collected sum from the local copy.
    _storedCash = 0;
    _cashList.clear();
    CollectedEvent.Raise(amount);
}

void CashStack::Punch() {
    engine::Transform* bills = _settings.cashParent.Get();
    if (bills == nullptr) {
        return;
    }
    // A punch on a punch would drift the rest scale, so the last one ends here.
    engine::TweenSystem& tweens = engine::TweenSystem::Of(*this);
    tweens.Kill(*bills);
    // Killing a punch midway can leave the scale off, so it is put back to 1, which is taken as
    // the bills' resting scale.
    bills->SetLocalScale(glm::vec3(1.0f));
    tweens.PunchScale(*bills, SalePunch, SalePunchSeconds, 1, 1.0f);
}

DataContainer CashStack::Serialize() const {
    DataContainer data;
    data.Set(StoredCashKey, _storedCash);
    return data;
}

// The record is the whole pile: a pile restored twice (by its shop and again by the map
// manager) must not count its cash twice.
void CashStack::Deserialize(DataContainer data) {
    // Bills already flying to a player have left the list in Collect, so they are not destroyed
    // here.
    for (const engine::Ref<FlyingCurrency>& bill : _cashList) {
        if (FlyingCurrency* live = bill.Get()) {
            GetWorld().Destroy(live->GetGameObject());
        }
    }
    _cashList.clear();
    _storedCash = 0;
    RecordRepairs repairs(fmt::format("cash pile '{}'", GetGameObject().Name()));
    // AddCash adds to the sum, which is why it was zeroed above. The null origin puts the bills
    // straight into their slots, and a missing record counts as 0.
    AddCash(
        repairs.Clamped(StoredCashKey, data.Get(StoredCashKey, 0), 0, PlayerStats::MaxSavedAmount),
        nullptr);
    repairs.Report();
}

engine::Transform& CashStack::CashParent() const {
    engine::Transform* parent = _settings.cashParent.Get();
    return parent != nullptr ? *parent : GetTransform();
}

}  // namespace farmshop

/*
 * Runs a shop worker as a state machine that carries goods from storages to shelves. Deserialize
 * sets speed and capacity and enters the start state; from then on Update ticks the current state
 * and ChangeState switches to whatever it answers. A round goes from idle to a storage, pickup,
 * idle again, a shelf and delivery, with the carried pile deciding which way idle turns. States
 * steer the agent and open or close interaction through the employee, and the items themselves
 * change hands outside the ticks. Static employees skip both per-frame updates.
 */
#include "game/world/HiredEmployee.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/economy/Balance.h"
#include "game/economy/WorkerData.h"
#include "game/session/Session.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"
#include "game/world/StorageSpot.h"

namespace farmshop {
namespace {

bool IsActive(const engine::Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

bool IsFull(const ItemStack& stack) {
    return stack.ItemCount() >= stack.MaxItemCount();
}

// A shelf without a stack has no free places, so it never beats another shelf in ChooseBestShelf.
int FreePlaces(const ShopStorage& shelf) {
    const ItemStack* stack = shelf.GetItemStack();
    return stack != nullptr ? stack->MaxItemCount() - stack->ItemCount() : 0;
}

// A shelf without a stack is not empty: it could take no goods, so RandomEmpty must not draw it.
// The pointer itself must not be null.
bool IsEmpty(const ShopStorage* shelf) {
    const ItemStack* stack = shelf->GetItemStack();
    return stack != nullptr && stack->ItemCount() == 0;
}

// Zero without a session or balance, which leaves the worker at its normal walking speed whatever
// the upgrade level.
float HireSpeedStep(const engine::Component& from) {
    const Session* session = Session::Of(from);
    const Balance* balance = session ? session->GetBalance() : nullptr;
    return balance != nullptr ? balance->HiresSpeedIncremental : 0.0f;
}

ShopStorage* RandomPick(std::span<ShopStorage* const> shelves) {
    if (shelves.empty()) {
        return nullptr;
    }
    const int index = engine::Random::Global().Range(0, static_cast<int>(shelves.size()));
    return shelves[static_cast<std::size_t>(index)];
}

// One of the empty candidates, drawn as RandomPick draws from a list of only those.
ShopStorage* RandomEmpty(std::span<ShopStorage* const> candidates) {
    const auto count = std::count_if(candidates.begin(), candidates.end(), IsEmpty);
    if (count == 0) {
        return nullptr;
    }
    // The draw is a rank among the empty shelves, and only those count it down. For shelves full,
    // empty, empty and a draw of 1, the first empty one lowers it to 0 and the second is returned.
    int index = engine::Random::Global().Range(0, static_cast<int>(count));
    for (ShopStorage* shelf : candidates) {
        if (IsEmpty(shelf) && index-- == 0) {
            return shelf;
        }
    }
    return nullptr;
}

}  // namespace

const int HiredEmployee::SpeedHash = CharacterAnimator::StringToHash("Speed");
const int HiredEmployee::CarryHash = CharacterAnimator::StringToHash("Carry");
const int HiredEmployee::IdleSleepingHash = CharacterAnimator::StringToHash("IdleSleeping");

// ----- States -----

class HiredEmployee::StartState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::Start; }
    StateBase* Tick() override;
    // The state object is reused, so without the reset a worker initialised again would find the
    // count already used up and skip the wait.
    StartState& Restart() {
        _frameCount = 0;
        return *this;
    }

private:
    int _frameCount = 0;
};

class HiredEmployee::IdleState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::Idle; }
    void OnEnterState() override;
    void OnExitState() override;
    StateBase* Tick() override;

private:
    StateBase* DecideWithGoods();
    StateBase* DecideEmptyHanded();
};

class HiredEmployee::GoToStorageState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::GoToStorage; }
    StorageSpot* Storage() const override { return _storage.Get(); }
    GoToStorageState& Towards(StorageSpot& storage);
    void OnEnterState() override;
    StateBase* Tick() override;

private:
    engine::Ref<StorageSpot> _storage;
    // A copy taken by Towards; the walk does not follow a storage that moves afterwards.
    glm::vec3 _targetPosition{0.0f};
};

class HiredEmployee::PickupState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::Pickup; }
    void OnEnterState() override;
    StateBase* Tick() override;
};

class HiredEmployee::GoToShelfState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::GoToShelf; }
    ShopStorage* Shelf() const override { return _shelf.Get(); }
    GoToShelfState& Towards(ShopStorage& shelf);
    void OnEnterState() override;
    StateBase* Tick() override;

private:
    engine::Ref<ShopStorage> _shelf;
    glm::vec3 _targetPosition{0.0f};
};

class HiredEmployee::DeliverState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::Deliver; }
    ShopStorage* Shelf() const override { return _shelf.Get(); }
    DeliverState& At(ShopStorage& shelf) {
        _shelf = shelf;
        return *this;
    }
    void OnEnterState() override;
    StateBase* Tick() override;

private:
    engine::Ref<ShopStorage> _shelf;
};

class HiredEmployee::CashierState final : public StateBase {
public:
    using StateBase::StateBase;
    StateKind Kind() const override { return StateKind::Cashier; }
    void OnEnterState() override;
    StateBase* Tick() override { return nullptr; }
};

// One object of each state, all bound to the same employee. Transitions hand out addresses inside
// this struct, so it must outlive each use of _currentState.
struct HiredEmployee::States {
    explicit States(HiredEmployee& employee)
        : start(employee),
          idle(employee),
          goToStorage(employee),
          pickup(employee),
          goToShelf(employee),
          deliver(employee),
          cashier(employee) {}

    StartState start;
    IdleState idle;
    GoToStorageState goToStorage;
    PickupState pickup;
    GoToShelfState goToShelf;
    DeliverState deliver;
    CashierState cashier;
};

HiredEmployee::StateBase* HiredEmployee::StartState::Tick() {
    ++_frameCount;
    // With StartFrames at 6, five ticks answer null and the sixth moves on to idle.
    if (_frameCount < StartFrames) {
        return nullptr;
    }
    return &_employee._states->idle;
}

void HiredEmployee::IdleState::OnEnterState() {
    _employee.StopAgent(true);
    _employee._canInteract = false;
}

// Also runs on each frame in which idle answers itself, so what is done here must bear repeating.
void HiredEmployee::IdleState::OnExitState() {
    if (CharacterAnimator* animator = _employee._settings.animator.Get()) {
        animator->SetBool(IdleSleepingHash, false);
    }
    if (engine::GameObject* sleep = _employee._settings.sleepEffect.Get()) {
        sleep->SetActive(false);
    }
}

HiredEmployee::StateBase* HiredEmployee::IdleState::Tick() {
    if (_employee._staticEmployee) {
        return &_employee._states->cashier;
    }
    return _employee.IsCarryingItem() ? DecideWithGoods() : DecideEmptyHanded();
}

HiredEmployee::StateBase* HiredEmployee::IdleState::DecideWithGoods() {
    // Towards stores the target before the state is entered, as the shared state object still
    // holds the one from its last walk.
    if (ShopStorage* shelf = ChooseBestShelf(_employee.ShelvesWithRoomForCarriedType())) {
        _employee._noShelfLogged = false;
        return &_employee._states->goToShelf.Towards(*shelf);
    }
    // The flag is cleared once a shelf is found, so each stretch without one logs a single line
    // instead of one per frame.
    if (!_employee._noShelfLogged) {
        engine::Log::Info("no shelfs found");
        _employee._noShelfLogged = true;
    }
    return this;
}

HiredEmployee::StateBase* HiredEmployee::IdleState::DecideEmptyHanded() {
    // The shelf only decides which type to fetch; it is not remembered, and a new one is chosen
    // once the pile is full. If its type has no active storage, idle tries again next frame, and a
    // random pick among empty shelves may then differ.
    const ShopStorage* shelf = ChooseBestShelf(_employee.ActiveShelves());
    StorageSpot* storage = shelf != nullptr ? _employee.StorageFor(shelf->GetItemData()) : nullptr;
    if (storage == nullptr) {
        return this;
    }
    return &_employee._states->goToStorage.Towards(*storage);
}

HiredEmployee::GoToStorageState& HiredEmployee::GoToStorageState::Towards(StorageSpot& storage) {
    _storage = storage;
    _targetPosition = storage.GetTransform().Position();
    return *this;
}

void HiredEmployee::GoToStorageState::OnEnterState() {
    _employee.StopAgent(false);
    _employee._canInteract = false;
}

// Arrival is tested first, so a worker already at the storage does not ask for a path. Otherwise
// the destination is set again each frame, and a failure is logged and retried on the next one.
HiredEmployee::StateBase* HiredEmployee::GoToStorageState::Tick() {
    if (_employee.InRange(_targetPosition)) {
        return &_employee._states->pickup;
    }
    if (!_employee.WalkTo(_targetPosition)) {
        engine::Log::Error("Could not set Storage destination for employee.");
    }
    return nullptr;
}

// Standing still with interaction open is what lets the storage hand over items; Tick only watches
// the pile grow.
void HiredEmployee::PickupState::OnEnterState() {
    _employee.StopAgent(true);
    _employee._canInteract = true;
}

HiredEmployee::StateBase* HiredEmployee::PickupState::Tick() {
    // Only a full pile ends the pickup. There is no time limit, so a worker with 2 of 3 items
    // keeps standing here until the third arrives.
    if (static_cast<int>(_employee.CarriedItems().size()) < _employee._carryCapacity) {
        return nullptr;
    }
    return &_employee._states->idle;
}

HiredEmployee::GoToShelfState& HiredEmployee::GoToShelfState::Towards(ShopStorage& shelf) {
    _shelf = shelf;
    // A shelf without a delivery point is served from its own place.
    const engine::Transform* point = shelf.WorkerDeliveryPoint();
    _targetPosition = point != nullptr ? point->Position() : shelf.GetTransform().Position();
    return *this;
}

void HiredEmployee::GoToShelfState::OnEnterState() {
    _employee.StopAgent(false);
    _employee._canInteract = false;
}

HiredEmployee::StateBase* HiredEmployee::GoToShelfState::Tick() {
    // Looked up on every tick, because the shelf may be destroyed during the walk; the worker then
    // decides anew with its goods still in hand.
    ShopStorage* shelf = _shelf.Get();
    if (shelf == nullptr) {
        return &_employee._states->idle;
    }
    if (_employee.InRange(_targetPosition)) {
        return &_employee._states->deliver.At(*shelf);
    }
    if (!_employee.WalkTo(_targetPosition)) {
        engine::Log::Error("Could not set Shelf destination for employee.");
    }
    return nullptr;
}

void HiredEmployee::DeliverState::OnEnterState() {
    _employee.StopAgent(true);
    _employee._canInteract = true;
}

HiredEmployee::StateBase* HiredEmployee::DeliverState::Tick() {
    const ShopStorage* shelf = _shelf.Get();
    const ItemStack* stack = shelf != nullptr ? shelf->GetItemStack() : nullptr;
    // Tested before the shelf's fill, so a worker whose last item also filled the shelf goes idle
    // instead of looking for another shelf.
    if (!_employee.IsCarryingItem() || stack == nullptr) {
        return &_employee._states->idle;
    }
    if (!IsFull(*stack)) {
        return nullptr;
    }
    // Goods are left over, so the worker heads straight for another shelf of that type. The list
    // leaves out full shelves, so this one cannot be drawn again, and the draw is even, without
    // the preference for empty shelves.
    if (ShopStorage* next = RandomPick(_employee.ShelvesWithRoomForCarriedType())) {
        return &_employee._states->goToShelf.Towards(*next);
    }
    return &_employee._states->idle;
}

void HiredEmployee::CashierState::OnEnterState() {
    _employee.StopAgent(false);
    _employee._canInteract = true;
    engine::Transform& transform = _employee.GetTransform();
    // LookAt takes a point, not a direction, so the target is one unit along negative z from where
    // the employee stands.
    transform.LookAt(transform.Position() + glm::vec3(0.0f, 0.0f, -1.0f));
}

// ----- Employee -----

HiredEmployee::HiredEmployee() = default;
// Defined here because destroying the unique_ptr needs the complete States type, which the header
// only declares.
HiredEmployee::~HiredEmployee() = default;

void HiredEmployee::Configure(Settings settings) {
    // Hands the character record to the base class and leaves an empty one in the settings stored
    // below.
    Character::Configure(std::exchange(settings.character, {}));
    _settings = std::move(settings);
    // Workers switch it at every state; the cashier keeps the designer's answer.
    _canInteract = _settings.canInteract;
}

// Can be called repeatedly. A static employee only gets its shop and the flag, so it keeps its
// configured interaction answer and needs no worker data.
void HiredEmployee::Deserialize(bool staticEmployee, ShopManager& shop,
                                DataContainer /*dataContainer*/) {
    _shop = shop;
    _staticEmployee = staticEmployee;
    if (staticEmployee) {
        return;
    }
    if (_settings.workerData == nullptr) {
        engine::Log::Error("Worker '{}' of shop '{}' has no worker data; it stays idle",
                           GetGameObject().Name(), shop.Id());
        return;
    }
    if (engine::NavMeshAgent* agent = _settings.agent.Get()) {
        // The upgrade level scales the balance's step: a step of 0.5 at level 3 adds 1.5 to the
        // normal speed. It is computed from the base value, so initialising again does not add it
        // twice.
        agent->SetSpeed(_settings.workerData->NormalWalkSpeed() +
                        HireSpeedStep(*this) * static_cast<float>(shop.UpgradeHireSpeed()));
    }
    SetInteractionSpeed(WorkerInteractionSpeed);
    _carryCapacity = _settings.workerData->NormalCarryCapacity() + shop.UpgradeHireCapacity();
    // Kept across initialisations, so the worker goes on using the same state objects.
    if (!_states) {
        _states = std::make_unique<States>(*this);
    }
    // Assigned directly, not through ChangeState: there may be no current state yet, and no exit
    // or enter hook runs here.
    _currentState = &_states->start.Restart();
}

// Types are compared by address, so equal records at different addresses count as different types.
// An empty pile takes any type as long as the capacity is above zero.
bool HiredEmployee::CanCarryItem(const ItemData& itemData) const {
    const ItemData* bottom = BottomCarriedItemData();
    if (IsCarryingItem() && bottom != &itemData) {
        return false;
    }
    return static_cast<int>(CarriedItems().size()) < _carryCapacity;
}

const ItemData* HiredEmployee::BottomCarriedItemData() const {
    const Item* bottom = CarriedItems().empty() ? nullptr : CarriedItems().front().Get();
    return bottom != nullptr ? bottom->GetItemData() : nullptr;
}

float HiredEmployee::MoveSpeed() const {
    const engine::NavMeshAgent* agent = _settings.agent.Get();
    return agent != nullptr ? agent->Speed() : 0.0f;
}

ShopStorage* HiredEmployee::ChooseBestShelf(std::span<ShopStorage* const> candidates) {
    if (candidates.empty()) {
        return nullptr;
    }
    if (ShopStorage* empty = RandomEmpty(candidates)) {
        return empty;
    }
    ShopStorage* best = candidates.front();
    int mostFree = 0;
    for (ShopStorage* shelf : candidates) {
        const int free = FreePlaces(*shelf);
        // Strictly greater, so the first of equals wins: free places of 2, 5 and 5 give the second
        // shelf. If none has room, nothing passes the test and the first candidate stands.
        if (free > mostFree) {
            mostFree = free;
            best = shelf;
        }
    }
    return best;
}

void HiredEmployee::Update() {
    if (_staticEmployee || !_currentState) {
        return;
    }
    UpdateAnimator();
    // A state that answers itself is left and entered again, while null keeps it running without
    // either hook.
    if (StateBase* next = _currentState->Tick()) {
        ChangeState(*next);
    }
}

void HiredEmployee::LateUpdate() {
    if (_staticEmployee || !_currentState) {
        return;
    }
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Overrides whatever height the movement of this frame produced; x and z are kept.
    position.y = GroundHeight;
    transform.SetPosition(position);
}

// Needs a current state. The old state cleans up before the pointer moves, and the new one is
// already current when its enter hook runs.
void HiredEmployee::ChangeState(StateBase& next) {
    _currentState->OnExitState();
    _currentState = &next;
    _currentState->OnEnterState();
}

void HiredEmployee::UpdateAnimator() {
    CharacterAnimator* animator = _settings.animator.Get();
    if (animator == nullptr) {
        return;
    }
    const engine::NavMeshAgent* agent = _settings.agent.Get();
    // Uses the actual velocity, not the configured speed, so the value falls to zero when the
    // worker stands.
    animator->SetFloat(SpeedHash, agent != nullptr ? glm::length(agent->Velocity()) : 0.0f);
    animator->SetBool(CarryHash, IsCarryingItem());
}

void HiredEmployee::StopAgent(bool stopped) {
    if (engine::NavMeshAgent* agent = _settings.agent.Get()) {
        agent->SetStopped(stopped);
    }
}

// Also false without an agent, so such a worker logs an error on each frame of a walk.
bool HiredEmployee::WalkTo(glm::vec3 target) {
    engine::NavMeshAgent* agent = _settings.agent.Get();
    return agent != nullptr && agent->SetDestination(target);
}

bool HiredEmployee::InRange(glm::vec3 target) const {
    // Height is left out because the worker is held at GroundHeight: a target at height 0.5 would
    // stay at least 0.4 away in three dimensions and never come within InRangeDistance.
    return glm::distance(XZ(GetTransform().Position()), XZ(target)) <= InRangeDistance;
}

std::span<ShopStorage* const> HiredEmployee::ActiveShelves() {
    // Clearing keeps the vector's capacity, so rebuilding the list each frame does not normally
    // allocate. It also invalidates the span handed out before.
    _shelves.clear();
    if (const ShopManager* shop = _shop.Get()) {
        for (const engine::Ref<ShopStorage>& ref : shop->Shelves()) {
            ShopStorage* shelf = ref.Get();
            if (shelf != nullptr && IsActive(*shelf)) {
                _shelves.push_back(shelf);
            }
        }
    }
    return _shelves;
}

std::span<ShopStorage* const> HiredEmployee::ShelvesWithRoomForCarriedType() {
    const ItemData* carried = BottomCarriedItemData();
    // Called for its effect on _shelves, which the filter below then narrows in place.
    ActiveShelves();
    std::erase_if(_shelves, [carried](const ShopStorage* shelf) {
        const ItemStack* stack = shelf->GetItemStack();
        return stack == nullptr || stack->GetItemData() != carried || IsFull(*stack);
    });
    return _shelves;
}

StorageSpot* HiredEmployee::StorageFor(const ItemData* itemData) const {
    const ShopManager* shop = _shop.Get();
    if (shop == nullptr || itemData == nullptr) {
        return nullptr;
    }
    for (const engine::Ref<StorageSpot>& ref : shop->Storages()) {
        StorageSpot* storage = ref.Get();
        // The type is matched by address, and an inactive storage is passed over even if it is the
        // only one for that type.
        if (storage != nullptr && IsActive(*storage) && storage->GetItemData() == itemData) {
            return storage;
        }
    }
    return nullptr;
}

}  // namespace farmshop

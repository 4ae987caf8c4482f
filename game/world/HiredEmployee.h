#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/save/DataContainer.h"
#include "game/world/Character.h"
#include "game/world/CharacterAnimator.h"

namespace farmshop {

class ItemData;
class ShopManager;
class ShopStorage;
class StorageSpot;
class WorkerData;

// A shop's worker. A hired one restocks the shelves on its own, as a small state machine: it picks
// the shelf that needs goods most, walks on the navigation mesh to the storage of that shelf's
// type, stands there until its pile is full, walks to the shelf's delivery point and stands there
// while the shelf's depot takes its items. It only takes part in spot interactions while standing
// at a storage or a shelf. The static employee (the cashier) stands at the front desk and runs no
// state machine; its designer-set CanInteract keeps the desk filling.
//
//   worker.Configure({.agent = agent, .workerData = &economy.Workers.Get("worker"), ...});
//   worker.Deserialize(false, shop, {});   // by the shop: speed and capacity from its upgrades
//
// Traps: a worker does nothing until the shop initialises it; every initialisation restarts it
// (six frames of waiting, then an idle decision) with the items it carries. Workers are not saved.
// The worker keeps one object of each state and its shelf list from frame to frame, so a frame
// of deciding and standing allocates nothing.
class HiredEmployee : public Character {
public:
    static const int SpeedHash;
    static const int CarryHash;
    static const int IdleSleepingHash;
    // Spot progress fills at this fraction of the player's rate under a worker.
    static constexpr float WorkerInteractionSpeed = 0.8f;
    // Horizontal distance at which a walking worker has reached its target.
    static constexpr float InRangeDistance = 0.1f;
    // The height a worker is kept at after the frame's movement.
    static constexpr float GroundHeight = 0.1f;
    // Frames a freshly initialised worker waits before its first decision.
    static constexpr int StartFrames = 6;

    enum class StateKind { Start, Idle, GoToStorage, Pickup, GoToShelf, Deliver, Cashier };

    // One step of the worker's routine. Tick answers the state to run next (itself to leave and
    // enter it again), or null to stay.
    class StateBase {
    public:
        explicit StateBase(HiredEmployee& employee) : _employee(employee) {}
        virtual ~StateBase() = default;
        StateBase(const StateBase&) = delete;
        StateBase& operator=(const StateBase&) = delete;

        virtual StateKind Kind() const = 0;
        virtual void OnEnterState() {}
        virtual void OnExitState() {}
        virtual StateBase* Tick() = 0;
        // What the state works on; null where it has none.
        virtual ShopStorage* Shelf() const { return nullptr; }
        virtual StorageSpot* Storage() const { return nullptr; }

    protected:
        HiredEmployee& _employee;
    };

    struct Settings {
        Character::Settings character;
        engine::Ref<CharacterAnimator> animator;
        engine::Ref<engine::NavMeshAgent> agent;
        engine::Ref<engine::GameObject> sleepEffect;
        const WorkerData* workerData = nullptr;  // a record of the economy's Workers
        bool canInteract = false;  // the cashier's answer; workers switch it themselves
    };

    HiredEmployee();
    ~HiredEmployee() override;

    void Configure(Settings settings);

    // (Re)initialises the employee for the shop, with the session balance's hire speed step; the
    // record is not read.
    void Deserialize(bool staticEmployee, ShopManager& shop, DataContainer dataContainer);
    DataContainer Serialize() const { return {}; }

    bool CanInteract() const override { return _canInteract; }
    int CarryCapacity() const override { return _carryCapacity; }
    // One type per pile: refuses a type other than the bottom item's, and a full pile.
    bool CanCarryItem(const ItemData& itemData) const override;
    void SetCanInteract(bool canInteract) { _canInteract = canInteract; }

    const WorkerData* GetWorkerData() const { return _settings.workerData; }
    ShopManager* Shop() const { return _shop.Get(); }
    bool IsStaticEmployee() const { return _staticEmployee; }
    float MoveSpeed() const;
    engine::NavMeshAgent* Agent() const { return _settings.agent.Get(); }
    // The running state; null before the first initialisation and for the cashier.
    const StateBase* CurrentState() const { return _currentState; }
    // The type of the bottom carried item; null while the pile is empty.
    const ItemData* BottomCarriedItemData() const;

    static glm::vec2 XZ(glm::vec3 v) { return {v.x, v.z}; }

    // The shelf a worker should serve: a random empty one if any, else the one with the most free
    // places (the first of them; the first candidate when none has room). Null for no candidates.
    static ShopStorage* ChooseBestShelf(std::span<ShopStorage* const> candidates);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    class StartState;
    class IdleState;
    class GoToStorageState;
    class PickupState;
    class GoToShelfState;
    class DeliverState;
    class CashierState;
    struct States;

    void ChangeState(StateBase& next);
    void UpdateAnimator();
    void StopAgent(bool stopped);
    // Walks towards the point; false when no path leads there.
    bool WalkTo(glm::vec3 target);
    bool InRange(glm::vec3 target) const;
    // Active shelves of the employer that take the bottom carried type and have room. Both lists
    // live in one buffer, valid until the next call of either.
    std::span<ShopStorage* const> ShelvesWithRoomForCarriedType();
    std::span<ShopStorage* const> ActiveShelves();
    // The first active storage of the employer that produces the type; null if none.
    StorageSpot* StorageFor(const ItemData* itemData) const;

    Settings _settings;  // its character record lives in Character
    engine::Ref<ShopManager> _shop;
    bool _staticEmployee = false;
    bool _canInteract = false;
    int _carryCapacity = 0;
    // Idle re-decides every frame; a worker stuck with goods no shelf takes says so once.
    bool _noShelfLogged = false;
    std::unique_ptr<States> _states;
    StateBase* _currentState = nullptr;  // one of _states
    std::vector<ShopStorage*> _shelves;  // the buffer of the shelf lists
};

}  // namespace farmshop

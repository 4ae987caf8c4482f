#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/CharacterController.h"
#include "game/economy/Balance.h"
#include "game/economy/PlayerStats.h"
#include "game/economy/StatIncreaseType.h"
#include "game/save/DataContainer.h"
#include "game/world/Character.h"
#include "game/world/Guid.h"

namespace farmshop {

using StatChangeEventHandler = engine::Event<StatIncreaseType>::Handler;

// The farmer: walks by the joystick and the keyboard axes relative to the camera, carries as much
// as its capacity allows, collects cash stacks it walks over, and stands still (neither walking
// nor interacting) while any popup holds it. Its id and stats are the "PlayerSaveData" record.
//
//   player.Configure({...});          // before the session restores it: builds Stats
//   player.Deserialize(record);       // id, stats, then speed and capacity from the upgrades
//
// Traps: Stats() exists only after Configure was given the balance table. Speed and capacity are
// not saved; they follow from the balance and the shops' upgrade counters, at the restore and
// again when the session completes its start (the map, and with it the counters, is restored
// after the player).
class Player : public Character {
public:
    static constexpr std::string_view PlayerIdKey = "PlayerId";
    static constexpr std::string_view StatsKey = "Stats";
    static const int SpeedHash;
    static const int CarryHash;

    struct Settings {
        Character::Settings character;
        std::shared_ptr<const Balance> balance;
        engine::Ref<engine::CharacterController> characterController;
        engine::Ref<engine::Transform> cashReceiveAnchor;
        engine::Ref<CharacterAnimator> playerAnimator;
    };

    void Configure(Settings settings);

    DataContainer Serialize() const;
    void Deserialize(DataContainer data);

    // Popups hold the player while open; the same obstructer counts once. Obstructers are
    // compared by address and never dereferenced.
    void RegisterMoveObstructer(const void* obstructer);
    void DeregisterMoveObstructer(const void* obstructer);

    bool CanMove() const { return _moveObstructers.empty(); }
    bool CanInteract() const override { return CanMove(); }
    int CarryCapacity() const override { return _normalCarryCapacity; }
    bool IsPlayer() const override { return true; }
    float MoveSpeed() const { return _normalMoveSpeed; }
    engine::Transform* CashReceiveAnchor() const { return _settings.cashReceiveAnchor.Get(); }
    const Guid& PlayerId() const { return _playerId; }
    PlayerStats& Stats() const { return *_stats; }

    // The capacity upgrades bought over all shops.
    int GetCapacity() const;
    void IncreaseStat(StatIncreaseType type);

    // Raised in every frame in which the player moved noticeably.
    engine::Event<> MovedEvent;
    engine::Event<StatIncreaseType> OnStatsChange;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Walking speed and carry capacity from the balance and the upgrades bought in the shops.
    void ApplyUpgrades();
    void OnGameInitializationCompleted();
    void Move();
    // Camera-relative direction of the joystick and keyboard input, at most 1 long.
    glm::vec3 InputDirection() const;
    void SetAnimatorSpeed(float speed);
    // The counter of one upgrade line, summed over the map manager's shops.
    int SumShopUpgrades(StatIncreaseType type) const;

    Settings _settings;  // its character record lives in Character
    std::vector<const void*> _moveObstructers;
    float _normalMoveSpeed = 0.0f;
    int _normalCarryCapacity = 0;
    Guid _playerId;
    std::unique_ptr<PlayerStats> _stats;
};

}  // namespace farmshop

/*
 * Moves the farmer from input and derives speed and capacity from the balance and the shops'
 * upgrades. In each frame Update turns the input into a controller move, a rotation and an
 * animator speed, and LateUpdate then fixes the height. Upgrades arrive in two ways: ApplyUpgrades
 * recomputes both values from the shops' counters, while IncreaseStat adds a single step during
 * play. Configure must supply the balance before Deserialize, which needs the stats built from it.
 * Trigger contacts are offered to a cash stack first and to Character otherwise.
 */
#include "game/world/Player.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/session/Session.h"
#include "game/world/CashStack.h"
#include "game/world/PlayerControls.h"
#include "game/world/ShopManager.h"

namespace farmshop {
namespace {

// Below this the stick is read as resting: the player neither turns nor counts as moved.
constexpr float kMovedThreshold = 0.01f;
constexpr float kGroundHeight = 0.1f;

// Found like a spot; a cash stack takes the contact, so no spot behind it hears of it.
CashStack* FindCashStack(const engine::Collider& collider) {
    // The search goes up through the parents, so the collider may sit on a child of the stack's
    // object.
    return collider.GetGameObject().GetComponentInParent<CashStack>(true);
}

}  // namespace

const int Player::SpeedHash = CharacterAnimator::StringToHash("Speed");
const int Player::CarryHash = CharacterAnimator::StringToHash("Carry");

void Player::Configure(Settings settings) {
    // The character part is taken out and replaced by an empty one, so the rest of the settings
    // can still be moved as a whole on the next line.
    Character::Configure(std::exchange(settings.character, {}));
    _settings = std::move(settings);
    // Without a balance _stats is not built. After a first Configure it is then null: Serialize
    // leaves the stats out and Deserialize refuses to restore.
    if (_settings.balance) {
        _stats = std::make_unique<PlayerStats>(*_settings.balance, GetWorld());
    }
}

DataContainer Player::Serialize() const {
    DataContainer data;
    data.Set(PlayerIdKey, _playerId.ToString());
    if (_stats) {
        data.Set(StatsKey, _stats->Serialize());
    }
    return data;
}

void Player::Deserialize(DataContainer data) {
    if (!_stats) {
        engine::Log::Error("The player has no balance table; configure it before restoring it");
        return;
    }
    // A fresh id is set first, so a record with a missing or unreadable id still leaves the player
    // with a valid one.
    _playerId = Guid::NewGuid();
    if (data.ContainsKey(PlayerIdKey)) {
        const std::string text = data.Get(PlayerIdKey, std::string());
        if (std::optional<Guid> saved = Guid::Parse(text)) {
            _playerId = *saved;
        } else {
            engine::Log::Error("The saved player id '{}' is not an id; the player gets a new one",
                               engine::Log::Clipped(text));
        }
    }
    engine::Log::Info("PlayerId: {}", _playerId.ToString());
    data.GetStorableInto(StatsKey, *_stats);
    ApplyUpgrades();
    // The session restores the map, and with it the shops' counters, after the player.
    if (Session* session = Session::Of(*this)) {
        engine::Event<>& completed = session->InitializationCompletedEvent;
        // Unsubscribing first keeps a second restore from adding a second subscription.
        completed.Unsubscribe(this, &Player::OnGameInitializationCompleted);
        completed.Subscribe(this, &Player::OnGameInitializationCompleted);
    }
}

void Player::ApplyUpgrades() {
    if (!_settings.balance) {
        return;
    }
    // Computed from the balance's base value and not from the current speed, so running it again
    // does not add the upgrades twice. With a base of 5, an increment of 0.5 and 3 upgrades over
    // all shops the speed is 6.5.
    _normalMoveSpeed = _settings.balance->MoveSpeed +
                       _settings.balance->PlayerSpeedIncremental *
                           static_cast<float>(SumShopUpgrades(StatIncreaseType::MoveSpeed));
    // Each capacity upgrade adds the balance's increment during play, so a restore does the same.
    _normalCarryCapacity = _settings.balance->CarryCapacity +
                           _settings.balance->PlayerCapacityIncremental * GetCapacity();
}

void Player::OnDestroy() {
    if (Session* session = Session::Of(*this)) {
        session->InitializationCompletedEvent.Unsubscribe(this,
                                                          &Player::OnGameInitializationCompleted);
    }
}

void Player::OnGameInitializationCompleted() {
    ApplyUpgrades();
}

void Player::RegisterMoveObstructer(const void* obstructer) {
    // An obstructer has one entry however often it registers, so a single deregistration releases
    // its hold.
    if (std::find(_moveObstructers.begin(), _moveObstructers.end(), obstructer) ==
        _moveObstructers.end()) {
        _moveObstructers.push_back(obstructer);
    }
}

void Player::DeregisterMoveObstructer(const void* obstructer) {
    std::erase(_moveObstructers, obstructer);
}

void Player::IncreaseStat(StatIncreaseType type) {
    // Raised before the values below change: a handler that reads MoveSpeed or CarryCapacity still
    // gets the old one. It is raised even when there is no balance.
    OnStatsChange.Raise(type);
    if (!_settings.balance) {
        return;
    }
    switch (type) {
        case StatIncreaseType::MoveSpeed:
            // One increment per call, the same step ApplyUpgrades takes for each upgrade counted,
            // so play and restore agree as long as each call goes with one counted upgrade.
            _normalMoveSpeed += _settings.balance->PlayerSpeedIncremental;
            break;
        case StatIncreaseType::CarryCapacity:
            _normalCarryCapacity += _settings.balance->PlayerCapacityIncremental;
            break;
        default:
            // Earnings and staff upgrades act through the shop's counters.
            break;
    }
}

int Player::GetCapacity() const {
    // This is a number of upgrades, not of items carried; ApplyUpgrades multiplies it by the
    // increment, and CarryCapacity gives the resulting total.
    return SumShopUpgrades(StatIncreaseType::CarryCapacity);
}

int Player::SumShopUpgrades(StatIncreaseType type) const {
    const Session* session = Session::Of(*this);
    // With no session there are no counters to read, and ApplyUpgrades then yields the balance's
    // base values.
    if (session == nullptr) {
        return 0;
    }
    int sum = 0;
    for (const engine::Ref<ShopManager>& shop : session->Shops()) {
        if (const ShopManager* live = shop.Get()) {
            sum += live->UpgradeCount(type);
        }
    }
    return sum;
}

void Player::Update() {
    Move();
}

void Player::LateUpdate() {
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Overwrites whatever height the controller's move left, so steps and slopes do not lift the
    // player.
    position.y = kGroundHeight;
    transform.SetPosition(position);
}

void Player::Move() {
    if (!CanMove()) {
        // The animator keeps the last value it was given, so without this zero a held player would
        // go on walking on the spot.
        SetAnimatorSpeed(0.0f);
        return;
    }
    const glm::vec3 direction = InputDirection();
    // The vertical part is dropped without renormalising: with the camera pitched down, input
    // toward the top of the screen walks slower than input toward the sides.
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    // Between 0 and 1, as InputDirection is at most 1 long. The animator gets this share of full
    // speed, not the speed itself, so speed upgrades do not change it.
    const float amount = glm::length(flat);
    SetAnimatorSpeed(amount);
    if (engine::CharacterController* controller = _settings.characterController.Get()) {
        controller->Move(flat * _normalMoveSpeed * GetWorld().GetTime().DeltaTime());
    }
    // Judged by the input, not by the distance covered: a player pushing against a wall still
    // turns and raises the event. The threshold also keeps LookRotation from getting a vector too
    // short to have a direction.
    if (amount > kMovedThreshold) {
        GetTransform().SetRotation(engine::LookRotation(flat));
        MovedEvent.Raise();
    }
}

glm::vec3 Player::InputDirection() const {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    // The keys' raw axes: the smoothed ones take a third of a second to reach full speed and as
    // long to stop, which a player feels as lag.
    const glm::vec2 stick = PlayerControls::moveInput +
                            glm::vec2(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    // Without a main camera the input follows the world's axes.
    glm::vec3 right(1.0f, 0.0f, 0.0f);
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        right = camera->GetTransform().Right();
        forward = camera->GetTransform().Forward();
    }
    glm::vec3 direction = right * stick.x + forward * stick.y;
    const float length = glm::length(direction);
    // Only longer vectors are shortened, so a half-pushed stick still walks at half pace. Two keys
    // at once give (1, 1), about 1.41 long, which becomes about 0.71 each way; stick and keys
    // together are held to 1 as well.
    if (length > 1.0f) {
        direction /= length;
    }
    return direction;
}

void Player::SetAnimatorSpeed(float speed) {
    if (CharacterAnimator* animator = _settings.playerAnimator.Get()) {
        animator->SetFloat(SpeedHash, speed);
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (CashStack* stack = FindCashStack(other)) {
        stack->PlayerEnter(*this);
        return;
    }
    Character::OnTriggerEnter(other);
}

void Player::OnTriggerExit(engine::Collider& other) {
    // Mirrors OnTriggerEnter, so the exit goes to the same receiver that was told of the entry.
    if (CashStack* stack = FindCashStack(other)) {
        stack->PlayerExit(*this);
        return;
    }
    Character::OnTriggerExit(other);
}

}  // namespace farmshop

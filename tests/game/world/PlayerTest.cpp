/*
 * Covers the player's walking, its pauses while popups are open, its contact with spots and cash,
 * its upgrades and its save record. A rig builds a world, a balance with round numbers and, on
 * request, players and a camera; the fixture inherits it, and the table of stick cases makes a new
 * rig for each row. Input goes in through the static movement value, one tick moves the player,
 * and the tests read the change in position, the animator's speed and the number of move events.
 */
#include "game/world/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/world/CashStack.h"
#include "game/world/CharacterAnimator.h"
#include "game/world/InteractiveSpot.h"
#include "game/world/PlayerControls.h"

namespace farmshop {
namespace {

constexpr float kFrame = 0.1f;
constexpr float kWalkSpeed = 4.0f;
// Longer than one physics step but shorter than two, so a tick of this length can run a single
// step where a normal frame runs several.
constexpr float kOneFixedStep = 0.03f;  // physics steps every 0.02 s

// The upgrade amounts differ from the base values, which lets a test tell a raised stat from an
// unchanged one: speed 4 becomes 4.5, capacity 3 becomes 5.
std::shared_ptr<const Balance> TestBalance() {
    auto balance = std::make_shared<Balance>();
    balance->MoveSpeed = kWalkSpeed;
    balance->CarryCapacity = 3;
    balance->PlayerSpeedIncremental = 0.5f;
    balance->PlayerCapacityIncremental = 2;
    balance->LevelUpXPRequiered = {10, 20};
    return balance;
}

// A world with the balance and helpers to build players and cameras in it.
struct PlayerRig {
    // The movement input is static, so a value left by an earlier test would make this rig's
    // player walk; the destructor clears it for the next one.
    PlayerRig() { PlayerControls::moveInput = glm::vec2(0.0f); }
    ~PlayerRig() { PlayerControls::moveInput = glm::vec2(0.0f); }

    Player& MakePlayer() {
        engine::GameObject& object = world.CreateGameObject("Player");
        object.GetTransform().SetPosition({0, kGround, 0});
        auto& controller = object.AddComponent<engine::CharacterController>();
        controller.SetCenter({0, 1, 0});
        // Points to the animator of the player made last, so the speed helper reads that one when
        // a test makes two.
        animator = &object.AddComponent<CharacterAnimator>();
        Player& player = object.AddComponent<Player>();
        Player::Settings settings;
        settings.balance = balance;
        settings.characterController = controller;
        settings.playerAnimator = *animator;
        player.Configure(std::move(settings));
        // Restoring from an empty record is what gives the player a new id and starting stats.
        player.Deserialize(DataContainer());
        player.MovedEvent.Subscribe([this] { ++moves; });
        return player;
    }

    // A main camera turned by Euler angles in degrees (pitch about x, yaw about y).
    void MakeCamera(float pitch, float yaw) {
        engine::GameObject& object = world.CreateGameObject("Camera");
        // The tag marks it as the main camera, whose direction the stick input is measured
        // against.
        object.SetTag("MainCamera");
        object.AddComponent<engine::Camera>();
        object.GetTransform().SetEulerAngles({pitch, yaw, 0});
    }

    // Where one frame of the given stick input takes the player.
    glm::vec3 StepWith(Player& player, glm::vec2 stick) {
        // Returns the distance covered and not the end position, so steps can follow one another
        // without a return to the start.
        const glm::vec3 before = player.GetTransform().Position();
        PlayerControls::moveInput = stick;
        world.Tick(kFrame);
        return player.GetTransform().Position() - before;
    }

    float Speed() const { return animator->GetFloat(Player::SpeedHash); }

    static constexpr float kGround = 0.1f;
    engine::World world;
    std::shared_ptr<const Balance> balance = TestBalance();
    // Null until a player is made, so the speed helper may not be called before that.
    CharacterAnimator* animator = nullptr;
    int moves = 0;
};

class PlayerTest : public testing::Test, protected PlayerRig {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The step is written as a share of full speed; 1 stands for 4 * 0.1 = 0.4 units in one frame.
struct StickCase {
    const char* name;
    float cameraPitch;
    float cameraYaw;
    glm::vec2 stick;
    glm::vec3 step;  // in units of the walking speed × frame time
    bool moved;      // turns and raises MovedEvent
};

TEST(Player, JoystickDirectionBecomesCameraRelativeWalkingSpeed) {
    // Each part of a direction of length 1 that lies halfway between two axes, about 0.707.
    const float diagonal = std::sqrt(0.5f);
    // With the camera pitched 60 degrees down, its forward direction keeps cos 60 = 0.5 of its
    // length along the ground, so pushing up walks at half speed, while sideways is not affected.
    // The last row covers a stick so slightly pushed that the player drifts 0.002 units but
    // neither turns nor raises an event.
    const std::vector<StickCase> cases = {
        {"right", 0, 0, {1, 0}, {1, 0, 0}, true},
        {"up", 0, 0, {0, 1}, {0, 0, 1}, true},
        {"half way left", 0, 0, {-0.5f, 0}, {-0.5f, 0, 0}, true},
        {"diagonal is clamped to length 1", 0, 0, {1, 1}, {diagonal, 0, diagonal}, true},
        {"camera turned right", 0, 90, {0, 1}, {1, 0, 0}, true},
        {"camera pitched down walks slower toward the top", 60, 0, {0, 1}, {0, 0, 0.5f}, true},
        {"camera pitched down walks full speed sideways", 60, 0, {1, 0}, {1, 0, 0}, true},
        {"a tiny deflection moves without turning", 0, 0, {0.005f, 0}, {0.005f, 0, 0}, false},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.MakeCamera(c.cameraPitch, c.cameraYaw);
        Player& player = rig.MakePlayer();
        const glm::quat facing = player.GetTransform().Rotation();

        const glm::vec3 step = rig.StepWith(player, c.stick);
        ExpectNear(step, c.step * kWalkSpeed * kFrame);
        // The animator gets the speed as a share of walking speed, so it follows the actual step
        // and not the raw stick: 0.5 for the pitched camera.
        EXPECT_NEAR(rig.Speed(), glm::length(c.step), 1e-4f);
        EXPECT_EQ(rig.moves, c.moved ? 1 : 0);
        if (c.moved) {
            // The facing is compared with the step's direction alone, so a slow step must turn the
            // player just as fully as a fast one.
            ExpectNear(player.GetTransform().Forward(), glm::normalize(c.step));
        } else {
            EXPECT_EQ(player.GetTransform().Rotation(), facing);
        }
    }
}

TEST_F(PlayerTest, StandsStillWhilePopupsHoldItAndWalksWhenTheLastLetsGo) {
    MakeCamera(0, 0);
    Player& player = MakePlayer();
    // These variables serve by their addresses alone, as a distinct key for each popup.
    int upgradePopup = 0;
    int hiringPopup = 0;
    player.RegisterMoveObstructer(&upgradePopup);
    // The same key registered twice counts once: a single release further down is enough to let go
    // of it.
    player.RegisterMoveObstructer(&upgradePopup);
    player.RegisterMoveObstructer(&hiringPopup);

    ExpectNear(StepWith(player, {1, 0}), {0, 0, 0});
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(player.CanInteract());

    player.DeregisterMoveObstructer(&upgradePopup);
    // The other popup still holds the player, so releasing one key is not enough to walk.
    ExpectNear(StepWith(player, {1, 0}), {0, 0, 0});
    player.DeregisterMoveObstructer(&hiringPopup);
    ExpectNear(StepWith(player, {1, 0}), {kWalkSpeed * kFrame, 0, 0});
    EXPECT_TRUE(player.CanInteract());
}

// A spot with nothing of its own, for the player's interaction rule.
class PlainSpot : public InteractiveSpot {};

TEST_F(PlayerTest, HeldPlayerFillsNoSpot) {
    Player& player = MakePlayer();
    PlainSpot& spot = world.CreateGameObject("Spot").AddComponent<PlainSpot>();
    world.Tick(kFrame);
    world.Tick(kFrame);
    // Enters the spot by a direct call, so no collider is needed and the player stays inside
    // throughout.
    spot.CharacterEnter(player);
    int popup = 0;
    player.RegisterMoveObstructer(&popup);
    world.Tick(kFrame);
    // The player is in the spot but may not interact, so a whole frame adds no progress. After the
    // release the same visit goes on, with no need to enter again.
    EXPECT_EQ(spot.NormalizedProgress(), 0.0f);
    player.DeregisterMoveObstructer(&popup);
    world.Tick(kFrame);
    EXPECT_GT(spot.NormalizedProgress(), 0.0f);
}

// The spot and the cash stack share one object, and the trigger is on its child, so both could
// claim the same contact.
TEST_F(PlayerTest, CashStackTakesTheContactBeforeAnySpotBehindIt) {
    engine::GameObject& desk = world.CreateGameObject("Desk");
    PlainSpot& spot = desk.AddComponent<PlainSpot>();
    CashStack& stack = desk.AddComponent<CashStack>();
    stack.Configure(CashStack::Settings());
    stack.AddCash(40, nullptr);
    engine::GameObject& zone = world.CreateGameObject("Zone", &desk.GetTransform());
    zone.AddComponent<engine::BoxCollider>(glm::vec3(0, 0.5f, 0), glm::vec3(3, 1, 3))
        .SetIsTrigger(true);
    world.Tick(kFrame);
    world.Tick(kFrame);

    Player& player = MakePlayer();
    // Runs one physics step, which is enough for the contact to begin. The stack has the player
    // and has paid out its 40, while the spot knows nothing of it yet.
    world.Tick(kOneFixedStep);
    EXPECT_EQ(player.Stats().Cash(), 40);
    EXPECT_EQ(stack.InteractingPlayer(), &player);
    EXPECT_TRUE(spot.InteractingCharacters().empty());
    // A full frame has several steps in which the contact continues, and through these the spot
    // gets to know the player too.
    world.Tick(kFrame);
    EXPECT_EQ(spot.InteractingCharacters().size(), 1u) << "only enter and exit go to the stack";

    player.GetTransform().SetPosition({10, kGround, 0});
    world.Tick(kFrame);
    EXPECT_EQ(stack.InteractingPlayer(), nullptr);
}

TEST_F(PlayerTest, StaysOnTheGroundAfterEveryFrame) {
    Player& player = MakePlayer();
    // Starts well above the ground; a single frame has to bring the height back to 0.1 and leave
    // the other two coordinates alone.
    player.GetTransform().SetPosition({2, 3, 4});
    world.Tick(kFrame);
    ExpectNear(player.GetTransform().Position(), {2, kGround, 4});
}

TEST_F(PlayerTest, StatUpgradeIsAnnouncedBeforeItApplies) {
    Player& player = MakePlayer();
    std::vector<float> speedsSeen;
    std::vector<StatIncreaseType> types;
    // Records the speed from inside the event, which shows whether the upgrade had been applied
    // when it was raised.
    player.OnStatsChange.Subscribe([&](StatIncreaseType type) {
        types.push_back(type);
        speedsSeen.push_back(player.MoveSpeed());
    });

    player.IncreaseStat(StatIncreaseType::MoveSpeed);
    player.IncreaseStat(StatIncreaseType::CarryCapacity);
    player.IncreaseStat(StatIncreaseType::EarningMultiplyer);
    player.IncreaseStat(StatIncreaseType::HiredAmount);

    EXPECT_EQ(types, (std::vector<StatIncreaseType>{
                         StatIncreaseType::MoveSpeed, StatIncreaseType::CarryCapacity,
                         StatIncreaseType::EarningMultiplyer, StatIncreaseType::HiredAmount}));
    // The speed upgrade came first and its listener still saw 4; the 4.5 checked next is in place
    // once the call returns.
    EXPECT_EQ(speedsSeen.front(), kWalkSpeed);
    EXPECT_EQ(player.MoveSpeed(), kWalkSpeed + 0.5f);
    EXPECT_EQ(player.CarryCapacity(), 3 + 2);
}

TEST_F(PlayerTest, SaveRecordRoundTripsIdAndStatsThroughTheSaveString) {
    Player& saved = MakePlayer();
    saved.Stats().AddCash(25);
    saved.Stats().AddCoin(3);
    saved.Stats().AddPremiumCurrency(2);
    const std::string text = DataContainer::ToString(saved.Serialize());

    DataContainer record = DataContainer::FromString(text);
    EXPECT_EQ(record.Get(Player::PlayerIdKey, std::string()), saved.PlayerId().ToString());
    // A written id has 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(record.Get(Player::PlayerIdKey, std::string()).size(), 36u);

    // This player begins with an id of its own, so the equal ids below prove that the record
    // replaced it.
    Player& restored = MakePlayer();
    // Opened after the player is made, so the id found in the log comes from restoring the saved
    // text.
    engine::LogCapture log;
    restored.Deserialize(DataContainer::FromString(text));
    EXPECT_EQ(restored.PlayerId(), saved.PlayerId());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayerId: " + saved.PlayerId().ToString()));
    EXPECT_EQ(restored.Stats().Cash(), 25);
    EXPECT_EQ(restored.Stats().Coin(), 3);
    EXPECT_EQ(restored.Stats().PremiumCurrency(), 2);
    EXPECT_EQ(restored.Stats().Level(), saved.Stats().Level());
    // Speed and capacity match the balance again, as no upgrade was bought before saving.
    EXPECT_EQ(restored.MoveSpeed(), kWalkSpeed);
    EXPECT_EQ(restored.CarryCapacity(), 3);
}

TEST_F(PlayerTest, RecordWithoutIdOrStatsRestoresANewPlayer) {
    Player& first = MakePlayer();
    Player& second = MakePlayer();
    EXPECT_NE(first.PlayerId(), second.PlayerId()) << "every new player gets its own id";
    EXPECT_EQ(second.Stats().Cash(), 0);
    EXPECT_EQ(second.Stats().Level(), 1);
    const Guid fresh = second.PlayerId();
    // Reading the written form back gives the same id, so nothing is lost between the two.
    EXPECT_EQ(Guid::Parse(fresh.ToString()), fresh);
    EXPECT_EQ(DataContainer::FromString(DataContainer::ToString(second.Serialize()))
                  .Get(Player::PlayerIdKey, std::string()),
              fresh.ToString())
        << "the generated id is the one saved from then on";
}

TEST_F(PlayerTest, DamagedIdIsReportedAndReplaced) {
    Player& player = MakePlayer();
    // The longer ones each differ from a valid id in one respect: a digit too few, a letter in
    // place of a hyphen, and an ending that is not hexadecimal.
    const std::vector<std::string> damaged = {
        "", "not-an-id", "3f2504e0-4f89-41d3-9a0c-0305e82c330",
        "3f2504e0x4f89-41d3-9a0c-0305e82c3301", "3f2504e0-4f89-41d3-9a0c-0305e82c33zz"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        DataContainer record;
        record.Set(Player::PlayerIdKey, text);
        // One capture for each text, so the single error expected is the one for this id.
        engine::LogCapture log;
        player.Deserialize(record);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        // A damaged id must not leave the player with the all-zero one, which would be the same
        // for everyone.
        EXPECT_NE(player.PlayerId(), Guid{});
    }
    DataContainer upperCase;
    // Upper case is not damage: the id is accepted and written in lower case from then on.
    upperCase.Set(Player::PlayerIdKey, std::string("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));
    player.Deserialize(upperCase);
    EXPECT_EQ(player.PlayerId().ToString(), "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
}

}  // namespace
}  // namespace farmshop

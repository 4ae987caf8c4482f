#include "game/world/Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "game/economy/ItemData.h"
#include "game/world/Item.h"
#include "tests/game/world/TestCharacter.h"

namespace farmshop {
namespace {

using Joint = Figure::Joint;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWalkSpeed = 2.0f;

class DiscardingDevice : public engine::RenderDevice {
public:
    void DrawFrame(const engine::FrameView&, const engine::RenderSettings&,
                   const engine::DrawList&) override {}
};

// A stick figure with one part per joint, hung half a metre below (legs, arms) or above (head,
// body) its pivot, so a turn of the joint shows in where the part's centre goes.
class FigureTest : public testing::Test {
protected:
    struct Bone {
        Joint joint;
        glm::vec3 pivot;
        glm::vec3 part;
    };
    static constexpr std::array<Bone, 6> kBones = {{
        {Joint::Body, {0.0f, 0.8f, 0.0f}, {0.0f, 1.1f, 0.0f}},
        {Joint::Head, {0.0f, 1.4f, 0.0f}, {0.0f, 1.6f, 0.0f}},
        {Joint::LeftArm, {0.3f, 1.3f, 0.0f}, {0.3f, 0.8f, 0.0f}},
        {Joint::RightArm, {-0.3f, 1.3f, 0.0f}, {-0.3f, 0.8f, 0.0f}},
        {Joint::LeftLeg, {0.1f, 0.8f, 0.0f}, {0.1f, 0.3f, 0.0f}},
        {Joint::RightLeg, {-0.1f, 0.8f, 0.0f}, {-0.1f, 0.3f, 0.0f}},
    }};
    static constexpr glm::vec3 kCarryPoint{0.0f, 1.15f, 0.5f};

    FigureTest() {
        engine::GameObject& object = world.CreateGameObject("Figure");
        figure = &object.AddComponent<Figure>();
        for (const Bone& bone : kBones) {
            figure->SetPivot(bone.joint, bone.pivot);
            parts[static_cast<std::size_t>(bone.joint)] = &figure->AddPart(
                bone.joint, engine::MeshKind::Box, glm::vec4(1.0f), glm::vec3(0.1f), bone.part);
        }
        animator = &object.AddComponent<CharacterAnimator>();
        character = &object.AddComponent<TestCharacter>();
        engine::GameObject& hands = world.CreateGameObject("Hands", &object.GetTransform());
        hands.GetTransform().SetLocalPosition(kCarryPoint);
        carryPoint = &hands.AddComponent<CarridItemPosition>();
        figure->Configure({.animator = *animator,
                           .character = *character,
                           .carryPoint = *carryPoint,
                           .walkSpeed = kWalkSpeed});
        engine::GameObject& camera = world.CreateGameObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        world.Module<engine::Renderer>().SetDevice(&device);
    }
    ~FigureTest() override { world.Module<engine::Renderer>().SetDevice(nullptr); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    void SetSpeed(float speed) {
        animator->SetFloat(CharacterAnimator::StringToHash("Speed"), speed);
    }
    void PickUp() {
        Item& item = Item::Create(world, wheat, 1.0f, nullptr);
        ASSERT_TRUE(character->TryStartCarrying(item));
    }
    glm::vec3 At(Joint joint) const { return parts[static_cast<std::size_t>(joint)]->Offset(); }
    glm::vec3 Rest(Joint joint) const { return kBones[static_cast<std::size_t>(joint)].part; }
    glm::vec3 CarryPoint() const { return carryPoint->GetTransform().LocalPosition(); }

    engine::World world;
    DiscardingDevice device;
    ItemData wheat{"wheat", "Wheat", 5};
    Figure* figure = nullptr;
    CharacterAnimator* animator = nullptr;
    TestCharacter* character = nullptr;
    CarridItemPosition* carryPoint = nullptr;
    std::array<engine::MeshRenderer*, Figure::kJointCount> parts{};
};

TEST_F(FigureTest, WithoutADeviceNothingMoves) {
    world.Module<engine::Renderer>().SetDevice(nullptr);
    SetSpeed(kWalkSpeed);
    PickUp();
    Frames(90);
    for (const Bone& bone : kBones) {
        EXPECT_EQ(At(bone.joint), bone.part) << static_cast<int>(bone.joint);
    }
    EXPECT_EQ(CarryPoint(), kCarryPoint);
    EXPECT_EQ(figure->Walk(), 0.0f);
    EXPECT_EQ(figure->Carry(), 0.0f);
}

// The walk follows "Speed" as a share of the figure's own walking speed, and a hurry beyond it
// is still one full stride.
TEST_F(FigureTest, TheWalkIsTheSpeedAsAShareOfTheWalkingSpeed) {
    struct Case {
        float speed;
        float walk;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{kWalkSpeed * 0.5f, 0.5f}, Case{kWalkSpeed, 1.0f},
                          Case{kWalkSpeed * 3.0f, 1.0f}}) {
        SetSpeed(c.speed);
        Frames(120);
        EXPECT_NEAR(figure->Walk(), c.walk, 0.01f) << "speed " << c.speed;
    }
}

// Sampled over two seconds of walking: each leg swings both ways, always against the other leg,
// each arm against the leg on its side, and the body bobs.
TEST_F(FigureTest, WalkingSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
    SetSpeed(kWalkSpeed);
    Frames(60);
    float forward = 0.0f;
    float back = 0.0f;
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const float left = At(Joint::LeftLeg).z;
        forward = std::max(forward, left);
        back = std::min(back, left);
        EXPECT_LE(left * At(Joint::RightLeg).z, 0.0f) << "frame " << frame;
        EXPECT_LE(left * At(Joint::LeftArm).z, 0.0f) << "frame " << frame;
        EXPECT_LE(At(Joint::RightLeg).z * At(Joint::RightArm).z, 0.0f) << "frame " << frame;
        lowest = std::min(lowest, At(Joint::Body).y);
        highest = std::max(highest, At(Joint::Body).y);
    }
    EXPECT_GT(forward, 0.15f);
    EXPECT_LT(back, -0.15f);
    EXPECT_GT(highest - lowest, 0.03f);
}

// Standing, the legs come back under the body; over the idle cycle the head looks both ways and
// the chest rises and falls a little.
TEST_F(FigureTest, StandingBreathesAndLooksAround) {
    SetSpeed(kWalkSpeed);
    Frames(60);
    SetSpeed(0.0f);
    Frames(60);
    float lowest = 10.0f;
    float highest = -10.0f;
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frames(1);
        EXPECT_NEAR(At(Joint::LeftLeg).z, 0.0f, 0.01f) << "frame " << frame;
        lowest = std::min(lowest, At(Joint::Body).y);
        highest = std::max(highest, At(Joint::Body).y);
        const glm::vec3 facing =
            parts[static_cast<std::size_t>(Joint::Head)]->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        leftmost = std::max(leftmost, facing.x);
        rightmost = std::min(rightmost, facing.x);
    }
    EXPECT_GT(highest - lowest, 0.01f);
    EXPECT_LT(highest - lowest, 0.04f);
    EXPECT_GT(leftmost, 0.3f);
    EXPECT_LT(rightmost, -0.3f);
}

// Carrying, both arms reach forward under the pile even in full stride, and the carry point bobs
// with the body; once the pile is gone the arms hang again.
TEST_F(FigureTest, CarryingHoldsTheArmsOutWithTheCarryPointOnTheBody) {
    PickUp();
    SetSpeed(kWalkSpeed);
    Frames(60);
    const float carryStart = CarryPoint().y;
    const float bodyStart = At(Joint::Body).y;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        EXPECT_GT(At(Joint::LeftArm).z, 0.35f) << "frame " << frame;
        EXPECT_GT(At(Joint::RightArm).z, 0.35f) << "frame " << frame;
        EXPECT_NEAR(CarryPoint().y - carryStart, At(Joint::Body).y - bodyStart, 0.005f)
            << "frame " << frame;
    }
    ASSERT_NE(character->TakeAwayItem(wheat), nullptr);
    SetSpeed(0.0f);
    Frames(60);
    EXPECT_NEAR(At(Joint::LeftArm).z, 0.0f, 0.02f);
    EXPECT_NEAR(At(Joint::LeftArm).y, Rest(Joint::LeftArm).y, 0.02f);
}

}  // namespace
}  // namespace farmshop

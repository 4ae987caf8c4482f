/*
 * Plays jumps of a transform in fixed time steps and checks where it is halfway and where it
 * lands. Each test starts a jump on the item, ticks the world and compares positions, with the
 * holder standing still or walking away under it.
 */
#include "game/world/TweenHelper.h"

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

// Six of these steps make up the 0.3 s jump, so three reach its middle and the seven or eight the
// tests play run past its end.
constexpr float kFrame = 0.05f;

// Walks along x every frame, as a character carrying the pile would.
class Walker : public engine::Component {
protected:
    void Update() override {
        GetTransform().SetPosition(GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TweenHelperTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    engine::World world;
    engine::Transform& item = world.CreateGameObject("Item").GetTransform();
    engine::Transform& holder = world.CreateGameObject("Holder").GetTransform();
};

TEST_F(TweenHelperTest, AJumpOntoAMovingHolderLandsOnItsCurrentPosition) {
    holder.GetGameObject().AddComponent<Walker>();
    item.SetPosition({0.0f, 0.0f, -4.0f});
    item.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    TweenHelper::DOLocalJump(item, holder, {0.0f, 0.6f, 0.0f}, true);
    EXPECT_EQ(item.Parent(), &holder);

    Frames(8);
    // The expected point is taken from the holder after the frames, since it has walked on while
    // the item was in the air.
    ExpectNear(item.Position(), holder.TransformPoint({0.0f, 0.6f, 0.0f}));
    ExpectNear(item.LocalPosition(), {0.0f, 0.6f, 0.0f});
    // The dot product with the identity rotation is 1 when no turn is left; the 90 degrees set at
    // the start would give about 0.71.
    EXPECT_NEAR(glm::dot(item.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    ExpectNear(item.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenHelperTest, TheJumpPeaksAtJumpPowerHalfwayAlongTheLine) {
    TweenHelper::DOLocalJump(item, holder, {4.0f, 0.0f, 0.0f}, false);
    // Three frames play 0.15 s of the 0.3 s jump.
    Frames(3);
    ExpectNear(item.Position(), {2.0f, TweenHelper::JumpPower, 0.0f});
}

TEST_F(TweenHelperTest, ASwervedJumpBowsToItsSideHalfwayAndStillLandsOnTheSlot) {
    // Along +x, the left is +z.
    for (const float swerve : {0.5f, -0.5f}) {
        SCOPED_TRACE(swerve);
        // The second round begins where the first one landed, at x = 4, so the item goes back to
        // the origin first.
        item.SetPosition(glm::vec3(0.0f));
        item.SetParent(&holder, true);
        TweenHelper::DOLocalJump(item, {4.0f, 0.0f, 0.0f}, false, swerve);
        Frames(3);
        ExpectNear(item.Position(), {2.0f, TweenHelper::JumpPower, swerve});
        Frames(4);
        ExpectNear(item.Position(), {4.0f, 0.0f, 0.0f});
    }
}

TEST_F(TweenHelperTest, AJumpStartedAgainTakesOverFromTheFirst) {
    TweenHelper::DOLocalJump(item, holder, {4.0f, 0.0f, 0.0f}, true);
    // Two of six steps leave the first jump unfinished. Were it still running, it would pull the
    // item towards x = 4 instead of the other holder's slot at (0, 1, 10).
    Frames(2);
    engine::Transform& other = world.CreateGameObject("Other").GetTransform();
    other.SetPosition({0.0f, 0.0f, 10.0f});
    TweenHelper::DOLocalJump(item, other, {0.0f, 1.0f, 0.0f}, true);
    Frames(8);
    ExpectNear(item.Position(), {0.0f, 1.0f, 10.0f});
}

TEST_F(TweenHelperTest, AnUnparentedTransformJumpsInWorldSpaceAndTurnsBack) {
    item.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // Without a parent, local and world coordinates are the same, so the target is also the
    // expected world position.
    TweenHelper::DOLocalJump(item, {3.0f, 1.0f, 0.0f}, true);
    Frames(8);
    ExpectNear(item.Position(), {3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(glm::dot(item.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace farmshop

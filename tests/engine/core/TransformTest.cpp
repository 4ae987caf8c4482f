/*
 * Checks how positions, rotations and scales combine along a parent and child pair, and what
 * changes when a transform gets a new parent or sibling index. The last two tests check the
 * rotation helpers that transforms are set up with here.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Each component may differ by less than 1e-4; a failure prints both vectors.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class TransformTest : public testing::Test {
protected:
    World world;
    Transform& parent = world.CreateGameObject("Parent").GetTransform();
    Transform& child = world.CreateGameObject("Child", &parent).GetTransform();
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(EulerToQuat({0, 90, 0}));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0),
    // then moved by (10, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPositionUnlessAskedNot) {
    parent.SetPosition({5, 0, 0});
    child.SetLocalPosition({1, 0, 0});
    Transform& other = world.CreateGameObject("Other").GetTransform();
    other.SetPosition({0, 3, 0});

    child.SetParent(&other);
    ExpectNear(child.Position(), {6, 0, 0});
    // The world position stays (6, 0, 0), so the new parent's (0, 3, 0) is subtracted.
    ExpectNear(child.LocalPosition(), {6, -3, 0});

    // With false the local values stay and the world position moves: (5, 0, 0) + (6, -3, 0) gives
    // (11, -3, 0).
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {6, -3, 0});
    ExpectNear(child.Position(), {11, -3, 0});
}

TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
    // Accepting this would close the hierarchy into a loop, so the call leaves both links as they
    // were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, SiblingOrderIsKeptAndChangeable) {
    Transform& second = world.CreateGameObject("Second", &parent).GetTransform();
    Transform& third = world.CreateGameObject("Third", &parent).GetTransform();
    EXPECT_EQ(third.SiblingIndex(), 2u);
    third.SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &third);
    EXPECT_EQ(&parent.GetChild(1), &child);
    EXPECT_EQ(&parent.GetChild(2), &second);
}

TEST(MathUtil, LookRotationTurnsForwardOntoTheDirection) {
    // The last two point straight up and down, where a cross product with a vertical up vector
    // would be zero.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
    for (glm::vec3 direction : directions) {
        ExpectNear(LookRotation(direction) * glm::vec3(0, 0, 1), glm::normalize(direction));
    }
}

TEST(MathUtil, EulerAnglesRoundTrip) {
    // Angles must come back in the same form, 270 and not -90.
    const glm::vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 90}};
    for (glm::vec3 degrees : angles) {
        ExpectNear(QuatToEuler(EulerToQuat(degrees)), degrees);
    }
}

}  // namespace
}  // namespace engine

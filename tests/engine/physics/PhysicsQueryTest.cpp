/*
 * Places one collider of each kind in a small scene and checks sphere overlaps and raycasts
 * against distances worked out by hand. The fixture's constructor builds the scene anew for every
 * test, and hits are identified by object name. The raycast cases share one test body, which
 * treats an empty name as an expected miss. Moving or resizing an object in the fixture changes
 * the expected numbers in both the overlap test and the case table.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

constexpr int kSpotLayer = 4;
// A mask holds one bit per layer, so this clears bit 4 and keeps the rest.
constexpr std::uint32_t kAllButSpots = PhysicsWorld::kAllLayers & ~(1u << kSpotLayer);
constexpr float kFar = std::numeric_limits<float>::infinity();

// Spot: trigger box x -3..-1 (layer 4). Wall: box x 1.5..2.5. Hero: capsule at (0, 0.5..1.5, 3).
// Ball: sphere of radius 1 at (0, 1, 8). Diamond: 2 x 2 x 2 box at (0, 1, -5) turned 45 degrees.
class PhysicsQuery : public PhysicsScene {
protected:
    // The order of creation matters, because the overlap test expects its results in this order.
    PhysicsQuery() {
        Zone("Spot", {-2, 1, 0}).SetLayer(kSpotLayer);
        Wall({2, 1, 0}, glm::vec3(1)).SetName("Wall");
        Character("Hero", {0, 0, 3});
        GameObject& ball = world.CreateGameObject("Ball");
        ball.GetTransform().SetPosition({0, 1, 8});
        ball.AddComponent<SphereCollider>(glm::vec3(0), 1.0f);
        // Turned by 45 degrees, its corners reach about 1.414 from the centre along x and z
        // instead of 1.
        GameObject& diamond = Wall({0, 1, -5}, glm::vec3(2));
        diamond.SetName("Diamond");
        diamond.GetTransform().SetEulerAngles({0, 45, 0});
    }

    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->GetGameObject().Name());
        }
        return names;
    }
};

TEST_F(PhysicsQuery, OverlapSphereFindsEveryKindInRegistrationOrder) {
    using Names_ = std::vector<std::string>;
    // From (0, 1, 0) the nearest surfaces are Spot at 1, Wall at 1.5 and Hero at 3 - 0.5 = 2.5.
    // Radius 1.6 therefore takes two, 2.6 takes three and 0.9 none.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 1, 0}, 1.6f)), (Names_{"Spot", "Wall"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 1, 0}, 2.6f)), (Names_{"Spot", "Wall", "Hero"}));
    EXPECT_EQ(Names(physics.OverlapSphere({0, 1, 0}, 2.6f, kAllButSpots)),
              (Names_{"Wall", "Hero"}));
    EXPECT_TRUE(physics.OverlapSphere({0, 1, 0}, 0.9f).empty());
}

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    const char* hits;  // empty for no hit
    // This and the normal are ignored when no hit is expected.
    float distance;
    glm::vec3 normal;
};

class PhysicsRaycast : public PhysicsQuery, public testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRaycast, ReportsTheNearestHit) {
    const RayCase& c = GetParam();
    const auto hit = physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (std::string(c.hits).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hits);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The direction is normalised because distances are in world units, whatever its length. The
    // first case passes (2, 0, 0) and still expects 7, from x = -10 to the face at x = -3.
    const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit->point - expectedPoint), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
}

constexpr float kHalfRoot2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycast,
    testing::Values(
        RayCase{"TriggerInFrontCounts",
                {-10, 1, 0},
                {2, 0, 0},
                kFar,
                PhysicsWorld::kAllLayers,
                "Spot",
                7.0f,
                {-1, 0, 0}},
        RayCase{"MaskedLayerIsSkipped",
                {-10, 1, 0},
                {1, 0, 0},
                kFar,
                kAllButSpots,
                "Wall",
                11.5f,
                {-1, 0, 0}},
        RayCase{"BeyondMaxDistanceMisses",
                {-10, 1, 0},
                {1, 0, 0},
                6.9f,
                PhysicsWorld::kAllLayers,
                "",
                0,
                {}},
        RayCase{"StartingInsideSkipsThatCollider",
                {-2, 1, 0},
                {1, 0, 0},
                kFar,
                PhysicsWorld::kAllLayers,
                "Wall",
                3.5f,
                {-1, 0, 0}},
        RayCase{"CapsuleSide",
                {-5, 1, 3},
                {1, 0, 0},
                kFar,
                PhysicsWorld::kAllLayers,
                "Hero",
                4.5f,
                {-1, 0, 0}},
        RayCase{"CapsuleTopCap",
                {0, 10, 3},
                {0, -1, 0},
                kFar,
                PhysicsWorld::kAllLayers,
                "Hero",
                8.0f,
                {0, 1, 0}},
        RayCase{"Sphere",
                {0, 1, 3.6f},
                {0, 0, 1},
                kFar,
                PhysicsWorld::kAllLayers,
                "Ball",
                3.4f,
                {0, 0, -1}},
        RayCase{"TurnedBoxFace",
                {-10, 1, -4.7f},
                {1, 0, 0},
                kFar,
                PhysicsWorld::kAllLayers,
                "Diamond",
                10.0f - 1.11423f,
                {-kHalfRoot2, 0, kHalfRoot2}},
        RayCase{
            "MissEverything", {-10, 5, 0}, {1, 0, 0}, kFar, PhysicsWorld::kAllLayers, "", 0, {}}),
    [](const testing::TestParamInfo<RayCase>& test) { return test.param.name; });

TEST_F(PhysicsQuery, RaycastWithoutADirectionIsAnError) {
    LogCapture log;
    // A zero vector can't be normalised, so the call must report no hit and log an error.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, glm::vec3(0)).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Raycast needs a non-zero direction, got (0, 0, 0)"));
}

}  // namespace
}  // namespace engine

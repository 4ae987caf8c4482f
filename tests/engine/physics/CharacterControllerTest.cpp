/*
 * Moves a capsule character through small scenes of walls and checks where it comes to rest. Each
 * test builds its obstacles, creates one hero at the origin by default, calls Move directly
 * without stepping the physics world, and reads the transform. Expected positions follow from one
 * rule: the centre stops kRest, or 0.58, in front of a face.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

constexpr float kRest = 0.5f + 0.08f;  // radius plus default skin width
constexpr float kTolerance = 1e-3f;

class CharacterControllerTest : public PhysicsScene {
protected:
    // Character always adds the controller, so the pointer can be dereferenced here.
    CharacterController& Hero(glm::vec3 position = glm::vec3(0.0f)) {
        return *Character("Hero", position).GetComponent<CharacterController>();
    }
    glm::vec3 PositionOf(const CharacterController& controller) {
        return controller.GetTransform().Position();
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    Wall({2.5f, 1, 0}, {1, 2, 20});  // face at x = 2
    CharacterController& hero = Hero();
    // The moves add up to 6 in x and 3 in z. x stops at 2 - 0.58 = 1.42 while z keeps its full 3,
    // so the wall removes only the part of the move that points into it.
    for (int frame = 0; frame < 30; ++frame) {
        hero.Move(glm::vec3(0.2f, 0, 0.1f));
    }
    const glm::vec3 at = PositionOf(hero);
    EXPECT_NEAR(at.x, 2.0f - kRest, kTolerance);
    EXPECT_NEAR(at.z, 3.0f, kTolerance);
    EXPECT_NEAR(at.y, 0.0f, kTolerance);
}

TEST_F(CharacterControllerTest, StopsInACorner) {
    Wall({2.5f, 1, 0}, {1, 2, 20});
    Wall({0, 1, 2.5f}, {20, 2, 1});
    CharacterController& hero = Hero();
    // One move has to meet both walls: sliding along the first must not carry the hero through the
    // second.
    hero.Move({5, 0, 5});
    const glm::vec3 at = PositionOf(hero);
    EXPECT_NEAR(at.x, 2.0f - kRest, kTolerance);
    EXPECT_NEAR(at.z, 2.0f - kRest, kTolerance);
}

struct ThinWallCase {
    const char* name;
    float thickness;
    float distance;  // of one Move
};

class CharacterControllerThinWall : public CharacterControllerTest,
                                    public testing::WithParamInterface<ThinWallCase> {};

TEST_P(CharacterControllerThinWall, NeverPassesThroughIt) {
    Wall({2, 1, 0}, {GetParam().thickness, 2, 20});
    CharacterController& hero = Hero();
    // A single call, so a check of the end point alone would miss the wall. For the plank, 20
    // units end far behind it, yet the hero must stop at 2 - 0.025 - 0.58 = 1.395.
    hero.Move({GetParam().distance, 0, 0});
    EXPECT_NEAR(PositionOf(hero).x, 2.0f - GetParam().thickness * 0.5f - kRest, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterControllerThinWall,
                         testing::Values(ThinWallCase{"PaperWallWalkingPace", 0.001f, 1.5f},
                                         ThinWallCase{"PaperWallOneBigStep", 0.001f, 8.0f},
                                         ThinWallCase{"PlankFastRun", 0.05f, 20.0f},
                                         ThinWallCase{"ZeroThickness", 0.0f, 4.0f}),
                         [](const testing::TestParamInfo<ThinWallCase>& test) {
                             return test.param.name;
                         });

TEST_F(CharacterControllerTest, WalksThroughWhatDoesNotBlockIt) {
    constexpr int kGhosts = 5;
    // Set up before the move, so that the wall on layer 5 is ignored by the hero on layer 0.
    physics.SetLayerCollision(0, kGhosts, false);
    Zone("Spot", {2, 0, 0});
    Character("Worker", {3, 0, 0});
    Wall({4, 1, 0}, {0.5f, 2, 4}).SetLayer(kGhosts);
    CharacterController& hero = Hero();
    GameObject& crate = world.CreateGameObject("Carried", &hero.GetTransform());
    // Spans z 0.45..0.95 and so overlaps the hero's own capsule, which reaches 0.5. It would hold
    // the hero back if children counted as obstacles.
    crate.AddComponent<BoxCollider>(glm::vec3(0, 1, 0.7f), glm::vec3(0.5f));  // a solid it carries

    hero.Move({6, 0, 0});
    EXPECT_NEAR(PositionOf(hero).x, 6.0f, kTolerance);
}

TEST_F(CharacterControllerTest, PushesOutOfAWallItStartsOverlapping) {
    Wall({0.3f, 1, 0}, {0.4f, 2, 4});  // spans x 0.1 .. 0.5; the capsule reaches x 0.5
    CharacterController& hero = Hero();
    // A move of zero still has to resolve the overlap. The centre at x = 0 is left of the near
    // face at 0.1, so the way out is to -0.48.
    hero.Move({0, 0, 0});
    EXPECT_NEAR(PositionOf(hero).x, 0.1f - kRest, kTolerance);
}

TEST_F(CharacterControllerTest, MoveWhileInactiveOnlyWarns) {
    CharacterController& hero = Hero();
    hero.GetGameObject().SetActive(false);
    LogCapture log;
    hero.Move({1, 0, 0});
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "CharacterController on 'Hero' can't move while inactive or disabled"));
    EXPECT_EQ(PositionOf(hero), glm::vec3(0));
}

TEST_F(CharacterControllerTest, RefusesNegativeSizes) {
    CharacterController& hero = Hero();
    LogCapture log;
    hero.SetRadius(-1);
    EXPECT_EQ(hero.Radius(), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Collider radius must be zero or more, got -1; the old value stays"));
}

}  // namespace
}  // namespace engine

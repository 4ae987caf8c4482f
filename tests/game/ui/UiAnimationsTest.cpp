/*
 * Steps the UI animations through fixed frames and checks their state at chosen moments: a steady
 * rotation, a repeating bounce and bursts of star particles. All of them advance only through the
 * world's ticks, so a number of frames stands for an exact time. The stars are children of one
 * shared burst object, where the tests count them and read their positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AnimationRotate.h"
#include "game/ui/BounceAnimation.h"
#include "game/ui/ParticleSpawner.h"

namespace farmshop {
namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding: 8 frames are
// one second.
constexpr float kFrame = 0.125f;

class UiAnimationsTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    // For a turn about z, the quaternion holds the sine and cosine of half the angle in z and w,
    // hence the doubled arctangent.
    float Turn(const engine::Transform& transform) const {
        const glm::quat q = transform.LocalRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    std::vector<glm::vec2> StarPositions() const {
        std::vector<glm::vec2> positions;
        for (const engine::Transform* star : burst.GetTransform().Children()) {
            positions.push_back(
                star->GetGameObject().GetComponent<engine::RectTransform>()->AnchoredPosition());
        }
        return positions;
    }

    engine::World world;
    engine::RectTransform& burst = engine::RectTransform::CreateObject(world, "Burst");
};

TEST_F(UiAnimationsTest, RaysTurnEvenlyForAsLongAsTheyAreShown) {
    engine::GameObject& rays = world.CreateGameObject("Rays");
    rays.AddComponent<AnimationRotate>().Configure({.turnSeconds = 2.0f});
    Frames(8);
    // Half a turn may read as 180 or -180 degrees, which are the same orientation, so the sign is
    // dropped.
    EXPECT_NEAR(std::abs(Turn(rays.GetTransform())), 180.0f, 0.01f) << "half a turn in a second";
    Frames(10);
    // 18 frames are 2.25 s, or 1.125 turns of 2 s, which leaves 45 degrees.
    EXPECT_NEAR(Turn(rays.GetTransform()), 45.0f, 0.01f) << "still turning after a full turn";
    rays.SetActive(false);
    Frames(4);
    EXPECT_NEAR(Turn(rays.GetTransform()), 45.0f, 0.01f);
}

TEST_F(UiAnimationsTest, ABouncingButtonSwellsAgainAndAgainAndRestsWhenHidden) {
    engine::GameObject& button = world.CreateGameObject("Button");
    button.AddComponent<BounceAnimation>().Configure({.targetButton = button.GetTransform()});
    Frames(4);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.2f, 1e-4f);
    Frames(20);  // swell, quiver, return and rest: two and a half seconds a round
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.2f, 1e-4f) << "the second round";
    button.SetActive(false);
    Frames(2);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(UiAnimationsTest, StarsBurstUntilStoppedAndEachIsGoneAfterItsLife) {
    auto& spawner = world.CreateGameObject("Spawner").AddComponent<ParticleSpawner>();
    spawner.Configure({.parentTransform = burst, .particleCount = 5, .spawnInterval = 0.25f});
    spawner.StartParticles();
    EXPECT_EQ(burst.GetTransform().ChildCount(), 5u) << "the first stars at once";
    Frames(2);
    EXPECT_EQ(burst.GetTransform().ChildCount(), 10u);
    spawner.StopParticles();
    // Stopping ends new batches but leaves living stars alone. Two more batches would have come in
    // this half second.
    Frames(4);
    EXPECT_EQ(burst.GetTransform().ChildCount(), 10u);
    for (const glm::vec2 position : StarPositions()) {
        EXPECT_LE(std::abs(position.x), 200.0f);
        EXPECT_LE(std::abs(position.y), 200.0f);
    }
    const auto* image =
        burst.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Image>();
    EXPECT_EQ(image->Color().r, 1.0f);
    EXPECT_GE(image->Color().g, 0.5f);
    EXPECT_EQ(image->Color().b, 0.0f);
    // This makes 18 frames since the start, so the second batch, born after 0.25 s, is now two
    // seconds old.
    Frames(12);
    EXPECT_EQ(burst.GetTransform().ChildCount(), 0u) << "no star outlives two seconds";
}

TEST_F(UiAnimationsTest, TheSameSeedBurstsTheSameWay) {
    std::vector<std::vector<glm::vec2>> runs;
    for (int run = 0; run < 2; ++run) {
        engine::Random::Global().Seed(7);
        auto& spawner = world.CreateGameObject("Spawner").AddComponent<ParticleSpawner>();
        spawner.Configure({.parentTransform = burst, .particleCount = 4});
        spawner.StartParticles();
        // Stopped at once, so that only the first batch of four exists.
        spawner.StopParticles();
        Frames(3);
        runs.push_back(StarPositions());
        // Lets this run's stars die, or the next run would collect them with its own from the
        // shared parent.
        Frames(20);
    }
    // Also rules out two empty runs, which would compare equal.
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace farmshop

/*
 * Checks the flight and lifetime of a confetti burst, and that it leaves the engine's shared
 * random sequence alone.
 */
#include "game/world/Confetti.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ConfettiTest : public ::testing::Test {
protected:
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Tick(kFrame);
        }
    }

    engine::World world;
};

TEST_F(ConfettiTest, PiecesFlyUpAndOutAllRoundThenFallAndTheBurstIsGone) {
    Confetti& burst = Confetti::Burst(world, {2.0f, 1.5f, 0.0f});
    EXPECT_EQ(burst.GetTransform().Position(), glm::vec3(2.0f, 1.5f, 0.0f));
    Seconds(0.3f);
    // Each piece adds the signs of its x and z offsets; four distinct pairs mean all four quarters
    // around the burst are reached.
    std::set<std::pair<bool, bool>> quarters;
    for (int index = 0; index < Confetti::PieceCount; ++index) {
        const glm::vec3 offset = burst.PieceOffset(index);
        EXPECT_GT(offset.y, 0.3f) << index;
        quarters.emplace(offset.x > 0.0f, offset.z > 0.0f);
    }
    EXPECT_EQ(quarters.size(), 4u) << "the pieces leave in every direction";

    // Brings the total to about 0.05 s before the end of the burst's life, so its pieces can still
    // be read. The next 0.2 s pass that end, after which the reference must not be used.
    Seconds(Confetti::LifeSeconds - 0.35f);
    for (int index = 0; index < Confetti::PieceCount; ++index) {
        EXPECT_LT(burst.PieceOffset(index).y, 0.0f) << index;
    }
    Seconds(0.2f);
    EXPECT_EQ(world.FindFirstObjectByType<Confetti>(), nullptr);
}

// A burst in a window must not change the game a headless run of the same seed plays.
TEST_F(ConfettiTest, ABurstDrawsNoneOfTheEngineRandomNumbers) {
    engine::Random& random = engine::Random::Global();
    random.Seed(7);
    const std::uint32_t expected = random.NextUInt();
    // Seeding again rewinds the sequence, so a single draw by the burst would make the next number
    // differ from the expected one.
    random.Seed(7);
    Confetti::Burst(world, glm::vec3(0.0f));
    Seconds(0.5f);
    EXPECT_EQ(random.NextUInt(), expected);
}

}  // namespace
}  // namespace farmshop

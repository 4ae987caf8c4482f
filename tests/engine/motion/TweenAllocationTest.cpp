// Pins that steady tween frames make no heap allocation.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/motion/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using TweenAllocationTest = TweenFixture;

// Once a first batch has warmed things up, the heap count must not move over five more rounds of
// starting, running and killing tweens, while an endless sequence loops alongside.
TEST_F(TweenAllocationTest, SteadyFramesAllocateNothingWhileTweensRunAndRecycle) {
    // Without the counter a difference of zero would prove nothing, so the test is skipped.
    if (!farmshop::testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    // The pointers are kept while more objects are created, so a transform has to stay at its
    // address.
    std::vector<Transform*> movers;
    for (int i = 0; i < 64; ++i) {
        movers.push_back(&world.CreateGameObject("Mover").GetTransform());
    }
    float value = 0.0f;
    // Starts four tweens for each of the 64 movers, 256 in all, of different kinds and in two
    // update phases. Each lasts 0.25 s.
    auto startBatch = [&] {
        for (Transform* mover : movers) {
            tweens.LocalMove(*mover, {1, 2, 3}, 0.25f);
            tweens.LocalJump(*mover, {3, 0, 0}, 2.0f, 1, 0.25f)
                .SetUpdatePhase(TweenPhase::LateUpdate);
            tweens.PunchScale(*mover, glm::vec3(0.5f), 0.25f, 1, 1.0f);
            tweens
                .ToFloat([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.25f)
                .SetTarget(*mover);
        }
    };
    Sequence endless = tweens.CreateSequence();
    endless.Append(tweens.Scale(transform, 2.0f, 0.25f)).AppendCallback([&value] {
        value += 1.0f;
    });
    endless.SetLoops(-1);

    startBatch();  // fills the pool to its working size
    Frames(4);
    // Taken after the warm-up, so growth to the working size is not counted.
    const std::size_t before = farmshop::testing::AllocationCount();
    ASSERT_GT(before, 0u) << "the counting operator new is not in use";
    for (int round = 0; round < 5; ++round) {
        startBatch();  // the last batch has just finished: its records are reused
        Frames(2);
        tweens.Kill(*movers.front());
        Frames(2);
    }
    EXPECT_EQ(farmshop::testing::AllocationCount() - before, 0u);
    EXPECT_TRUE(endless.IsPlaying());
}

}  // namespace
}  // namespace engine

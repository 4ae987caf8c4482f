// Counts heap allocations through the global operator new, so this file replaces it for the
// whole test program. Sanitizer builds bring their own allocator and skip the check.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/engine/motion/TweenFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define FARMSHOP_COUNTS_ALLOCATIONS 0
#else
#define FARMSHOP_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

#if FARMSHOP_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace engine {
namespace {

using TweenAllocationTest = TweenFixture;

TEST_F(TweenAllocationTest, SteadyFramesAllocateNothingWhileTweensRunAndRecycle) {
    if (!FARMSHOP_COUNTS_ALLOCATIONS) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < 64; ++i) {
        movers.push_back(&world.CreateGameObject("Mover").GetTransform());
    }
    float value = 0.0f;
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
    const std::size_t before = g_allocations.load();
    ASSERT_GT(before, 0u) << "the counting operator new is not in use";
    for (int round = 0; round < 5; ++round) {
        startBatch();  // the last batch has just finished: its records are reused
        Frames(2);
        tweens.Kill(*movers.front());
        Frames(2);
    }
    EXPECT_EQ(g_allocations.load() - before, 0u);
    EXPECT_TRUE(endless.IsPlaying());
}

}  // namespace
}  // namespace engine

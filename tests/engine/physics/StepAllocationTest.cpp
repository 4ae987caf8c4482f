// Pins that a steady physics step makes no heap allocation.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// Only raises a number, so the callbacks add no allocations of their own; TriggerRecorder builds
// strings and would spoil the count.
class TouchCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    int events = 0;
};

TEST(PhysicsStep, SteadyStepAllocatesNothing) {
    if (!farmshop::testing::AllocationCountingAvailable()) {
        GTEST_SKIP() << "allocation counting is off under the sanitizers";
    }
    World world;
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
    // Taken while more objects are still being created, so this relies on transforms staying at
    // their address.
    std::vector<Transform*> walkers;
    for (int i = 0; i < 40; ++i) {
        GameObject& spot = world.CreateGameObject("Spot");
        spot.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0, 0});
        spot.AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2)).SetIsTrigger(true);
        GameObject& walker = world.CreateGameObject("Walker");
        walker.AddComponent<CharacterController>();
        walker.AddComponent<TouchCounter>();
        walkers.push_back(&walker.GetTransform());
    }
    // Walkers step in and out of the spots, so every step has enters, stays and exits.
    const auto walk = [&](int step) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Each walker repeats four offsets, 0 to 3, from its own spot, and offset 3 is the
            // next spot's centre. Adding i puts neighbours at different points of the cycle.
            const float x = static_cast<float>(i) * 3.0f + static_cast<float>((step + i) % 4);
            walkers[i]->SetPosition({x, 0, 0});
        }
        physics.Step();
    };
    // Two full cycles of warm-up let buffers grow to their working size before counting starts.
    for (int step = 0; step < 8; ++step) {
        walk(step);
    }
    const std::size_t before = farmshop::testing::AllocationCount();
    for (int step = 8; step < 40; ++step) {
        walk(step);
    }
    EXPECT_EQ(farmshop::testing::AllocationCount() - before, 0u);
    // Guards against an empty success: steps without contacts would allocate nothing either.
    EXPECT_GT(physics.ContactCount(), 0u);
}

}  // namespace
}  // namespace engine

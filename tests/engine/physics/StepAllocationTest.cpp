// Counts heap allocations of this test binary, to pin that a steady physics step makes none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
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

namespace engine {
namespace {

class TouchCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    int events = 0;
};

TEST(PhysicsStep, SteadyStepAllocatesNothing) {
    World world;
    PhysicsWorld& physics = world.Module<PhysicsWorld>();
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
            const float x = static_cast<float>(i) * 3.0f + static_cast<float>((step + i) % 4);
            walkers[i]->SetPosition({x, 0, 0});
        }
        physics.Step();
    };
    for (int step = 0; step < 8; ++step) {
        walk(step);
    }
    g_allocations = 0;
    g_counting = true;
    for (int step = 8; step < 40; ++step) {
        walk(step);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0u);
    EXPECT_GT(physics.ContactCount(), 0u);
}

}  // namespace
}  // namespace engine

// One frame of the full farm map with every shop open and built, with 10, 100 and 1,000
// customers on their way through the shops. Customers who have paid and gone home are replaced
// inside the timed frame, as the shops' own spawning does, so the crowd keeps its size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "FullFarm.h"
#include "engine/core/World.h"
#include "game/world/Customer.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"

namespace {

using namespace farmshop;

constexpr float kFrame = 1.0f / 60.0f;

engine::Ref<Customer> SendCustomer(engine::World& world, ShopStorage& shelf) {
    ShopManager& shop = *shelf.Shop();
    const glm::vec3 start = shop.CustomerEnterSpline().EvaluatePosition(1.0f);
    engine::GameObject& object = world.Instantiate(
        shop.CustomerTemplate(), start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &shelf.GetTransform());
    Customer& customer = *object.GetComponent<Customer>();
    customer.Init(shelf);
    shop.AddToBuyingNPC(customer);
    return customer;
}

// Keeps one customer per slot, each slot bound to a shelf, sending a new one where the last has
// gone home; returns how many were sent.
int KeepCrowd(engine::World& world, const std::vector<ShopStorage*>& shelves,
              std::vector<engine::Ref<Customer>>& crowd) {
    int sent = 0;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        if (crowd[i].Get() == nullptr) {
            crowd[i] = SendCustomer(world, *shelves[i % shelves.size()]);
            ++sent;
        }
    }
    return sent;
}

void BM_FullMapFrame(benchmark::State& state) {
    FullFarm farm;
    engine::World& world = farm.GetWorld();
    const std::vector<ShopStorage*>& shelves = farm.Shelves();
    std::vector<engine::Ref<Customer>> crowd(static_cast<std::size_t>(state.range(0)));
    KeepCrowd(world, shelves, crowd);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    std::int64_t replaced = 0;
    for (auto _ : state) {
        replaced += KeepCrowd(world, shelves, crowd);
        world.Tick(kFrame);
    }
    state.counters["customers"] = static_cast<double>(world.FindObjectsByType<Customer>().size());
    state.counters["replaced_per_frame"] =
        benchmark::Counter(static_cast<double>(replaced), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullMapFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Per-frame cost of the world's frame loop over many live components, and of reading the weak
// handles objects keep to each other.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += GetWorld().GetTime().DeltaTime(); }
};

void BM_WorldTickOverComponents(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateGameObject("Spinner").AddComponent<Spinner>();
    }
    world.Tick(1.0f / 60.0f);  // start everything outside the measurement
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(BM_WorldTickOverComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reading handles to transforms, a quarter of them destroyed so stale reads are measured too.
void BM_RefReads(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::Ref<engine::Transform>> refs;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world.CreateGameObject("Target");
        refs.emplace_back(object.GetTransform());
        if (i % 4 == 3) {
            world.Destroy(object);
        }
    }
    world.Tick(1.0f / 60.0f);  // frees the destroyed quarter
    for (auto _ : state) {
        float sum = 0.0f;
        for (const engine::Ref<engine::Transform>& ref : refs) {
            if (const engine::Transform* transform = ref.Get()) {
                sum += transform->LocalPosition().x;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RefReads)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

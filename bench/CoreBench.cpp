// Per-frame cost of the world's frame loop over many live components.
#include <benchmark/benchmark.h>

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

}  // namespace

// Per-frame cost of the interval manager with every-frame handlers and a mix of delayed actions
// (perpetual ones coming due, one-shots rescheduled from the pool each frame) pending.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "services/core/IntervalManager.h"
#include "services/core/Scheduling.h"

namespace {

using farmshop::IntervalManager;

void BM_IntervalManagerFrame(benchmark::State& state) {
    engine::World world;
    farmshop::InstallScheduling(world);
    const auto count = static_cast<int>(state.range(0));
    int work = 0;
    for (int i = 0; i < count; ++i) {
        IntervalManager::SubscribeEveryFrame([&work] { ++work; });
        IntervalManager::RunWithDelay([&work] { ++work; }, 0.05f * static_cast<float>(i % 20),
                                      true);
        IntervalManager::RunWithDelay([&work] { ++work; }, 1.0e7f);  // waiting, looked at
    }
    std::function<void()> again = [&again, &work] {
        ++work;
        IntervalManager::NextFrame(again);
    };
    for (int i = 0; i < count; ++i) {
        IntervalManager::NextFrame(again);
    }
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(work);
    state.counters["pending"] =
        static_cast<double>(world.FindModule<IntervalManager>()->PendingCount());
}
BENCHMARK(BM_IntervalManagerFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

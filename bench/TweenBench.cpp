// Per-frame cost of the tween system with many running tweens (target: 10,000 below 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;

// One endless local move per object: the commonest tween the game runs.
void BM_TweenFrameLocalMoves(benchmark::State& state) {
    engine::World world;
    auto& tweens = world.Module<engine::TweenSystem>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = world.CreateGameObject("Mover").GetTransform();
        tweens
            .LocalMove(t, {1.0f, 2.0f, static_cast<float>(i % 7)},
                       0.5f + 0.001f * static_cast<float>(i % 100))
            .SetLoops(-1, LoopType::Yoyo);
    }
    world.Tick(1.0f / 60.0f);  // start everything outside the measurement
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenFrameLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A mix of the kinds the game uses, four per object, some in the late phase and in sequences.
void BM_TweenFrameMixed(benchmark::State& state) {
    engine::World world;
    auto& tweens = world.Module<engine::TweenSystem>();
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(count / 4));
    for (int i = 0; i < count / 4; ++i) {
        engine::GameObject& object = world.CreateGameObject("Mover");
        engine::Transform& t = object.GetTransform();
        float* value = &values[static_cast<std::size_t>(i)];
        tweens.LocalJump(t, {3.0f, 0.0f, 1.0f}, 2.0f, 1, 0.3f)
            .SetLoops(-1)
            .SetUpdatePhase(engine::TweenPhase::LateUpdate);
        tweens.Scale(t, 1.2f, 0.7f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        tweens.LocalRotate(t, glm::vec3(0, 0, 360), 3.0f, engine::RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        engine::Sequence pulse = tweens.CreateSequence();
        pulse
            .Append(tweens.ToFloat([value] { return *value; }, [value](float v) { *value = v; },
                                   1.0f, 0.3f))
            .AppendInterval(0.1f);
        pulse.SetTarget(object).SetLoops(-1);
    }
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["tweens"] = static_cast<double>(count);
}
BENCHMARK(BM_TweenFrameMixed)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short tweens started every frame and finished the next, as popping items and cash do: the
// cost of taking records from the pool and giving them back.
void BM_TweenFrameRecycling(benchmark::State& state) {
    engine::World world;
    auto& tweens = world.Module<engine::TweenSystem>();
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i) {
        transforms.push_back(&world.CreateGameObject("Popper").GetTransform());
    }
    auto startAll = [&] {
        for (engine::Transform* t : transforms) {
            tweens.PunchScale(*t, glm::vec3(0.2f), 1.0f / 120.0f, 2);
        }
    };
    startAll();
    world.Tick(1.0f / 60.0f);  // the pool reaches its working size outside the measurement
    for (auto _ : state) {
        startAll();
        world.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrameRecycling)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

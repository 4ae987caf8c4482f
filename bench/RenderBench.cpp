// Building one frame's draw list over the full farm map with every shop open and built, as a
// window does: the camera follows the player, so most of the map's parts lie outside its view.
// The time is the renderer's own figure for the frame it hands a device, here one that draws
// nothing, so the simulation around it stays out of the measurement.
#include <benchmark/benchmark.h>

#include "FullFarm.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DiscardingDevice : public engine::RenderDevice {
public:
    void DrawFrame(const engine::FrameView&, const engine::RenderSettings&,
                   const engine::DrawList&) override {}
};

void BM_FullMapDrawList(benchmark::State& state) {
    farmshop::FullFarm farm;
    engine::World& world = farm.GetWorld();
    DiscardingDevice device;
    engine::Renderer& renderer = world.Module<engine::Renderer>();
    renderer.SetDevice(&device);
    for (int i = 0; i < 60; ++i) {
        world.Tick(kFrame);
    }
    for (auto _ : state) {
        world.Tick(kFrame);
        state.SetIterationTime(renderer.Stats().renderMilliseconds / 1000.0);
    }
    state.counters["parts"] =
        static_cast<double>(world.FindObjectsByType<engine::MeshRenderer>().size());
    state.counters["instances"] = static_cast<double>(renderer.Stats().instances);
    state.counters["draw_calls"] = static_cast<double>(renderer.Stats().drawCalls);
    renderer.SetDevice(nullptr);
}
BENCHMARK(BM_FullMapDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
